#pragma once

#include "cpu_choice.h"
#include "judged_ratios.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

// One case of a comparison run in turns with the others: how it is brought
// back to its starting state, not timed, and the work timed from there.
struct TurnCase {
    std::function<void()> reset; // may be empty: the work leaves its case as it found it
    std::function<void()> work;
    // The pieces of work one run is made of, each from the starting state: a
    // case ten times smaller does ten, so that every case's run takes about
    // as long, and meets as much of the machine's other work.
    int piecesPerRun = 1;
};

// Work within a piece that is no part of it (a case put back between its
// steps): its time on this thread's CPU clock is taken off the piece's.
class Untimed {
public:
    Untimed() : start_(threadCpuSeconds()) {}
    ~Untimed() { total() += threadCpuSeconds() - start_; }
    Untimed(const Untimed&) = delete;
    Untimed& operator=(const Untimed&) = delete;

    // All untimed work on this thread so far, in seconds.
    static double& total()
    {
        thread_local double seconds = 0;
        return seconds;
    }

private:
    double start_;
};

// The bytes a sweep must read to leave nothing of a piece's memory in the
// caches: twice the largest cache this machine reports, read at run time, so
// that a last level with its own replacement order is passed through whole
// too; never less than 128 MB (a machine that reports none). A fixed 128 MB
// swept out a last level of 8 to 64 MB, but not one of 508 MB as an 8-core
// EPYC guest reports: the smaller case stayed warm from its own copy, and the
// goods set's deletion run read 1.76-2.01 there, as with no sweep at all
// (1.83), against 0.74-1.00 with 1 GB swept.
inline std::size_t sweepBytes()
{
    constexpr long kFloor = 128L << 20;
    constexpr long kCeiling = 2L << 30; // beyond any cache: a larger report is wrong
    long largest = 0;
    for (const int name : {_SC_LEVEL2_CACHE_SIZE, _SC_LEVEL3_CACHE_SIZE, _SC_LEVEL4_CACHE_SIZE})
        largest = std::max(largest, ::sysconf(name));
    return static_cast<std::size_t>(std::clamp(2 * largest, kFloor, kCeiling));
}

// Takes what a piece works on out of the caches: a sweep over more memory
// than any of this machine's caches hold (sweepBytes). A case small enough to
// stay in them would otherwise start each piece warm from its own last one,
// while the larger case starts from memory; the comparison was then of the
// caches' sizes, and of how much of them the machine's other work left free,
// which changed from run to run, rather than of the work per record.
inline void evictCaches()
{
    constexpr std::size_t kLineBytes = 64;
    static const std::vector<unsigned char> sweep(sweepBytes(), 1);
    unsigned sum = 0;
    for (std::size_t i = 0; i < sweep.size(); i += kLineBytes)
        sum += sweep[i];
    benchmark::DoNotOptimize(sum);
}

// The pages this thread has taken from the system so far (first touches of
// memory the process had not used, or had given back).
inline long freshPagesSoFar()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
}

// Runs the cases in turns, untimed, until a turn in which no case's piece
// took more than a few fresh pages from the system (at most 20 turns). A
// case that needs more memory than the process has held so far gets it page
// by page, and the allocator hands large blocks back to the system until it
// has seen a few of them freed: a load of 100,000 lines took 15,000, 7,000,
// 1,300, 240 and 50 fresh pages in its first five turns, at some 15 us each
// on this machine, and none after. A smaller case is settled by its first
// piece. Timed from the start, the larger case's first runs were slower by
// up to half, and when the machine slowed for a spell right after them, its
// least run came from the spell while the smaller case's came from before.
inline void settleMemory(const std::vector<TurnCase>& cases)
{
    constexpr long kFewPages = 16;
    constexpr int kMostTurns = 20;
    for (int turn = 0; turn < kMostTurns; ++turn) {
        long most = 0;
        for (const TurnCase& c : cases) {
            if (c.reset)
                c.reset();
            const long before = freshPagesSoFar();
            c.work();
            most = std::max(most, freshPagesSoFar() - before);
        }
        if (most <= kFewPages)
            return;
    }
}

// How long the turns of a comparison go on at least: on this machine, quiet,
// the same print ran a third slower for spells of several seconds, at both
// sizes alike, and the least run of each case must come from outside them.
inline constexpr std::chrono::seconds kTurnsSpan{8};

// Runs the cases in turns, at least `turns` times over and for at least
// kTurnsSpan, and returns each case's least run on this thread's CPU clock
// over its pieces: one piece's time, in seconds. Other work on the machine
// only ever slows a run: by the time it takes the CPU, which this clock
// leaves out, and by what it does meanwhile to the caches and the memory,
// or to the clock rate, which it does not. Such a spell lasts from
// milliseconds to seconds: a large case timed in a block of its own can fall
// wholly in one while a small case's block misses it. Taken in turns, every
// case meets the same spells, and its least run is one that met the fewest.
inline std::vector<double> leastRunsInTurns(const std::vector<TurnCase>& cases, int turns)
{
    const vendrok::bench::OnTheFastestCpu cpu;
    std::vector<double> least(cases.size(), std::numeric_limits<double>::infinity());
    const auto end = std::chrono::steady_clock::now() + kTurnsSpan;
    for (int turn = 0; turn < turns || std::chrono::steady_clock::now() < end; ++turn) {
        for (std::size_t c = 0; c < cases.size(); ++c) {
            // A run of several pieces begins with one more, not timed, so that
            // every piece it times follows one of its own case's, not the
            // other case's work in the caches.
            if (cases[c].piecesPerRun > 1) {
                if (cases[c].reset)
                    cases[c].reset();
                cases[c].work();
            }
            double run = 0;
            for (int piece = 0; piece < cases[c].piecesPerRun; ++piece) {
                if (cases[c].reset)
                    cases[c].reset();
                const double untimed = Untimed::total();
                const double start = threadCpuSeconds();
                cases[c].work();
                run += threadCpuSeconds() - start - (Untimed::total() - untimed);
            }
            least[c] = std::min(least[c], run / cases[c].piecesPerRun);
        }
    }
    return least;
}

// A benchmark of one iteration: the cases in turns.
inline std::vector<double> leastRunsInTurns(benchmark::State& state, const std::vector<TurnCase>& cases,
                                            int turns)
{
    std::vector<double> least;
    for (auto _ : state)
        least = leastRunsInTurns(cases, turns);
    return least;
}

// The counters of a comparison of two sizes, from their least runs: each
// one's in milliseconds ("least_ms_10000"), and "ratio", the larger's over
// the smaller's times `scale` (per record of sizes ten times apart: 0.1).
inline void reportTwoSizes(benchmark::State& state, const std::vector<double>& least, int small, int large,
                           double scale)
{
    state.counters["least_ms_" + std::to_string(small)] = least[0] * 1e3;
    state.counters["least_ms_" + std::to_string(large)] = least[1] * 1e3;
    state.counters["ratio"] = least[1] / least[0] * scale;
}
