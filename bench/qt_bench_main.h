#pragma once

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdlib>

// The main() of benchmarks that need widgets: a QApplication on the offscreen
// platform unless another one is asked for, then every registered benchmark.
inline int runWidgetBenchmarks(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
