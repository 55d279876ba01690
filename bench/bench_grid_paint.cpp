// The grid's painting over 1,000 and over 100,000 records, in the same run: a
// full repaint of the visible rows, and 1,000 single-row scrolls (a wheel
// notch down on the bottom row, each painted). Painting touches only the rows
// that fit, so the 100,000-row figures should stay within 1.2x of the
// 1,000-row ones.
#include "gridprobe/probe_table.h"
#include "qt_bench_main.h"
#include "runs_in_turns.h"

#include <QApplication>
#include <QWheelEvent>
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

// The same work on the grid over 1,000 and over 100,000 records in turns;
// `caseOf(probe)` makes one size's case. The figure is the larger's least
// run over the smaller's, on the thread's CPU clock: painting is this
// thread's own work, and other programs only ever add to a wall-clock figure.
void inTurns(benchmark::State& state, const std::function<TurnCase(ProbeTable&)>& caseOf, int turns)
{
    const std::vector<TurnCase> cases{caseOf(probeOf(1000)), caseOf(probeOf(100000))};
    reportTwoSizes(state, leastRunsInTurns(state, cases, turns), 1000, 100000, 1);
}

// A repaint of the visible rows, from the first record.
TurnCase fullRepaint(ProbeTable& probe)
{
    return {[&probe] {
                probe.table().first();
                QApplication::processEvents();
            },
            [&probe] { probe.grid().viewport()->repaint(); }};
}

// Half the scrolls go down with the current record on the bottom row, half
// back up with it on the top row: every notch scrolls one row, and the
// 1,000-record table has room for both halves.
void scrollHalf(ProbeTable& probe, int notch)
{
    for (int i = 0; i < kScrolls / 2; ++i) {
        wheel(*probe.grid().viewport(), notch);
        probe.grid().viewport()->repaint();
    }
}

TurnCase thousandRowScrolls(ProbeTable& probe)
{
    return {{}, [&probe] {
                const int page = probe.grid().VisibleDataRowCount();
                {
                    Untimed untimed;
                    probe.table().first();
                    probe.table().moveBy(page - 1);
                    QApplication::processEvents();
                }
                scrollHalf(probe, -1);
                {
                    Untimed untimed;
                    probe.table().moveBy(-(page - 1));
                    QApplication::processEvents();
                }
                scrollHalf(probe, 1);
            }};
}

void BM_GridFullRepaint(benchmark::State& state)
{
    inTurns(state, fullRepaint, 100);
}

void BM_Grid1000RowScrolls(benchmark::State& state)
{
    inTurns(state, thousandRowScrolls, 4);
}

BENCHMARK(BM_GridFullRepaint)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Grid1000RowScrolls)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runWidgetBenchmarks(
        argc, argv,
        {{"BM_GridFullRepaint, 100,000 over 1,000 records", "BM_GridFullRepaint", "", 1.2, "ratio"},
         {"BM_Grid1000RowScrolls, 100,000 over 1,000 records", "BM_Grid1000RowScrolls", "", 1.2, "ratio"}});
}
