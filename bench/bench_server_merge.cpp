// The scale server's merge of a change file into a scale's database of
// 100,000 goods: 1,000 and 10,000 lines, the time per line must not grow with
// the file. As the server runs it: the database in memory, the file loaded in
// merge mode, every difference logged, the text logs of a scale folder
// written, the write mode kept, ageing and the duplicate-code report after it.
#include "exchange/data_loader/data_file_loader.h"
#include "exchange/server_merge/server_merge.h"
#include "platform/atomic_file.h"
#include "platform/code_page.h"
#include "platform/date_time.h"
#include "scale/context/scale_context.h"
#include "support/scale_harness.h"
#include "support/temp_dir.h"

#include "judged_ratios.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace vendrok;

constexpr std::int32_t kDatabaseGoods = 100'000;

const char* const kWords[] = {"Сыр", "Ёлка", "молоко", "Хлеб", "ЯБЛОКО", "колбаса", "Чай", "кофе", "Масло"};

// The database: PLUs 1 to 100,000, changed yesterday (so none ages).
const scale::T_CAS_Array_Goods& database()
{
    static const scale::T_CAS_Array_Goods goods = [] {
        test::ScaleHarness h;
        scale::T_CAS_Array_Goods set;
        set.reserve(kDatabaseGoods);
        std::mt19937 rng(7);
        for (std::int32_t plu = 1; plu <= kDatabaseGoods; ++plu) {
            scale::GoodsRecord r;
            r.PLU = plu;
            r.Code = 4600000 + plu;
            r.Name = std::string(kWords[rng() % std::size(kWords)]) + " " + kWords[rng() % std::size(kWords)];
            r.NameLine1 = r.Name.str();
            r.Price = static_cast<std::int32_t>(rng() % 100000);
            r.TypeGoods = 1;
            r.SS_DateUpdate = h.clock.now() - 1;
            set.append(r);
        }
        return set;
    }();
    return goods;
}

// A change file of n lines: most change the price of a database PLU, some
// bring it unchanged, some are new PLUs.
std::string makeChangeFile(const test::TempDir& dir, std::size_t n)
{
    const auto& db = database();
    std::mt19937 rng(static_cast<unsigned>(n));
    std::vector<std::int32_t> plus(kDatabaseGoods);
    for (std::int32_t i = 0; i < kDatabaseGoods; ++i)
        plus[static_cast<std::size_t>(i)] = i + 1;
    std::shuffle(plus.begin(), plus.end(), rng);
    std::string text;
    for (std::size_t i = 0; i < n; ++i) {
        const auto& r = db[static_cast<std::size_t>(plus[i] - 1)];
        const int kind = static_cast<int>(i % 10);
        const std::int32_t plu = kind == 9 ? kDatabaseGoods + 1 + static_cast<std::int32_t>(i) : r.PLU;
        const std::int32_t price = kind == 8 ? r.Price : r.Price + 1 + static_cast<std::int32_t>(rng() % 500);
        text += "1;" + std::to_string(plu) + ";" + std::to_string(r.Code) + ";;" + r.Name.str() + ";;;" +
                std::to_string(price) + ";;;;;;1;\r\n";
    }
    const std::string path = (dir / ("change-" + std::to_string(n) + ".txt")).string();
    platform::writeFileAtomically(path, platform::toCp1251(text));
    return path;
}

const std::string& changeFile(std::size_t n)
{
    static test::TempDir dir;
    static std::map<std::size_t, std::string> files;
    auto& path = files[n];
    if (path.empty())
        path = makeChangeFile(dir, n);
    return path;
}

// A fresh harness holding the database, as the server has it when the
// input file comes: a scale folder set, so the text logs are written.
std::unique_ptr<test::ScaleHarness> serverWithDatabase()
{
    auto h = std::make_unique<test::ScaleHarness>();
    auto& o = h->optionsSource.programOptions;
    o.CB_ScalesServer = true;
    o.CB_AlwaysDownload = false;
    o.DE_ScalesDir = h->dir.path().string();
    std::filesystem::create_directory(h->dir / "A");
    h->ctx.ScaleFolder = (h->dir / "A").string() + "/";
    // As the loader leaves a database: room for more, the set sized from
    // the file's bytes.
    h->ctx.Records.goodsToChange().reserve(kDatabaseGoods + kDatabaseGoods / 3);
    h->ctx.Records.goodsToChange() = database();
    return h;
}

// One merge of the file into a fresh database; the CPU time of the merge
// alone, in seconds.
double timedMerge(const std::string& file, std::size_t lines, exchange::ServerMerge& merge,
                  benchmark::State& state)
{
    auto h = serverWithDatabase();
    const double start = threadCpuSeconds();
    const auto result = exchange::LoadDataFile(h->ctx, file, exchange::kServerInputLoad, &merge);
    const double took = threadCpuSeconds() - start;
    if (!result.ok() || h->ctx.Records.goods().size() != database().size() + lines / 10)
        state.SkipWithError("the merge did not take every line");
    return took;
}

// Besides the time per line, the time per line beyond a one-line file merged
// in the same run: a merge also ages and checks the whole database once (for
// 100,000 goods a fixed part of some milliseconds), which a small file pays
// on few lines.
void BM_MergeChangeFile(benchmark::State& state)
{
    const auto n = static_cast<std::size_t>(state.range(0));
    const std::string& file = changeFile(n);
    const std::string& oneLine = changeFile(1);
    exchange::ServerMerge merge;
    // The fastest of each, as the least disturbed by other work on the
    // machine: each merge starts from a fresh copy of the database.
    double fastest = 1e9;
    double fastestBaseline = 1e9;
    for (auto _ : state) {
        fastestBaseline = std::min(fastestBaseline, timedMerge(oneLine, 1, merge, state));
        const double took = timedMerge(file, n, merge, state);
        fastest = std::min(fastest, took);
        state.SetIterationTime(took);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * n));
    state.counters["per_line_us"] = fastest / static_cast<double>(n) * 1e6;
    state.counters["fixed_ms"] = fastestBaseline * 1e3;
    state.counters["per_extra_line_us"] = (fastest - fastestBaseline) / static_cast<double>(n - 1) * 1e6;
}

BENCHMARK(BM_MergeChangeFile)
    ->Arg(1'000)
    ->Arg(10'000)
    ->MinTime(2.0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runJudgedBenchmarks(argc, argv,
                               {{"merge per line, 10,000 over 1,000 lines", "BM_MergeChangeFile/10000",
                                 "BM_MergeChangeFile/1000", 1.2, "per_line_us"}});
}
