#pragma once

#include "judged_ratios.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

// What a widget benchmark keeps between its runs (a shown grid) must go
// before the application: a widget destroyed after it still asks it for
// fonts. Each keeper registers how to let go of its widgets here.
inline std::vector<std::function<void()>>& widgetBenchReleases()
{
    static std::vector<std::function<void()>> releases;
    return releases;
}

// The main() of benchmarks that need widgets: a QApplication on the offscreen
// platform unless another one is asked for, then every registered benchmark,
// then the kept widgets, while the application still stands; then the
// ratios the benchmark is judged by, which decide its exit code.
inline int runWidgetBenchmarks(int argc, char** argv, const std::vector<JudgedRatio>& ratios)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (auto& release : std::exchange(widgetBenchReleases(), {}))
        release();
    return judgedExitCode(printJudgedRatios(reporter, ratios));
}
