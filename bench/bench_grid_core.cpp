// The grid over 1,000 and over 100,000 records, in the same run: opening it
// on a data source, one full repaint, Ctrl+End, and 200 Page Down presses
// (each painted and each scrolling a whole page). The grid touches only the
// rows that fit, so the 100,000-row figures should stay within 1.2x of the
// 1,000-row ones.
//
// A repaint is the same work at both sizes: under callgrind 12.7 million
// instructions and 154,000-157,000 first-level data misses each, with the
// same misses of a 1 MB second level. Its time on the wall clock
// still differed by half between runs: other programs' time counted in it,
// and one run of each was all that was taken. So each benchmark runs the
// two sizes in turns, many times over, and the least run of each counts, on
// the thread's CPU clock (the grid paints on this thread; the offscreen
// platform draws into memory).
#include "gridprobe/probe_table.h"
#include "qt_bench_main.h"
#include "runs_in_turns.h"

#include <QApplication>
#include <QKeyEvent>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <vector>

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

// The same work on the grid over 1,000 and over 100,000 records in turns;
// `caseOf(probe)` makes one size's case. The figure is the larger's least
// run over the smaller's.
void inTurns(benchmark::State& state, const std::function<TurnCase(ProbeTable&)>& caseOf, int turns)
{
    const std::vector<TurnCase> cases{caseOf(probeOf(1000)), caseOf(probeOf(100000))};
    reportTwoSizes(state, leastRunsInTurns(state, cases, turns), 1000, 100000, 1);
}

void restartAtFirst(ProbeTable& probe)
{
    probe.table().first();
    settle();
}

// Opening the grid on its data source, from the first record.
TurnCase gridOpen(ProbeTable& probe)
{
    return {[&probe] {
                probe.grid().SetDataSource(nullptr);
                restartAtFirst(probe);
            },
            [&probe] {
                probe.grid().SetDataSource(&probe.source());
                probe.grid().viewport()->repaint();
            }};
}

// From the first record: the other benchmarks leave the large table near
// its end, whose six-digit numbers and longer names are 5 % more glyphs to
// draw than the small table's end, a difference of text, not of size.
TurnCase gridRepaint(ProbeTable& probe)
{
    return {[&probe] { restartAtFirst(probe); }, [&probe] { probe.grid().viewport()->repaint(); }};
}

TurnCase gridCtrlEnd(ProbeTable& probe)
{
    return {[&probe] { restartAtFirst(probe); },
            [&probe] {
                press(probe.grid(), Qt::Key_End, Qt::ControlModifier);
                settle();
            }};
}

// Every press scrolls a page: a small table starts over at its end
// (untimed), so both sizes do the same work per press.
TurnCase grid200PageDown(ProbeTable& probe)
{
    return {[&probe] { restartAtFirst(probe); },
            [&probe] {
                auto& grid = probe.grid();
                auto& table = probe.table();
                for (int i = 0; i < 200; ++i) {
                    if (table.eof() || table.recNo() + 2 * grid.VisibleDataRowCount() > table.recordCount()) {
                        Untimed untimed;
                        restartAtFirst(probe);
                    }
                    press(grid, Qt::Key_PageDown);
                    settle();
                }
            }};
}

void BM_GridOpen(benchmark::State& state)
{
    inTurns(state, gridOpen, 100);
}

void BM_GridRepaint(benchmark::State& state)
{
    inTurns(state, gridRepaint, 100);
}

void BM_GridCtrlEnd(benchmark::State& state)
{
    inTurns(state, gridCtrlEnd, 100);
}

void BM_Grid200PageDown(benchmark::State& state)
{
    inTurns(state, grid200PageDown, 5);
}

BENCHMARK(BM_GridOpen)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridRepaint)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridCtrlEnd)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Grid200PageDown)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runWidgetBenchmarks(
        argc, argv,
        {{"BM_GridOpen, 100,000 over 1,000 records", "BM_GridOpen", "", 1.2, "ratio"},
         {"BM_GridRepaint, 100,000 over 1,000 records", "BM_GridRepaint", "", 1.2, "ratio"},
         {"BM_GridCtrlEnd, 100,000 over 1,000 records", "BM_GridCtrlEnd", "", 1.2, "ratio"},
         {"BM_Grid200PageDown, 100,000 over 1,000 records", "BM_Grid200PageDown", "", 1.2, "ratio"}});
}
