#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <string>
#include <vector>

// The ratio a benchmark is judged by, printed after its runs: one run's
// figure over another's of the same run of the program.
struct JudgedRatio {
    std::string what;
    std::string numerator;    // a benchmark's name with its arguments ("BM_Load/100000")
    std::string denominator;  // empty: the numerator's figure is a ratio itself
    double limit;             // at most
    std::string counter = {}; // empty: time per iteration; else a counter that is a time or a ratio
    double scale = 1;         // the ratio is top / bottom * scale (per record of sizes 10x apart: 0.1)
    // The time per iteration on this thread's CPU clock rather than the wall
    // clock: on a shared machine the wall clock also counts the time other
    // programs had the CPU. Only for work done on the benchmark's own thread.
    bool threadCpuTime = false;
};

// The CPU time of this thread in seconds: other work on a busy machine
// does not count in it.
inline double threadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The console's report, kept for the ratios. Every figure is a time or a
// ratio of times, so of several repetitions of a benchmark the least is
// taken: other work on the machine only ever adds to a figure.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            const std::string name = run.run_name.str();
            if (run.run_type == Run::RT_Iteration)
                repetitions_[name].push_back(run);
            else if (run.aggregate_name == "median")
                medians_.insert_or_assign(name, run); // repetitions reported as aggregates only
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The figure of the runs of that name ("BM_Load/100000" also finds
    // "BM_Load/100000/min_time:3.000"); negative when there is none.
    double figure(const std::string& name, const std::string& counter, bool threadCpuTime) const
    {
        for (const auto& [key, runs] : repetitions_) {
            if (!matches(key, name))
                continue;
            double least = -1;
            for (const Run& run : runs) {
                const double value = figureOf(run, counter, threadCpuTime);
                if (value < 0)
                    return -1;
                least = least < 0 ? value : std::min(least, value);
            }
            return least;
        }
        for (const auto& [key, run] : medians_)
            if (matches(key, name))
                return figureOf(run, counter, threadCpuTime);
        return -1;
    }

private:
    static bool matches(const std::string& key, const std::string& name)
    {
        return key == name || key.rfind(name + "/", 0) == 0;
    }

    static double figureOf(const Run& run, const std::string& counter, bool threadCpuTime)
    {
        if (run.error_occurred || run.iterations == 0)
            return -1;
        if (counter.empty())
            return (threadCpuTime ? run.cpu_accumulated_time : run.real_accumulated_time) /
                   static_cast<double>(run.iterations);
        const auto found = run.counters.find(counter);
        return found == run.counters.end() ? -1 : found->second.value;
    }

    std::map<std::string, std::vector<Run>> repetitions_;
    std::map<std::string, Run> medians_;
};

// Prints each ratio with its limit; false when one is over it or missing.
inline bool printJudgedRatios(const RatioReporter& reporter, const std::vector<JudgedRatio>& ratios)
{
    bool within = true;
    for (const JudgedRatio& r : ratios) {
        const double top = reporter.figure(r.numerator, r.counter, r.threadCpuTime);
        const double bottom =
            r.denominator.empty() ? 1 : reporter.figure(r.denominator, r.counter, r.threadCpuTime);
        if (top < 0 || bottom <= 0) {
            std::printf("ratio %s: no figure (%s / %s): FAILED\n", r.what.c_str(), r.numerator.c_str(),
                        r.denominator.c_str());
            within = false;
            continue;
        }
        const double ratio = top / bottom * r.scale;
        std::printf("ratio %s: %.3f (%s / %s), limit %.2f: %s\n", r.what.c_str(), ratio, r.numerator.c_str(),
                    r.denominator.c_str(), r.limit, ratio <= r.limit ? "ok" : "OVER");
        within = within && ratio <= r.limit;
    }
    return within;
}

// How often a judged benchmark runs: the least of its repetitions counts.
inline constexpr int kJudgedRepetitions = 5;

// Repetitions of different benchmarks run in random order unless the command
// line says otherwise, so that a busy spell on the machine falls on the large
// and the small size alike rather than on one of them.
inline std::vector<char*> withInterleavedRepetitions(int argc, char** argv)
{
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    std::vector<char*> args(argv, argv + argc);
    const bool given = std::any_of(args.begin(), args.end(), [](const char* a) {
        return std::string(a).rfind("--benchmark_enable_random_interleaving", 0) == 0;
    });
    if (!given)
        args.insert(args.begin() + std::min(argc, 1), interleave);
    args.push_back(nullptr);
    return args;
}

// The exit code of a benchmark program: a ratio over its limit or without a
// figure fails it, so that `make bench` fails with it.
inline int judgedExitCode(bool within)
{
    if (!within)
        std::printf("FAILED: a ratio is over its limit or has no figure\n");
    return within ? 0 : 1;
}

// A benchmark's main(): every registered benchmark, then its ratios.
inline int runJudgedBenchmarks(int argc, char** argv, const std::vector<JudgedRatio>& ratios)
{
    auto args = withInterleavedRepetitions(argc, argv);
    int count = static_cast<int>(args.size()) - 1;
    benchmark::Initialize(&count, args.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return judgedExitCode(printJudgedRatios(reporter, ratios));
}
