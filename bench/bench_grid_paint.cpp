// The grid's painting over 1,000 and over 100,000 records, in the same run: a
// full repaint of the visible rows, and 1,000 single-row scrolls (a wheel
// notch down on the bottom row, each painted). Painting touches only the rows
// that fit, so the 100,000-row figures should stay within 1.2x of the
// 1,000-row ones.
#include "gridprobe/probe_table.h"
#include "qt_bench_main.h"

#include <QApplication>
#include <QWheelEvent>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>
#include <memory>

namespace {

using vendrok::gridprobe::ProbeTable;

constexpr int kWidth = 900;
constexpr int kHeight = 600;
constexpr int kScrolls = 1000;

ProbeTable& probeOf(int rows)
{
    static std::map<int, std::unique_ptr<ProbeTable>> probes;
    if (probes.empty())
        widgetBenchReleases().push_back([] { probes.clear(); });
    auto& probe = probes[rows];
    if (!probe) {
        probe = std::make_unique<ProbeTable>(rows);
        probe->show(kWidth, kHeight);
    }
    return *probe;
}

void wheel(QWidget& viewport, int notches)
{
    const QPointF at(viewport.width() / 2.0, viewport.height() / 2.0);
    QWheelEvent event(at, viewport.mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&viewport, &event);
}

void BM_GridFullRepaint(benchmark::State& state)
{
    ProbeTable& probe = probeOf(static_cast<int>(state.range(0)));
    probe.table().first();
    QApplication::processEvents();
    for (auto _ : state)
        probe.grid().viewport()->repaint();
}

void BM_Grid1000RowScrolls(benchmark::State& state)
{
    ProbeTable& probe = probeOf(static_cast<int>(state.range(0)));
    auto& grid = probe.grid();
    const int page = grid.VisibleDataRowCount();
    for (auto _ : state) {
        // Half the scrolls go down with the current record on the bottom row,
        // half back up with it on the top row: every notch scrolls one row,
        // and the 1,000-record table has room for both halves.
        state.PauseTiming();
        probe.table().first();
        probe.table().moveBy(page - 1);
        QApplication::processEvents();
        state.ResumeTiming();
        for (int i = 0; i < kScrolls / 2; ++i) {
            wheel(*grid.viewport(), -1);
            grid.viewport()->repaint();
        }
        state.PauseTiming();
        probe.table().moveBy(-(page - 1));
        QApplication::processEvents();
        state.ResumeTiming();
        for (int i = 0; i < kScrolls / 2; ++i) {
            wheel(*grid.viewport(), 1);
            grid.viewport()->repaint();
        }
    }
}

// The least of several runs on the thread's CPU clock: painting is this
// thread's own work, and other programs only ever add to a wall-clock figure.
BENCHMARK(BM_GridFullRepaint)
    ->Arg(1000)
    ->Arg(100000)
    ->Repetitions(kJudgedRepetitions)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Grid1000RowScrolls)
    ->Arg(1000)
    ->Arg(100000)
    ->Repetitions(kJudgedRepetitions)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runWidgetBenchmarks(argc, argv,
                               {{"BM_GridFullRepaint, 100,000 over 1,000 records",
                                 "BM_GridFullRepaint/100000", "BM_GridFullRepaint/1000", 1.2, "", 1, true},
                                {"BM_Grid1000RowScrolls, 100,000 over 1,000 records",
                                 "BM_Grid1000RowScrolls/100000", "BM_Grid1000RowScrolls/1000", 1.2, "", 1, true}});
}
