// The grid over 1,000 and over 100,000 records, in the same run: opening it
// on a data source, one full repaint, Ctrl+End, and 200 Page Down presses
// (each painted and each scrolling a whole page). The grid touches only the rows that fit, so the 100,000-row
// figures should stay within 1.2x of the 1,000-row ones.
//
// A repaint is the same work at both sizes: under callgrind 12.7 million
// instructions and 154,000-157,000 first-level data misses each, with the
// same misses of a 1 MB second level. Its time on the wall clock
// still differed by half between runs: other programs' time counted in it,
// and one run of each was all that was taken. So each benchmark runs
// several times, the least counts, on the thread's CPU clock (the grid
// paints on this thread; the offscreen platform draws into memory).
#include "gridprobe/probe_table.h"
#include "qt_bench_main.h"

#include <QApplication>
#include <QKeyEvent>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>
#include <memory>

namespace {

using vendrok::gridprobe::ProbeTable;

constexpr int kWidth = 900;
constexpr int kHeight = 600;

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

void settle()
{
    QApplication::processEvents();
}

void press(QWidget& widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(&widget, &event);
}

// Back to the first record, outside the timing.
void restartAtFirst(benchmark::State& state, ProbeTable& probe)
{
    state.PauseTiming();
    probe.table().first();
    settle();
    state.ResumeTiming();
}

void BM_GridOpen(benchmark::State& state)
{
    ProbeTable& probe = probeOf(static_cast<int>(state.range(0)));
    auto& grid = probe.grid();
    for (auto _ : state) {
        state.PauseTiming();
        grid.SetDataSource(nullptr);
        probe.table().first();
        settle();
        state.ResumeTiming();
        grid.SetDataSource(&probe.source());
        grid.viewport()->repaint();
    }
}

// From the first record: the other benchmarks leave the large table near
// its end, whose six-digit numbers and longer names are 5 % more glyphs to
// draw than the small table's end, a difference of text, not of size.
void BM_GridRepaint(benchmark::State& state)
{
    ProbeTable& probe = probeOf(static_cast<int>(state.range(0)));
    probe.table().first();
    settle();
    for (auto _ : state)
        probe.grid().viewport()->repaint();
}

void BM_GridCtrlEnd(benchmark::State& state)
{
    ProbeTable& probe = probeOf(static_cast<int>(state.range(0)));
    auto& grid = probe.grid();
    for (auto _ : state) {
        restartAtFirst(state, probe);
        press(grid, Qt::Key_End, Qt::ControlModifier);
        settle();
    }
}

void BM_Grid200PageDown(benchmark::State& state)
{
    ProbeTable& probe = probeOf(static_cast<int>(state.range(0)));
    auto& grid = probe.grid();
    for (auto _ : state) {
        restartAtFirst(state, probe);
        for (int i = 0; i < 200; ++i) {
            // Every press scrolls a page: a small table starts over at its
            // end (untimed), so both sizes do the same work per press.
            if (probe.table().eof() ||
                probe.table().recNo() + 2 * grid.VisibleDataRowCount() > probe.table().recordCount()) {
                restartAtFirst(state, probe);
            }
            press(grid, Qt::Key_PageDown);
            settle();
        }
    }
}

BENCHMARK(BM_GridOpen)
    ->Arg(1000)
    ->Arg(100000)
    ->Repetitions(kJudgedRepetitions)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GridRepaint)
    ->Arg(1000)
    ->Arg(100000)
    ->Repetitions(kJudgedRepetitions)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GridCtrlEnd)
    ->Arg(1000)
    ->Arg(100000)
    ->Repetitions(kJudgedRepetitions)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Grid200PageDown)
    ->Arg(1000)
    ->Arg(100000)
    ->Repetitions(kJudgedRepetitions)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runWidgetBenchmarks(argc, argv,
                               {{"BM_GridOpen, 100,000 over 1,000 records", "BM_GridOpen/100000",
                                 "BM_GridOpen/1000", 1.2, "", 1, true},
                                {"BM_GridRepaint, 100,000 over 1,000 records", "BM_GridRepaint/100000",
                                 "BM_GridRepaint/1000", 1.2, "", 1, true},
                                {"BM_GridCtrlEnd, 100,000 over 1,000 records", "BM_GridCtrlEnd/100000",
                                 "BM_GridCtrlEnd/1000", 1.2, "", 1, true},
                                {"BM_Grid200PageDown, 100,000 over 1,000 records",
                                 "BM_Grid200PageDown/100000", "BM_Grid200PageDown/1000", 1.2, "", 1, true}});
}
