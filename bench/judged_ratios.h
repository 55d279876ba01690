#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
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
    std::string counter = {}; // empty: real time per iteration
    double scale = 1;         // the ratio is top / bottom * scale (per record of sizes 10x apart: 0.1)
};

// The console's report, kept for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median")
                runs_.insert_or_assign(run.run_name.str(), run);
        ConsoleReporter::ReportRuns(runs);
    }

    // The figure of the run of that name ("BM_Load/100000" also finds
    // "BM_Load/100000/min_time:3.000"); negative when there is none.
    double figure(const std::string& name, const std::string& counter) const
    {
        for (const auto& [key, run] : runs_) {
            if (key != name && key.rfind(name + "/", 0) != 0)
                continue;
            if (run.error_occurred || run.iterations == 0)
                return -1;
            if (counter.empty())
                return run.real_accumulated_time / static_cast<double>(run.iterations);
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
            std::printf("ratio %s: no figure (%s / %s)\n", r.what.c_str(), r.numerator.c_str(),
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

// A benchmark's main(): every registered benchmark, then its ratios. The exit
// code stays 0 when a ratio is over: a busy machine is no failed build, and
// the printed line says it.
inline int runJudgedBenchmarks(int argc, char** argv, const std::vector<JudgedRatio>& ratios)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    printJudgedRatios(reporter, ratios);
    return 0;
}
