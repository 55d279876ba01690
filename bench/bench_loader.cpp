// Loading goods files of 10,000 and 100,000 lines: the time per line must not
// grow with the file. The baseline reads the same file and splits its lines
// into fields, which is all any loader must do; the merge-mode load gives
// every line a free PLU, the case that must not rescan per line, and logs two
// notes per line (the scale server's input: code-only lines) into the real
// log file. Judged by: the merge-mode load per line within 1.5x the plain
// load per line, both of about 100,000 lines, taken in turns in the same
// iterations (BM_MergeOverPlainLoad); the merge's own notes make it 1.27x
// the instructions, and 1.28-1.31x the time on this machine.
#include "exchange/data_loader/data_file_load.h"
#include "exchange/data_loader/data_file_loader.h"
#include "exchange/data_loader/server_load_handler.h"
#include "platform/atomic_file.h"
#include "platform/code_page.h"
#include "scale/context/scale_context.h"
#include "scale/store/record_store.h"
#include "support/scale_harness.h"
#include "support/temp_dir.h"

#include "judged_ratios.h"
#include "runs_in_turns.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace vendrok;

const char* const kWords[] = {"Сыр",     "Ёлка", "молоко", "Хлеб",  "ЯБЛОКО",
                              "колбаса", "Чай",  "кофе",   "Масло", "сливочное"};

// A goods file of n lines in PLU order shuffled; withPlu false leaves the PLU
// field empty (merge mode then gives each line a free one).
std::string makeGoodsFile(const test::TempDir& dir, std::size_t n, bool withPlu)
{
    const std::string path =
        (dir / ("goods-" + std::to_string(n) + (withPlu ? "" : "-noplu") + ".txt")).string();
    std::mt19937 rng(static_cast<unsigned>(n));
    std::vector<std::size_t> plus(n);
    for (std::size_t i = 0; i < n; ++i)
        plus[i] = i + 1;
    std::shuffle(plus.begin(), plus.end(), rng);
    std::string text = "// Данные по товару\r\n; // РазделительПолей \r\n| // РазделительСтрок\r\n";
    for (const std::size_t plu : plus) {
        text += "1;" + (withPlu ? std::to_string(plu) : std::string()) + ";" + std::to_string(4600000 + plu) +
                ";;";
        text += std::string(kWords[rng() % std::size(kWords)]) + " " + kWords[rng() % std::size(kWords)] +
                " | " + kWords[rng() % std::size(kWords)];
        text += ";;;" + std::to_string(rng() % 100000) + ";01.02.2024;30;" + std::to_string(rng() % 2000) +
                ";" + std::to_string(rng() % 50) + ";;1;;;;;\r\n";
    }
    platform::writeFileAtomically(path, platform::toCp1251(text));
    return path;
}

const std::string& goodsFile(std::size_t n, bool withPlu)
{
    static test::TempDir dir;
    static std::map<std::pair<std::size_t, bool>, std::string> files;
    auto& path = files[{n, withPlu}];
    if (path.empty())
        path = makeGoodsFile(dir, n, withPlu);
    return path;
}

void perLine(benchmark::State& state, std::size_t n)
{
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * n));
    state.counters["per_line"] = benchmark::Counter(
        static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// A fresh program for each load, made and dropped outside the timing: freeing
// a large goods set costs the allocator more than it costs per line, and that
// is no part of a load.
class FreshProgram {
public:
    explicit FreshProgram(benchmark::State& state) : state_(state)
    {
        state_.PauseTiming();
        harness_ = std::make_unique<test::ScaleHarness>();
        state_.ResumeTiming();
    }
    ~FreshProgram()
    {
        state_.PauseTiming();
        harness_.reset();
        state_.ResumeTiming();
    }
    FreshProgram(const FreshProgram&) = delete;
    FreshProgram& operator=(const FreshProgram&) = delete;

    scale::ScaleContext& ctx() { return harness_->ctx; }

private:
    benchmark::State& state_;
    std::unique_ptr<test::ScaleHarness> harness_;
};

// The plain load of 10,000 and of 100,000 lines in turns, a run of the
// smaller file ten loads; each load goes into a fresh program made outside
// the timing, after the last one of its size was dropped. The least run of
// each size counts.
//
// Both sizes do the same work per line: under callgrind 24,650 instructions
// a line at 10,000 and 24,610 at 100,000. What set them apart was the state
// each load began in. The smaller file and its goods (a few MB) were still
// in the caches from the piece before and went to memory about 3 times a
// line (simulated, with a last-level cache of 8 or 32 MB), the larger 23 or
// 14 times; each load now starts with the caches swept (11 and 23 or 16). And
// the larger size's first loads took fresh pages from the system, which its
// timed runs must not (settleMemory). Whole runs on a busy machine gave
// 1.65, 1.51 and 1.37 against the usual 1.07-1.10: the larger size's least
// run came from a slow spell after its first loads, the smaller's from
// before the spell; run against run, the two kept their usual ratio.
void BM_LoadGoodsFile(benchmark::State& state)
{
    struct Size {
        std::size_t lines;
        const std::string& file;
        std::unique_ptr<test::ScaleHarness> program = {};
    };
    Size sizes[2] = {{10'000, goodsFile(10'000, true)}, {100'000, goodsFile(100'000, true)}};
    bool whole = true;
    const auto loadCase = [&whole](Size& size, int pieces) {
        return TurnCase{[&size] {
                            size.program.reset();
                            size.program = std::make_unique<test::ScaleHarness>();
                            evictCaches();
                        },
                        [&size, &whole] {
                            auto& ctx = size.program->ctx;
                            const auto result =
                                exchange::LoadDataFile(ctx, size.file, exchange::kServerDatabaseLoad);
                            whole = whole && result.ok() && ctx.Records.goods().size() == size.lines;
                        },
                        pieces};
    };
    const std::vector<TurnCase> cases{loadCase(sizes[0], 10), loadCase(sizes[1], 1)};
    settleMemory(cases);
    std::vector<double> least;
    for (auto _ : state)
        least = leastRunsInTurns(cases, 5);
    if (!whole)
        state.SkipWithError("the file did not load whole");
    const double small = least[0] / 10'000 * 1e6;
    const double large = least[1] / 100'000 * 1e6;
    state.counters["us_per_line_10000"] = small;
    state.counters["us_per_line_100000"] = large;
    state.counters["ratio"] = large / small;
}

// A server whose database is empty: the file's goods become the program's,
// as a plain load's do, and are settled and freed with the program. (The
// merge's own per-record work is bench_server_merge's.) A server that only
// counted them left the merge-mode load less work than the plain load: no
// set to settle, and 99,999 records freed inside the timing.
struct EmptyDatabaseServer : exchange::ServerLoadHandler {
    std::size_t merged = 0;
    bool ParseServerCommandLine(exchange::DataFileLoad&) override { return true; }
    void MarkAllForUpload(exchange::DataFileLoad&) override {}
    void mergeGoods(exchange::DataFileLoad& load) override
    {
        merged = load.goods.size();
        load.ctx.Records.goodsToChange() = std::move(load.goods);
    }
    void mergeMessages(exchange::DataFileLoad&) override {}
};

void BM_MergeGoodsWithoutPlu(benchmark::State& state)
{
    const auto n = static_cast<std::size_t>(state.range(0));
    const std::string& file = goodsFile(n, false);
    for (auto _ : state) {
        FreshProgram program(state);
        EmptyDatabaseServer server;
        exchange::LoadDataFile(program.ctx(), file, exchange::kServerInputLoad, &server);
        if (server.merged != n)
            state.SkipWithError("not every line took a free PLU");
    }
    perLine(state, n);
}

// The baseline: the file's lines read and cut into their fields.
void BM_ReadAndSplitLines(benchmark::State& state)
{
    const auto n = static_cast<std::size_t>(state.range(0));
    const std::string& file = goodsFile(n, true);
    std::vector<std::string_view> fields;
    for (auto _ : state) {
        std::ifstream in(file, std::ios::binary);
        std::string line;
        std::size_t lines = 0;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            const std::string_view text = line;
            fields.clear();
            std::size_t start = 0;
            for (std::size_t at; (at = text.find(';', start)) != std::string_view::npos; start = at + 1)
                fields.push_back(text.substr(start, at - start));
            fields.push_back(text.substr(start));
            benchmark::DoNotOptimize(fields.data());
            ++lines;
        }
        if (lines != n + 3)
            state.SkipWithError("short read");
    }
    perLine(state, n);
}

// The merge-mode load of 99,999 lines without PLUs and the plain load of
// 100,000 lines, in turns within each iteration, so that a busy spell on
// the machine falls on both alike. over_plain is the merge's time per line
// over the plain load's: the median of the iterations' own ratios, each of
// two passes next to each other in time (the fastest pass of each kind
// could come from different spells of a machine whose pace drifts). Under
// callgrind the merge-mode load is 31,200 instructions a line and the plain
// load 24,600 (1.27x): the two notes logged per line and the free PLU.
void BM_MergeOverPlainLoad(benchmark::State& state)
{
    constexpr std::size_t kPlain = 100'000;
    constexpr std::size_t kMerged = 99'999; // a merge can give out PLUs 1 to 99,999 only
    const std::string& plainFile = goodsFile(kPlain, true);
    const std::string& mergedFile = goodsFile(kMerged, false);
    double plain = 1e9;
    double merged = 1e9;
    std::vector<double> ratios;
    for (auto _ : state) {
        double plainPass = 0;
        {
            FreshProgram program(state);
            const double start = threadCpuSeconds();
            const auto result =
                exchange::LoadDataFile(program.ctx(), plainFile, exchange::kServerDatabaseLoad);
            plainPass = threadCpuSeconds() - start;
            plain = std::min(plain, plainPass);
            if (!result.ok() || program.ctx().Records.goods().size() != kPlain)
                state.SkipWithError("the file did not load whole");
        }
        {
            FreshProgram program(state);
            EmptyDatabaseServer server;
            const double start = threadCpuSeconds();
            exchange::LoadDataFile(program.ctx(), mergedFile, exchange::kServerInputLoad, &server);
            const double mergedPass = threadCpuSeconds() - start;
            merged = std::min(merged, mergedPass);
            ratios.push_back((mergedPass / kMerged) / (plainPass / kPlain));
            if (server.merged != kMerged || program.ctx().Records.goods().size() != kMerged)
                state.SkipWithError("not every line took a free PLU");
        }
    }
    std::ranges::sort(ratios);
    state.counters["plain_us_per_line"] = plain / kPlain * 1e6;
    state.counters["merge_us_per_line"] = merged / kMerged * 1e6;
    state.counters["over_plain"] = ratios.empty() ? -1 : ratios[ratios.size() / 2];
}

BENCHMARK(BM_LoadGoodsFile)->Iterations(1)->Unit(benchmark::kMillisecond);
// A merge can give out PLUs 1 to 99,999 only.
BENCHMARK(BM_MergeGoodsWithoutPlu)->Arg(9'999)->Arg(99'999)->MinTime(3.0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAndSplitLines)->Arg(10'000)->Arg(100'000)->MinTime(1.0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MergeOverPlainLoad)->MinTime(6.0)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runJudgedBenchmarks(
        argc, argv,
        {{"merge-mode load per line over plain load per line", "BM_MergeOverPlainLoad", "", 1.5,
          "over_plain"},
         {"plain load per line, 100,000 over 10,000 lines", "BM_LoadGoodsFile", "", 1.2, "ratio"}});
}
