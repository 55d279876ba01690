// The in-memory table at table-window sizes: filling it the way the table
// window does (append, set fields, post, controls disabled), sorting by two
// fields, a filter pass with a word search, and a linear locate.
#include "controls/memory_table/ex_memory_data.h"
#include "platform/dataset/data_link.h"
#include "platform/dataset/data_source.h"
#include "platform/text_utils.h"

#include "judged_ratios.h"
#include "runs_in_turns.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using vendrok::controls::TExMemoryData;
using vendrok::platform::FieldType;

const std::array<const char*, 8> kWords = {"Сыр",  "Колбаса", "Хлеб",  "Молоко",
                                           "Рыба", "Масло",   "Кефир", "Творог"};

// A table with the table window's field layout and a grid-sized link on it.
struct Table {
    TExMemoryData data;
    vendrok::platform::DataSource source{&data};
    vendrok::platform::DataLink grid;

    Table()
    {
        data.addField("ID", FieldType::String, 20);
        data.addField("PARENTID", FieldType::String, 20);
        data.addField("STYLE", FieldType::Smallint);
        data.addField("CODE", FieldType::Integer);
        data.addField("GRP", FieldType::String, 40);
        data.addField("DESCR", FieldType::String, 120);
        data.addField("PRICE", FieldType::Float);
        grid.setDataSource(&source);
        grid.setBufferCount(30);
        data.open();
    }

    void fill(std::int64_t count)
    {
        auto& id = data.fieldByName("ID");
        auto& parent = data.fieldByName("PARENTID");
        auto& style = data.fieldByName("STYLE");
        auto& code = data.fieldByName("CODE");
        auto& group = data.fieldByName("GRP");
        auto& descr = data.fieldByName("DESCR");
        auto& price = data.fieldByName("PRICE");
        std::uint32_t seed = 12345;
        data.disableControls();
        for (std::int64_t i = 0; i < count; ++i) {
            seed = seed * 1664525u + 1013904223u;
            data.append();
            id.setAsString(std::to_string(i + 1));
            parent.setAsString("0");
            style.setAsInteger(2);
            code.setAsLargeInt(i + 1);
            group.setAsString("Группа " + std::to_string(seed % 97));
            descr.setAsString(std::string(kWords[(seed >> 8) % kWords.size()]) + " весовой " +
                              std::to_string(seed % 100000));
            price.setAsFloat(static_cast<double>(seed % 100000) / 100.0);
            data.post();
        }
        data.enableControls();
    }
};

// The two sizes compared; a run of the smaller is as many pieces as it is
// smaller.
constexpr int kSmall = 10'000;
constexpr int kLarge = 100'000;
constexpr int kSmallPieces = kLarge / kSmall;

// A table of each size, filled before the timing.
struct TwoTables {
    TwoTables()
    {
        small.fill(kSmall);
        large.fill(kLarge);
    }
    Table small;
    Table large;
};

// Each piece fills a new table, made before the timing; the same size's
// last table is freed before it too, so each piece of a size takes the
// memory the one before let go.
void BM_Fill(benchmark::State& state)
{
    std::unique_ptr<Table> small;
    std::unique_ptr<Table> large;
    const auto fresh = [](std::unique_ptr<Table>& table) {
        table.reset();
        table = std::make_unique<Table>();
    };
    const std::vector<TurnCase> cases{{[&] { fresh(small); }, [&] { small->fill(kSmall); }, kSmallPieces},
                                      {[&] { fresh(large); }, [&] { large->fill(kLarge); }}};
    reportTwoSizes(state, leastRunsInTurns(state, cases, 8), kSmall, kLarge, 0.1);
}
BENCHMARK(BM_Fill)->Iterations(1)->Unit(benchmark::kMillisecond);

// Each piece sorts from loading order, to which the table goes back untimed.
void BM_SortTwoFields(benchmark::State& state)
{
    TwoTables tables;
    const auto sortCase = [](Table& table, int pieces) {
        return TurnCase{[&table] { table.data.SortRecords("", false, false); },
                        [&table] { table.data.SortRecords("GRP;DESCR", false, false); }, pieces};
    };
    const std::vector<TurnCase> cases{sortCase(tables.small, kSmallPieces), sortCase(tables.large, 1)};
    reportTwoSizes(state, leastRunsInTurns(state, cases, 8), kSmall, kLarge, 0.1);
}
BENCHMARK(BM_SortTwoFields)->Iterations(1)->Unit(benchmark::kMillisecond);

// The context search's filter: it upper-cases the searched text and looks
// for the word.
void filterByWord(Table& table, const std::string& word)
{
    auto& descr = table.data.fieldByName("DESCR");
    table.data.setOnFilterRecord([&descr, &word](vendrok::platform::DataSet&, bool& accept) {
        accept = vendrok::platform::upperCase(descr.asString()).find(word) != std::string::npos;
    });
}

// One pass of the context search: the walk through every record the filter
// lets through.
std::int64_t filterPass(Table& table)
{
    table.data.disableControls();
    table.data.setFiltered(true);
    std::int64_t found = 0;
    for (table.data.first(); !table.data.eof(); table.data.next())
        ++found;
    table.data.setFiltered(false);
    table.data.enableControls();
    return found;
}

void BM_FilterByWord(benchmark::State& state)
{
    TwoTables tables;
    const std::string word = vendrok::platform::upperCase("колбаса");
    filterByWord(tables.small, word);
    filterByWord(tables.large, word);
    std::int64_t found[2] = {};
    const std::vector<TurnCase> cases{{{}, [&] { found[0] = filterPass(tables.small); }, kSmallPieces},
                                      {{}, [&] { found[1] = filterPass(tables.large); }}};
    reportTwoSizes(state, leastRunsInTurns(state, cases, 30), kSmall, kLarge, 0.1);
    state.counters["found_10000"] = static_cast<double>(found[0]);
    state.counters["found_100000"] = static_cast<double>(found[1]);
}
BENCHMARK(BM_FilterByWord)->Iterations(1)->Unit(benchmark::kMillisecond);

// Locating the last record's ID from the first record: the whole walk. Each
// piece starts with the table out of the caches, as the larger table always
// is.
void BM_LocateLast(benchmark::State& state)
{
    TwoTables tables;
    bool found = true;
    const auto locateCase = [&found](Table& table, int count, int pieces) {
        return TurnCase{[&table] {
                            table.data.first();
                            evictCaches();
                        },
                        [&table, &found, last = std::to_string(count)] {
                            found = table.data.Locate("ID", last) && found;
                        },
                        pieces};
    };
    const std::vector<TurnCase> cases{locateCase(tables.small, kSmall, kSmallPieces),
                                      locateCase(tables.large, kLarge, 1)};
    reportTwoSizes(state, leastRunsInTurns(state, cases, 30), kSmall, kLarge, 0.1);
    if (!found)
        state.SkipWithError("the last record was not found");
}
BENCHMARK(BM_LocateLast)->Iterations(1)->Unit(benchmark::kMillisecond);

// Going to the last record's bookmark, which the table finds by its index of
// positions: the same work at both sizes. A piece goes there 10,000 times
// from the first record. A lookup that walks the table instead reads 12.4
// here; the correct table 0.98 to 1.16 in whole runs, once 1.35 (some 340 ns a
// goto, the larger table's a few per cent slower within one process, though
// alone each size takes the same), so the limit stays well clear of both.
void BM_GotoBookmark(benchmark::State& state)
{
    TwoTables tables;
    const auto gotoCase = [](Table& table) {
        table.data.last();
        return TurnCase{[&table] { table.data.first(); },
                        [&table, bookmark = table.data.bookmark()] {
                            for (int i = 0; i < 10'000; ++i)
                                benchmark::DoNotOptimize(table.data.gotoBookmark(bookmark));
                        }};
    };
    const std::vector<TurnCase> cases{gotoCase(tables.small), gotoCase(tables.large)};
    reportTwoSizes(state, leastRunsInTurns(state, cases, 30), kSmall, kLarge, 1);
}
BENCHMARK(BM_GotoBookmark)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

// A record takes some 300 bytes with its values' block and texts on the
// heap: 3 MB for 10,000 records, which stay in the last-level cache, and
// 30 MB for 100,000, which do not (measured on an 8-core EPYC with 1 MB L2 a
// core). The work per record is the same at both sizes for the fill and the
// walks, so their limits allow only those waits for memory: the fill writes
// every record's memory once, and at 10,000 records that is the memory the
// last fill let go, still in the cache; the locate walks every record (1,708
// instructions a record under callgrind at both sizes). Those waits also
// grow while other programs keep the shared cache and the memory busy, for
// spells of up to seconds: so the sizes run in turns, and the least run of
// each counts. The sort takes each text's key once per record and compares
// the keys: its instructions per record grow 1.21x (log n comparisons; under
// callgrind five rounds, each with the untimed sort back to loading order,
// took 304 million at 10,000 records and 3,676 million at 100,000, where
// comparing the texts in place took 1,227 and 18,889 million, 1.54x). Its
// misses of a 1 MB cache per record grow 3.2x: the keys of 10,000 records
// (0.6 MB) and their positions stay in that cache, those of 100,000 (6 MB)
// do not, and every comparison reads two of them at random. On this
// machine, quiet, that made 1.97x per record; with other programs sharing
// the caches up to 2.8x (6 ms and 170 ms, against 40 ms and 770 ms comparing
// in place).
int main(int argc, char** argv)
{
    // Each figure is a counter of its benchmark: the larger size's least run
    // over the smaller's, the two taken in turns.
    return runJudgedBenchmarks(
        argc, argv,
        {{"BM_Fill per record, 100,000 over 10,000", "BM_Fill", "", 1.5, "ratio"},
         {"BM_SortTwoFields per record, 100,000 over 10,000", "BM_SortTwoFields", "", 2.5, "ratio"},
         {"BM_FilterByWord per record, 100,000 over 10,000", "BM_FilterByWord", "", 1.2, "ratio"},
         {"BM_LocateLast per record, 100,000 over 10,000", "BM_LocateLast", "", 1.5, "ratio"},
         {"BM_GotoBookmark, 100,000 over 10,000 records", "BM_GotoBookmark", "", 1.5, "ratio"}});
}
