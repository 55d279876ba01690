// The scale server's merge of a change file into a scale's database of
// 100,000 goods: 1,000 and 10,000 lines, the time per line must not grow with
// the file. As the server runs it: the database in memory, the file loaded in
// merge mode, every difference logged, the text logs of a scale folder
// written, the write mode kept, ageing and the duplicate-code report after it.
#include "exchange/data_file_loader.h"
#include "exchange/server_merge.h"
#include "platform/atomic_file.h"
#include "platform/code_page.h"
#include "platform/date_time.h"
#include "scale/scale_context.h"
#include "support/scale_harness.h"
#include "support/temp_dir.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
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

void BM_MergeChangeFile(benchmark::State& state)
{
    const auto n = static_cast<std::size_t>(state.range(0));
    const std::string& file = changeFile(n);
    exchange::ServerMerge merge;
    for (auto _ : state) {
        state.PauseTiming();
        auto h = std::make_unique<test::ScaleHarness>();
        auto& o = h->services.programOptions;
        o.CB_ScalesServer = true;
        o.CB_AlwaysDownload = false;
        o.DE_ScalesDir = h->dir.path().string();
        std::filesystem::create_directory(h->dir / "A");
        h->ctx.ScaleFolder = (h->dir / "A").string() + "/";
        // As the loader leaves a database: room for more, the set sized from
        // the file's bytes.
        h->ctx.GoodsSet.reserve(kDatabaseGoods + kDatabaseGoods / 3);
        h->ctx.GoodsSet = database();
        state.ResumeTiming();

        const auto result = exchange::LoadDataFile(h->ctx, file, exchange::kServerInputLoad, &merge);

        state.PauseTiming();
        if (!result.ok() || h->ctx.GoodsSet.size() != database().size() + n / 10)
            state.SkipWithError("the merge did not take every line");
        h.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * n));
    state.counters["per_line"] = benchmark::Counter(
        static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_MergeChangeFile)->Arg(1'000)->Arg(10'000)->MinTime(2.0)->Unit(benchmark::kMillisecond);

} // namespace
