#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <map>
#include <string>
#include <vector>

// The ratio a benchmark is judged by, printed after its runs: a counter of
// one benchmark over the same counter of another, or a counter that is a
// ratio itself (runs_in_turns.h: the two sizes compared, taken in turns).
struct JudgedRatio {
    std::string what;
    std::string numerator;   // a benchmark's name with its arguments ("BM_Load/100000")
    std::string denominator; // empty: the numerator's counter is a ratio itself
    double limit;            // at most
    std::string counter;
};

// The CPU time of this thread in seconds: other work on a busy machine
// does not count in it.
inline double threadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The console's report, with each benchmark's counters kept for the ratios.
// A judged benchmark runs once: its counters are its figures.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration)
                runs_.insert_or_assign(run.run_name.str(), run);
        ConsoleReporter::ReportRuns(runs);
    }

    // The counter of the run of that name ("BM_Load/100000" also finds
    // "BM_Load/100000/iterations:1"); negative when there is none.
    double figure(const std::string& name, const std::string& counter) const
    {
        for (const auto& [key, run] : runs_) {
            if (key != name && key.rfind(name + "/", 0) != 0)
                continue;
            if (run.error_occurred)
                return -1;
            const auto found = run.counters.find(counter);
            return found == run.counters.end() ? -1 : found->second.value;
        }
        return -1;
    }

private:
    std::map<std::string, Run> runs_;
};

// Prints each ratio with its limit; false when one is over it or missing.
inline bool printJudgedRatios(const RatioReporter& reporter, const std::vector<JudgedRatio>& ratios)
{
    bool within = true;
    for (const JudgedRatio& r : ratios) {
        const double top = reporter.figure(r.numerator, r.counter);
        const double bottom = r.denominator.empty() ? 1 : reporter.figure(r.denominator, r.counter);
        if (top < 0 || bottom <= 0) {
            std::printf("ratio %s: no figure (%s / %s): FAILED\n", r.what.c_str(), r.numerator.c_str(),
                        r.denominator.c_str());
            within = false;
            continue;
        }
        const double ratio = top / bottom;
        std::printf("ratio %s: %.3f (%s / %s), limit %.2f: %s\n", r.what.c_str(), ratio, r.numerator.c_str(),
                    r.denominator.c_str(), r.limit, ratio <= r.limit ? "ok" : "OVER");
        within = within && ratio <= r.limit;
    }
    return within;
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
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return judgedExitCode(printJudgedRatios(reporter, ratios));
}
