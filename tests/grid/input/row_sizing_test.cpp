// Row edges dragged over the indicator column, and Enter as Tab in the grid.
#include "grid_fixture.h"

#include <QTest>

#include <gtest/gtest.h>

namespace vendrok::grid {
namespace {

using test::GridFixture;

std::vector<int> dataRowHeights(TDBGridEx& g)
{
    std::vector<int> heights;
    for (int r = g.TitleOffset(); r < g.rowCount(); ++r)
        heights.push_back(g.rowHeight(r));
    return heights;
}

// Presses at `edge`, drags 12 pixels down and lets go.
void dragTwelveDown(TDBGridEx& g, QPoint edge)
{
    QWidget* vp = g.viewport();
    QTest::mousePress(vp, Qt::LeftButton, {}, edge);
    const QPoint to = edge + QPoint(0, 12);
    QMouseEvent move(QEvent::MouseMove, to, vp->mapToGlobal(to), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(vp, &move);
    QTest::mouseRelease(vp, Qt::LeftButton, {}, to);
}

// The bottom edge of data row 1, dragged 12 pixels down over the indicator:
// with RowSizingAllowed every data row takes the new height; without it the
// drag sizes nothing.
TEST(RowSizing, ADraggedRowEdgeGivesEveryRowItsHeightOnlyWhenAllowed)
{
    for (const bool allowed : {true, false}) {
        SCOPED_TRACE(allowed ? "allowed" : "not allowed");
        GridFixture f(4, TDBGridOptions(dgTitles) | dgIndicator | dgColLines | dgRowLines);
        f.add("A", 80);
        f.add("B", 80);
        f.grid->SetDataSource(&f.source);
        f.grid->SetRowSizingAllowed(allowed);
        f.show(300, 300);
        TDBGridEx& g = *f.grid;
        const std::vector<int> before = dataRowHeights(g);
        ASSERT_EQ(before.size(), 4u);
        const int height = before[1];
        const QRect indicator = g.CellRect(0, g.TitleOffset() + 1);
        dragTwelveDown(g, QPoint(indicator.center().x(), indicator.bottom() + 1));
        const std::vector<int> expected(4, allowed ? height + 12 : height);
        EXPECT_EQ(dataRowHeights(g), expected);
        EXPECT_EQ(g.RowHeight() != 0 && g.RowLines() == 0, allowed);
    }
}

// A frozen data column is fixed to the grid like the indicator, but a row
// edge is not taken there: the same drag over it sizes no row.
TEST(RowSizing, ARowEdgeOverAFrozenDataColumnIsNotTaken)
{
    GridFixture f(4, TDBGridOptions(dgTitles) | dgIndicator | dgColLines | dgRowLines);
    f.add("A", 80);
    f.add("B", 80);
    f.grid->SetDataSource(&f.source);
    f.grid->SetRowSizingAllowed(true);
    f.grid->SetFrozenCols(1);
    f.show(300, 300);
    TDBGridEx& g = *f.grid;
    ASSERT_EQ(g.fixedCols(), 2);
    const std::vector<int> before = dataRowHeights(g);
    const QRect frozen = g.CellRect(1, g.TitleOffset() + 1);
    dragTwelveDown(g, QPoint(frozen.center().x(), frozen.bottom() + 1));
    EXPECT_EQ(dataRowHeights(g), before);
    EXPECT_EQ(g.RowHeight(), 0);
}

// Enter moves to the next cell as Tab does (Shift+Enter back) with
// dghEnterAsTab; without it Enter leaves the current cell where it is.
TEST(EnterAsTab, EnterMovesLikeTabInTheGridItself)
{
    for (const bool asTab : {true, false}) {
        SCOPED_TRACE(asTab ? "dghEnterAsTab" : "without");
        GridFixture f(3);
        f.grid->SetOptionsEx(asTab ? TDBGridExOptions(dghEnterAsTab) : TDBGridExOptions());
        for (const char* name : {"N", "A", "B"})
            f.add(name, 60);
        f.grid->SetDataSource(&f.source);
        f.show(400, 200);
        f.grid->setFocus();
        f.grid->SetSelectedIndex(1);
        QTest::keyClick(f.grid.get(), Qt::Key_Return);
        EXPECT_EQ(f.grid->SelectedIndex(), asTab ? 2 : 1);
        QTest::keyClick(f.grid.get(), Qt::Key_Return, Qt::ShiftModifier);
        EXPECT_EQ(f.grid->SelectedIndex(), 1);
        // Past the last column Enter goes on to the next record's first.
        f.grid->SetSelectedIndex(2);
        QTest::keyClick(f.grid.get(), Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_EQ(f.grid->SelectedIndex(), asTab ? 0 : 2);
        EXPECT_EQ(f.table.recNo(), asTab ? 2 : 1);
    }
}

} // namespace
} // namespace vendrok::grid
