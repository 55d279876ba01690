// Sorting, counting and looking up goods in sets of 10,000 and 100,000 records.
#include "scale/records/record_lookup.h"
#include "scale/records/record_sort.h"

#include "judged_ratios.h"
#include "runs_in_turns.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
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

constexpr int kSmall = 10'000;
constexpr int kLarge = 100'000;
// Pieces a run of the smaller set is made of, where the figure is per record.
constexpr int kSmallPieces = kLarge / kSmall;

// The work on 10,000 and on 100,000 goods in turns; `caseOf(n, pieces)`
// makes one size's case. The figure is per record, the larger set's least
// run over the smaller's over ten, or per lookup, where both sizes do the
// same lookups.
void inTurns(benchmark::State& state, const std::function<TurnCase(std::size_t, int)>& caseOf, bool perRecord,
             int turns)
{
    const std::vector<TurnCase> cases{caseOf(kSmall, perRecord ? kSmallPieces : 1), caseOf(kLarge, 1)};
    reportTwoSizes(state, leastRunsInTurns(state, cases, turns), kSmall, kLarge, perRecord ? 0.1 : 1);
}

// Each piece sorts and counts a copy of the same shuffled set, copied before
// the timing; the copy before it is freed there too. The number sort starts
// both sizes from memory, as the deletion run below does: straight after its
// copy the smaller set was in the caches and the larger only as far as they
// reached, and its ratio read 3.8-4.0 on a busy machine against 1.28-1.61
// with the caches swept. The name sort is not swept: its runs are many times
// shorter than a sweep, so swept it ran a third of the turns in its span, and
// read 1.18-1.29 but once 2.26 (1.31-1.47 unswept).
template <void (*Sort)(T_CAS_Array_Goods&), bool FromMemory>
TurnCase sortAndCount(std::size_t n, int pieces)
{
    struct Sets {
        T_CAS_Array_Goods source;
        T_CAS_Array_Goods copy;
    };
    const auto sets = std::make_shared<Sets>();
    sets->source = makeGoods(n);
    return {[sets] {
                sets->copy = sets->source;
                if (FromMemory)
                    evictCaches();
            },
            [sets] {
                Sort(sets->copy);
                sets->copy.recount();
                benchmark::DoNotOptimize(sets->copy.Empty);
            },
            pieces};
}

void BM_SortAndCountByPLU(benchmark::State& state)
{
    inTurns(state, sortAndCount<SortGoodsByPLU, true>, true, 12); // each turn sweeps the caches a dozen times
}
void BM_SortAndCountByName(benchmark::State& state)
{
    inTurns(state, sortAndCount<SortGoodsByName, false>, true, 8);
}

constexpr std::size_t kLookups = 100'000;

// 100,000 lookups in a set of n records whose index is in step: the cost of
// one lookup should not grow with n.
template <long (*Find)(const T_CAS_Array_Goods&, std::int32_t), bool ByCode>
TurnCase lookups(std::size_t n, int pieces)
{
    struct Lookups {
        T_CAS_Array_Goods set;
        std::vector<std::int32_t> keys;
    };
    const auto l = std::make_shared<Lookups>();
    l->set = makeGoods(n);
    std::mt19937 rng(1);
    // Mostly keys that are held, some that are not.
    for (std::size_t i = 0; i < kLookups; ++i)
        l->keys.push_back(ByCode ? l->set[rng() % n].Code
                                 : static_cast<std::int32_t>(rng() % (n + n / 10) + 1));
    benchmark::DoNotOptimize(Find(l->set, l->keys[0])); // builds the index
    return {{},
            [l] {
                long found = 0;
                for (const auto key : l->keys)
                    found += Find(l->set, key);
                benchmark::DoNotOptimize(found);
            },
            pieces};
}

void BM_LookupsByPLU(benchmark::State& state)
{
    inTurns(state, lookups<FindGoodsByPLU, false>, false, 30);
}
void BM_LookupsByCode(benchmark::State& state)
{
    inTurns(state, lookups<FindGoodsByCode, true>, false, 30);
}

// Rebuilding both indexes of n records after the records moved (the first
// lookup after a sort pays this once).
TurnCase indexRebuild(std::size_t n, int pieces)
{
    struct Rebuild {
        T_CAS_Array_Goods set;
        std::vector<std::uint32_t> same;
    };
    const auto r = std::make_shared<Rebuild>();
    r->set = makeGoods(n);
    for (std::uint32_t i = 0; i < n; ++i)
        r->same.push_back(i);
    return {[r] { r->set.reorder(r->same); }, // the records stay; the indexes go stale
            [r] { benchmark::DoNotOptimize(FindGoodsByPLU(r->set, 1) + FindGoodsByCode(r->set, 1)); },
            pieces};
}

void BM_IndexRebuild(benchmark::State& state)
{
    inTurns(state, indexRebuild, true, 30);
}

// A deletion run over the first tenth of the PLUs, as the range delete's row
// refreshes do it inside their batch: each PLU looked up and its record
// marked, the set closed up once at the first read after the run. Each piece
// works on a new copy of the same sorted set, made before the timing: one
// assigned over the last piece's closed-up set would start from records in
// other places than a set read from the scale does, and the larger set's
// close-up then ran a fifth slower.
//
// Both sizes start each piece with the set out of the caches. Straight after
// its copy the smaller set (about 3.5 MB with its texts and index) was still
// in them, and the larger (about 35 MB) mostly was not: both do the same
// instructions and first-level misses per record, but the larger's misses to
// memory went with the size of the last-level cache (simulated, per 100,000
// records: a few hundred at 10,000 goods; 600,000, 400,000 or 95,000 at
// 100,000 goods with 8, 32 or 64 MB), so the ratio told the machine's cache
// and how much of it other programs held rather than the work per record.
TurnCase lookupAndRemoveTenth(std::size_t n, int pieces)
{
    struct Sets {
        T_CAS_Array_Goods source;
        T_CAS_Array_Goods copy;
    };
    const auto sets = std::make_shared<Sets>();
    sets->source = makeGoods(n);
    SortGoodsByPLU(sets->source);
    return {[sets] {
                sets->copy = {};
                sets->copy = sets->source;
                evictCaches();
            },
            [sets, n] {
                GoodsRecord gone;
                for (std::int32_t plu = 1; plu <= static_cast<std::int32_t>(n / 10); ++plu) {
                    gone.PLU = plu;
                    sets->copy.putByNumber(gone, true, true);
                }
                benchmark::DoNotOptimize(sets->copy.records().data());
            },
            pieces};
}

// Each turn sweeps the caches a dozen times (twice the last level, 1 GB on a
// machine that reports 508 MB), so fewer turns than the others fill the span.
void BM_LookupAndRemoveTenth(benchmark::State& state)
{
    inTurns(state, lookupAndRemoveTenth, true, 12);
}

BENCHMARK(BM_SortAndCountByPLU)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortAndCountByName)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LookupsByPLU)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LookupsByCode)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LookupAndRemoveTenth)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IndexRebuild)->Iterations(1)->Unit(benchmark::kMillisecond);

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
         // goods most of the time goes to those moves, which alone cost 7x
         // with the smaller set warm; from memory both sizes read 1.35-1.42.
         {"BM_SortAndCountByPLU per record, 100,000 over 10,000", "BM_SortAndCountByPLU", "", 4.5, "ratio"},
         {"BM_SortAndCountByName per record, 100,000 over 10,000", "BM_SortAndCountByName", "", 1.5, "ratio"},
         // A lookup reads one slot of the table: in L2 at 10,000 goods, not at 100,000.
         {"BM_LookupsByPLU per lookup, 100,000 over 10,000 goods", "BM_LookupsByPLU", "", 3.0, "ratio"},
         {"BM_LookupsByCode per lookup, 100,000 over 10,000 goods", "BM_LookupsByCode", "", 3.0, "ratio"},
         // The index rebuilt (a random slot written per record), then every
         // later record moved, each size from memory: the same misses per
         // record, but for the larger index's slots, which outgrow the L2
         // (0.74-1.00 with the sweep sized from the caches; a removal that
         // moves every later record at once gave 14.7 and 21).
         {"BM_LookupAndRemoveTenth per record, 100,000 over 10,000", "BM_LookupAndRemoveTenth", "", 1.5,
          "ratio"},
         // A random slot written per record in each of two tables.
         {"BM_IndexRebuild per record, 100,000 over 10,000", "BM_IndexRebuild", "", 3.0, "ratio"}});
}
