// The in-memory table at table-window sizes: filling it the way the table
// window does (append, set fields, post, controls disabled), sorting by two
// fields, a filter pass with a word search, and a linear locate.
#include "controls/memory_table/ex_memory_data.h"
#include "platform/dataset/data_link.h"
#include "platform/dataset/data_source.h"
#include "platform/text_utils.h"

#include "judged_ratios.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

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

void BM_Fill(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto table = std::make_unique<Table>();
        state.ResumeTiming();
        table->fill(state.range(0));
        benchmark::DoNotOptimize(table->data.recordCount());
        state.PauseTiming();
        table.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}
// Two seconds a size: the first fill of 100,000 records takes its memory
// from the system page by page, which a single timed iteration would count.
BENCHMARK(BM_Fill)
    ->Arg(10'000)
    ->Arg(100'000)
    ->MinTime(2.0)
    ->Repetitions(kJudgedRepetitions)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_SortTwoFields(benchmark::State& state)
{
    Table table;
    table.fill(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        table.data.SortRecords("", false, false); // back to loading order
        state.ResumeTiming();
        table.data.SortRecords("GRP;DESCR", false, false);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SortTwoFields)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Repetitions(kJudgedRepetitions)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

// One pass of the context search: the filter upper-cases the searched text
// and looks for the word; the pass walks every record it lets through.
void BM_FilterByWord(benchmark::State& state)
{
    Table table;
    table.fill(state.range(0));
    const std::string word = vendrok::platform::upperCase("колбаса");
    auto& descr = table.data.fieldByName("DESCR");
    table.data.setOnFilterRecord([&descr, &word](vendrok::platform::DataSet&, bool& accept) {
        accept = vendrok::platform::upperCase(descr.asString()).find(word) != std::string::npos;
    });
    std::int64_t found = 0;
    for (auto _ : state) {
        table.data.disableControls();
        table.data.setFiltered(true);
        found = 0;
        for (table.data.first(); !table.data.eof(); table.data.next()) {
            ++found;
        }
        table.data.setFiltered(false);
        table.data.enableControls();
    }
    state.counters["found"] = static_cast<double>(found);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FilterByWord)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Repetitions(kJudgedRepetitions)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// Locating the last record's ID from the first record: the whole walk.
void BM_LocateLast(benchmark::State& state)
{
    Table table;
    table.fill(state.range(0));
    const std::string last = std::to_string(state.range(0));
    for (auto _ : state) {
        table.data.first();
        const bool found = table.data.Locate("ID", last);
        benchmark::DoNotOptimize(found);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LocateLast)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Repetitions(kJudgedRepetitions)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// Going to a bookmark after records were inserted before it: O(1) once the
// index is brought up to date.
void BM_GotoBookmark(benchmark::State& state)
{
    Table table;
    table.fill(state.range(0));
    table.data.last();
    const auto bookmark = table.data.bookmark();
    table.data.first();
    for (auto _ : state) {
        benchmark::DoNotOptimize(table.data.gotoBookmark(bookmark));
    }
}
BENCHMARK(BM_GotoBookmark)->Arg(10'000)->Arg(100'000)->Repetitions(kJudgedRepetitions);

} // namespace

// A record takes some 300 bytes with its values' block and texts on the
// heap: 3 MB for 10,000 records, which stay in the last-level cache, and
// 30 MB for 100,000, which do not (measured on an 8-core EPYC with 1 MB L2 a
// core). The work per record is the same at both sizes for the fill and the
// walks, so their limits allow only those waits for memory: the fill writes
// every record's memory once, and at 10,000 records that is the memory the
// last fill let go, still in the cache; the locate walks every record. The
// sort takes each text's key once per record and compares the keys: its
// instructions per record grow 1.21x (log n comparisons; under callgrind
// five rounds, each with the untimed sort back to loading order, took 304
// million at 10,000 records and 3,676 million at 100,000, where comparing
// the texts in place took 1,227 and 18,889 million, 1.54x). Its misses of a
// 1 MB cache per record grow 3.2x: the keys of 10,000 records (0.6 MB) and
// their positions stay in that cache, those of 100,000 (6 MB) do not, and
// every comparison reads two of them at random. On this machine, quiet, that
// made 1.97x per record; with other programs sharing the caches up to 2.8x
// (6 ms and 170 ms, against 40 ms and 770 ms comparing in place).
int main(int argc, char** argv)
{
    return runJudgedBenchmarks(
        argc, argv,
        {{"BM_Fill per record, 100,000 over 10,000", "BM_Fill/100000", "BM_Fill/10000", 1.5, "", 0.1, true},
         {"BM_SortTwoFields per record, 100,000 over 10,000", "BM_SortTwoFields/100000",
          "BM_SortTwoFields/10000", 2.5, "", 0.1, true},
         {"BM_FilterByWord per record, 100,000 over 10,000", "BM_FilterByWord/100000",
          "BM_FilterByWord/10000", 1.2, "", 0.1, true},
         {"BM_LocateLast per record, 100,000 over 10,000", "BM_LocateLast/100000", "BM_LocateLast/10000", 1.5,
          "", 0.1, true},
         {"BM_GotoBookmark, 100,000 over 10,000 records", "BM_GotoBookmark/100000", "BM_GotoBookmark/10000",
          1.2, "", 1, true}});
}
