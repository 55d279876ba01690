// One keystroke of the table window's context search on 100,000 goods: the
// filter pass over the in-memory table (every record tested once, the found
// records counted, the grid's 30-row window refilled and one repaint asked),
// against a bare loop that looks for the same words in the same names held
// upper-cased in a vector. The third benchmark runs both in turns and reports
// their ratio and the time per keystroke.
#include "app/table_search/context_search.h"
#include "app/table_search/search_words.h"
#include "app/table_search/table_search_host.h"
#include "controls/memory_table/ex_memory_data.h"
#include "platform/dataset/data_link.h"
#include "platform/dataset/data_source.h"
#include "platform/text_utils.h"

#include "judged_ratios.h"
#include "runs_in_turns.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using vendrok::app::ContextSearch;
using vendrok::platform::FieldType;

constexpr int kGoods = 100'000;
// What the operator typed: two words, one of them a number.
constexpr const char* kTyped = "мол  3";

const std::array<const char*, 8> kKinds = {"Сыр",  "Колбаса", "Хлеб",  "Молоко",
                                           "Рыба", "Масло",   "Кефир", "Творог"};
const std::array<const char*, 6> kKinds2 = {"весовой",  "пастер.",  "топлёное",
                                            "домашний", "копчёная", "молочный"};

// A goods table as the table window holds it, a grid-sized link on it, and
// the window's side of the search.
class GoodsWindow : public vendrok::app::TableSearchHost {
public:
    GoodsWindow()
    {
        table.addField("ID", FieldType::String, 20);
        table.addField("PARENTID", FieldType::String, 20);
        table.addField("STYLE", FieldType::Smallint);
        table.addField("CODE", FieldType::Integer);
        table.addField("DESCR", FieldType::String, 120);
        table.addField("PRICE", FieldType::Float);
        grid.setDataSource(&source);
        grid.setBufferCount(30);
        table.open();
        std::uint32_t seed = 12345;
        table.disableControls();
        for (int i = 0; i < kGoods; ++i) {
            seed = seed * 1664525u + 1013904223u;
            table.append();
            table.fieldByName("ID").setAsString(std::to_string(i + 1));
            table.fieldByName("PARENTID").setAsString("0");
            table.fieldByName("STYLE").setAsInteger(2);
            table.fieldByName("CODE").setAsLargeInt(i + 1);
            std::string name = std::string(kKinds[(seed >> 8) % kKinds.size()]) + " " +
                               kKinds2[(seed >> 12) % kKinds2.size()] + " " +
                               std::to_string((seed >> 4) % 10) + "." + std::to_string(seed % 10) + "% " +
                               std::to_string(seed % 100000);
            table.fieldByName("DESCR").setAsString(name);
            table.fieldByName("PRICE").setAsFloat(static_cast<double>(seed % 100000) / 100.0);
            table.post();
            upperNames.push_back(vendrok::platform::upperCase(name));
        }
        table.enableControls();
        table.first();
    }

    vendrok::platform::DataSet& searchTable() override { return table; }
    bool windowShowing() const override { return true; }
    std::vector<vendrok::app::SearchColumnInfo> searchColumns() const override
    {
        return {{"CODE", "Код", true}, {"DESCR", "Наименование", true}, {"PRICE", "Цена", true}};
    }
    int currentColumn() const override { return 1; }
    void setCurrentColumn(int) override {}
    void markSearchColumnTitle(int) override {}
    void setStatusPanelText(int panel, const std::string& text) override
    {
        if (panel == 1)
            foundText = text;
    }
    void highlightFoundWords(const vendrok::app::FoundWordsHighlight&) override {}
    void requestRepaint() override { ++repaints; }
    void focusGrid() override {}
    void savePosition() override {}
    void restorePosition() override {}
    void showTimedHint(const std::string&) override {}
    // Like the table window: elements and groups among the found records.
    std::string countFoundText() override
    {
        int elements = 0;
        int groups = 0;
        auto& style = table.fieldByName("STYLE");
        for (table.first(); !table.eof(); table.next())
            ++((style.asInteger() & 2) ? elements : groups);
        return "гр " + std::to_string(groups) + " эл " + std::to_string(elements);
    }

    vendrok::controls::TExMemoryData table;
    vendrok::platform::DataSource source{&table};
    vendrok::platform::DataLink grid;
    std::vector<std::string> upperNames;
    int repaints = 0;
    std::string foundText;
};

GoodsWindow& window()
{
    static GoodsWindow w;
    return w;
}

// The keystroke: a search step with the found count on, so every record is
// tested (with counting off the step stops once the grid's rows are full).
std::string keystroke(ContextSearch& s)
{
    s.options().countVariant = true;
    s.searchStep(kTyped);
    return window().foundText;
}

int bareLoop()
{
    const std::vector<std::string> words = vendrok::app::splitSearchWords(kTyped);
    int found = 0;
    for (const std::string& name : window().upperNames)
        if (vendrok::app::containsEveryWord(name, words))
            ++found;
    return found;
}

void BM_KeystrokeFilterPass(benchmark::State& state)
{
    ContextSearch s(window());
    std::string found;
    for (auto _ : state)
        found = keystroke(s);
    state.SetLabel(found);
}
BENCHMARK(BM_KeystrokeFilterPass)->Unit(benchmark::kMillisecond);

void BM_BareLoop(benchmark::State& state)
{
    int found = 0;
    for (auto _ : state)
        found = bareLoop();
    state.counters["found"] = found;
}
BENCHMARK(BM_BareLoop)->Unit(benchmark::kMillisecond);

// Both in turns from the same table, each run on this thread's CPU clock;
// the least of each counts. The ratio is what the search may cost over the
// bare loop (aim: at most 3).
void BM_KeystrokeAgainstBareLoop(benchmark::State& state)
{
    ContextSearch s(window());
    const std::vector<TurnCase> cases{{{}, [&] { benchmark::DoNotOptimize(keystroke(s).size()); }},
                                      {{}, [] { benchmark::DoNotOptimize(bareLoop()); }}};
    const std::vector<double> least = leastRunsInTurns(state, cases, 40);
    state.counters["keystroke_ms"] = least[0] * 1e3;
    state.counters["bare_ms"] = least[1] * 1e3;
    state.counters["ratio"] = least[0] / least[1];
}
BENCHMARK(BM_KeystrokeAgainstBareLoop)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runJudgedBenchmarks(argc, argv,
                               {{"keystroke filter pass over the bare loop, alternating",
                                 "BM_KeystrokeAgainstBareLoop", "", 3.0, "ratio"}});
}
