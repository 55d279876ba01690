// Column edges dragged with the mouse: sized on release, or as the mouse
// moves with dghTraceColSizing.
#include "grid_fixture.h"

#include <QTest>

#include <gtest/gtest.h>

#include <numeric>

namespace vendrok::grid {
namespace {

using test::GridFixture;

struct SizingCase {
    const char* name;
    bool trace;
    bool autoFit;
    int by;                       // pixels the edge of A is dragged
    std::vector<int> whileMoving; // widths of A, B, C before the release
    std::vector<int> afterwards;
};

TEST(ColumnSizing, AnEdgeSizesOnReleaseOrAsTheMouseMovesWithTracing)
{
    const SizingCase cases[] = {
        {"plain", false, false, 30, {80, 80, 80}, {110, 80, 80}},
        {"traced", true, false, 30, {110, 80, 80}, {110, 80, 80}},
        {"traced, auto-fit: the neighbour gives", true, true, 30, {110, 50, 80}, {110, 50, 80}},
        // Every later column keeps a pixel: the edge stops short of them.
        {"traced, auto-fit, too far", true, true, 200, {80, 80, 80}, {80, 80, 80}},
        // An edge dragged onto the column's own left side would hide it.
        {"onto the left side", false, false, -80, {80, 80, 80}, {80, 80, 80}},
        {"traced, onto the left side", true, false, -80, {1, 80, 80}, {1, 80, 80}},
    };
    for (const SizingCase& c : cases) {
        SCOPED_TRACE(c.name);
        // One record: no vertical scroll bar, so the client is the grid's width.
        GridFixture f(1, TDBGridOptions(dgTitles) | dgColumnResize | dgColLines | dgRowLines);
        if (c.trace)
            f.grid->SetOptionsEx(f.grid->OptionsEx() | dghTraceColSizing);
        f.grid->SetAutoFitColWidths(c.autoFit);
        for (const char* name : {"A", "B", "C"})
            f.add(name, 80);
        f.grid->SetDataSource(&f.source);
        f.show(243, 200); // the three columns and their lines fill it
        ASSERT_EQ(f.widths(), (std::vector<int>{80, 80, 80}));
        const QRect a = f.grid->CellRect(f.grid->DataToRawColumn(0), 0);
        const QPoint edge(a.right() + 1, a.center().y());
        QWidget* vp = f.grid->viewport();
        QTest::mousePress(vp, Qt::LeftButton, {}, edge);
        const QPoint to = edge + QPoint(c.by, 0);
        QMouseEvent move(QEvent::MouseMove, to, vp->mapToGlobal(to), Qt::LeftButton, Qt::LeftButton, {});
        QApplication::sendEvent(vp, &move);
        EXPECT_EQ(f.widths(), c.whileMoving);
        QTest::mouseRelease(vp, Qt::LeftButton, {}, to);
        EXPECT_EQ(f.widths(), c.afterwards);
        if (c.autoFit) {
            const std::vector<int> w = f.widths();
            EXPECT_EQ(std::accumulate(w.begin(), w.end(), 0) + 3, 243) << "the client stays filled";
        }
    }
}

} // namespace
} // namespace vendrok::grid
