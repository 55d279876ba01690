// Sorting, counting and looking up goods in sets of 10,000 and 100,000 records.
#include "scale/records/record_lookup.h"
#include "scale/records/record_sort.h"

#include "judged_ratios.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

namespace {

using namespace vendrok::scale;

const char* const kWords[] = {"Сыр",   "Ёлка",      "молоко",  "Хлеб",   "ЯБЛОКО", "колбаса", "Чай", "кофе",
                              "Масло", "сливочное", "твёрдый", "Йогурт", "рыба",   "Zebra",   "№"};

// n goods in random order: PLUs 1..n shuffled, codes and groups random, names
// of two or three words.
T_CAS_Array_Goods makeGoods(std::size_t n)
{
    std::mt19937 rng(static_cast<unsigned>(n));
    std::vector<std::int32_t> plus(n);
    for (std::size_t i = 0; i < n; ++i)
        plus[i] = static_cast<std::int32_t>(i + 1);
    std::shuffle(plus.begin(), plus.end(), rng);
    T_CAS_Array_Goods set;
    set.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        GoodsRecord r;
        r.PLU = plus[i];
        r.Code = static_cast<std::int32_t>(rng() % 1'000'000);
        r.GroupCode = static_cast<std::int32_t>(rng() % 50);
        std::string name = kWords[rng() % std::size(kWords)];
        name += ' ';
        name += kWords[rng() % std::size(kWords)];
        if (rng() % 2)
            name += std::string(" ") + kWords[rng() % std::size(kWords)];
        r.Name = name;
        set.append(std::move(r));
    }
    return set;
}

template <void (*Sort)(T_CAS_Array_Goods&)> void sortAndCount(benchmark::State& state)
{
    const auto n = static_cast<std::size_t>(state.range(0));
    const T_CAS_Array_Goods source = makeGoods(n);
    for (auto _ : state) {
        state.PauseTiming();
        T_CAS_Array_Goods set = source;
        state.ResumeTiming();
        Sort(set);
        set.recount();
        benchmark::DoNotOptimize(set.Empty);
        state.PauseTiming();
        set = {}; // freeing the copy is not part of the work
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}

void BM_SortAndCountByPLU(benchmark::State& state)
{
    sortAndCount<SortGoodsByPLU>(state);
}
void BM_SortAndCountByName(benchmark::State& state)
{
    sortAndCount<SortGoodsByName>(state);
}

constexpr std::size_t kLookups = 100'000;

// 100,000 lookups in a set of n records whose index is in step: the cost of
// one lookup should not grow with n.
template <long (*Find)(const T_CAS_Array_Goods&, std::int32_t), bool ByCode>
void lookups(benchmark::State& state)
{
    const auto n = static_cast<std::size_t>(state.range(0));
    const T_CAS_Array_Goods set = makeGoods(n);
    std::vector<std::int32_t> keys;
    std::mt19937 rng(1);
    // Mostly keys that are held, some that are not.
    for (std::size_t i = 0; i < kLookups; ++i)
        keys.push_back(ByCode ? set[rng() % n].Code : static_cast<std::int32_t>(rng() % (n + n / 10) + 1));
    benchmark::DoNotOptimize(Find(set, keys[0])); // builds the index
    for (auto _ : state) {
        long found = 0;
        for (const auto key : keys)
            found += Find(set, key);
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kLookups));
}

void BM_LookupsByPLU(benchmark::State& state)
{
    lookups<FindGoodsByPLU, false>(state);
}
void BM_LookupsByCode(benchmark::State& state)
{
    lookups<FindGoodsByCode, true>(state);
}

// Rebuilding both indexes of n records after the records moved (the first
// lookup after a sort pays this once).
void BM_IndexRebuild(benchmark::State& state)
{
    const auto n = static_cast<std::size_t>(state.range(0));
    T_CAS_Array_Goods set = makeGoods(n);
    std::vector<std::uint32_t> same(n);
    for (std::uint32_t i = 0; i < n; ++i)
        same[i] = i;
    for (auto _ : state) {
        state.PauseTiming();
        set.reorder(same); // the records stay; the indexes go stale
        state.ResumeTiming();
        benchmark::DoNotOptimize(FindGoodsByPLU(set, 1) + FindGoodsByCode(set, 1));
    }
    state.SetComplexityN(state.range(0));
}

// A deletion run over the first tenth of the PLUs, as the range delete's row
// refreshes do it inside their batch: each PLU looked up and its record
// marked, the set closed up once at the first read after the run.
void BM_LookupAndRemoveTenth(benchmark::State& state)
{
    const auto n = static_cast<std::size_t>(state.range(0));
    T_CAS_Array_Goods source = makeGoods(n);
    SortGoodsByPLU(source);
    for (auto _ : state) {
        state.PauseTiming();
        T_CAS_Array_Goods set = source;
        state.ResumeTiming();
        GoodsRecord gone;
        for (std::int32_t plu = 1; plu <= static_cast<std::int32_t>(n / 10); ++plu) {
            gone.PLU = plu;
            set.putByNumber(gone, true, true);
        }
        benchmark::DoNotOptimize(set.records().data());
        state.PauseTiming();
        set = {};
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_SortAndCountByPLU)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Repetitions(kJudgedRepetitions)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_SortAndCountByName)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Repetitions(kJudgedRepetitions)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_LookupsByPLU)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Repetitions(kJudgedRepetitions)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LookupsByCode)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Repetitions(kJudgedRepetitions)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LookupAndRemoveTenth)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Repetitions(kJudgedRepetitions)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_IndexRebuild)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Repetitions(kJudgedRepetitions)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

} // namespace

// The work per record does not grow from 10,000 to 100,000 goods (the
// number sort is linear, the name sort adds log n), but the memory it walks
// does: a record takes 264 bytes, so 10,000 of them (2.6 MB) stay in the
// last-level cache and 100,000 (26 MB) do not, nor within the reach of the
// TLB; an index's table takes 16 bytes a slot at two slots a record, 512 KB
// for 10,000 goods (within a 1 MB L2) and 4 MB for 100,000 (not). Each
// random step then waits for the next level of memory. The limits of the
// per-record ratios below are those waits, measured on an 8-core EPYC with
// 1 MB L2 a core (records moved along a random permutation alone cost 7x as
// much per record at the larger size); a ratio past them is work that grows.
int main(int argc, char** argv)
{
    return runJudgedBenchmarks(
        argc, argv,
        {// Each record moved once, to a random place in the set: at 100,000
         // goods most of the time goes to those moves, which alone cost 7x.
         {"BM_SortAndCountByPLU per record, 100,000 over 10,000", "BM_SortAndCountByPLU/100000",
          "BM_SortAndCountByPLU/10000", 4.5, "", 0.1, true},
         {"BM_SortAndCountByName per record, 100,000 over 10,000", "BM_SortAndCountByName/100000",
          "BM_SortAndCountByName/10000", 1.5, "", 0.1, true},
         // A lookup reads one slot of the table: in L2 at 10,000 goods, not at 100,000.
         {"BM_LookupsByPLU per lookup, 100,000 over 10,000 goods", "BM_LookupsByPLU/100000",
          "BM_LookupsByPLU/10000", 3.0, "", 1, true},
         {"BM_LookupsByCode per lookup, 100,000 over 10,000 goods", "BM_LookupsByCode/100000",
          "BM_LookupsByCode/10000", 3.0, "", 1, true},
         // The index rebuilt (a random slot written per record), then every
         // later record moved.
         {"BM_LookupAndRemoveTenth per record, 100,000 over 10,000", "BM_LookupAndRemoveTenth/100000",
          "BM_LookupAndRemoveTenth/10000", 2.5, "", 0.1, true},
         // A random slot written per record in each of two tables.
         {"BM_IndexRebuild per record, 100,000 over 10,000", "BM_IndexRebuild/100000",
          "BM_IndexRebuild/10000", 3.0, "", 0.1, true}});
}
