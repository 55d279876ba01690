/*
 * Drives a real grid widget with simulated mouse and keyboard input and checks the cells, widths,
 * states and notices that follow. A probe subclass writes down the notices it gets from the base,
 * and its note() call adds the state and overlay position of that moment. The fixture shows the
 * grid and supplies a hand-driven clock, so scrolling on a timer needs no real waiting. The pixel
 * numbers in the tests come from the probe's layout, in which a shown cell is followed by a line
 * of one pixel.
 */
#include "platform/ui/grid_base/custom_grid.h"
#include "platform/ui/grid_base/inplace_edit.h"
#include "platform/ui/manual_timeline.h"

#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vendrok::ui {
namespace {

// A grid that writes down the notices the base gives it and what the state
// and overlay were while the mouse was moving.
class ProbeGrid : public CustomGrid {
public:
    // Columns 1 to 5 start at 12, 63, 114, 165 and 216, and row r starts at 17 * r. The mouse
    // positions in the tests rest on these numbers, so a change here moves them all.
    ProbeGrid()
    {
        setColCount(6);
        setRowCount(30);
        setDefaultRowHeight(16);
        for (int c = 1; c < 6; ++c)
            setColWidth(c, 50);
        setColWidth(0, 11);
        setGridOptions(gridOptions() | GridOption::ColSizing | GridOption::ColMoving | GridOption::Editing);
        // A frame would take pixels from the viewport and could change how many rows fit.
        setFrameShape(QFrame::NoFrame);
        resize(300, 200);
    }
    // Kept in the order of arrival, so comparing the whole list also shows that no other notice
    // came.
    std::vector<std::string> notices;
    // One pair for each note() call; the position is -1 in the normal state.
    std::vector<std::pair<GridState, int>> seen;
    std::vector<int> texts;

    void note() { seen.emplace_back(gridState(), overlayPos()); }

protected:
    void colWidthsChanged() override { notices.push_back("widths"); }
    void columnMoved(int from, int to) override
    {
        notices.push_back("moved " + std::to_string(from) + "->" + std::to_string(to));
    }
    // The text names the cell it was asked for, so an editor that shows another cell's text is
    // noticed.
    QString getEditText(int col, int row) const override { return QString("%1:%2").arg(col).arg(row); }
    // Only writes the text down and stores nothing: getEditText still answers 2:3 after 2:3x was
    // typed.
    void setEditText(int col, int row, const QString& text) override
    {
        notices.push_back("text " + std::to_string(col) + ":" + std::to_string(row) + "=" +
                          text.toStdString());
    }
};

class CustomGridTest : public testing::Test {
protected:
    void SetUp() override
    {
        grid.show();
        // A failed assertion in SetUp keeps the test body from running, so no test sends input to
        // a window that never appeared.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }
    QWidget* vp() { return grid.viewport(); }
    // Notes the state after the event was sent, so each call adds one entry to seen.
    void move(QPoint p)
    {
        QTest::mouseMove(vp(), p);
        grid.note();
    }

    // Members are destroyed in reverse order, so the clock also outlives the grid.
    ManualTimeline timeline; // before the grid: its scroll timer is a manual one
    ProbeGrid grid;
};

// An empty rect means that the cell takes no pixels in the view; such a case is not hit-tested.
struct RectCase {
    const char* what;
    int leftCol;
    int col, row;
    QRect rect;
};

TEST_F(CustomGridTest, CellRectanglesWithFixedRowsHiddenColumnsAndAScrolledView)
{
    grid.setColCount(10);    // wider than the view, so that it can scroll
    // A width of -1 cancels the line pixel as well, so column 3 begins at 63, where column 2 would
    // have been.
    grid.setColWidth(2, -1); // hidden (vertical lines on)
    const RectCase cases[] = {
        {"corner", 1, 0, 0, QRect(0, 0, 11, 16)},
        {"title of first data column", 1, 1, 0, QRect(12, 0, 50, 16)},
        {"data cell", 1, 1, 3, QRect(12, 51, 50, 16)},
        {"hidden column", 1, 2, 3, QRect()},
        {"after the hidden column", 1, 3, 1, QRect(63, 17, 50, 16)},
        {"scrolled out", 3, 1, 1, QRect()},
        {"scrolled view starts after the fixed column", 3, 3, 1, QRect(12, 17, 50, 16)},
        {"below the client", 1, 1, 29, QRect()},
    };
    for (const RectCase& c : cases) {
        grid.setLeftCol(c.leftCol);
        EXPECT_EQ(grid.cellRect(c.col, c.row), c.rect) << c.what;
        if (!c.rect.isEmpty()) {
            // The way back: the middle of a cell's rectangle must lead to the same cell, also in a
            // scrolled view.
            const GridCoord hit = grid.mouseCoord(c.rect.center());
            EXPECT_EQ(hit, (GridCoord{c.col, c.row})) << c.what;
        }
    }
    grid.setLeftCol(1);
    EXPECT_EQ(grid.mouseCoord(QPoint(62, 5)), (GridCoord{1, 0})); // the line belongs to its cell
    EXPECT_EQ(grid.mouseCoord(QPoint(299, 5)).col, -1);           // past the last column
}

TEST_F(CustomGridTest, DraggingAColumnEdgeSizesItThroughTheSizingStateAndOverlay)
{
    // Column 2 starts at 63 (11 + 1 + 50 + 1); its right edge is at 113.
    QTest::mousePress(vp(), Qt::LeftButton, {}, QPoint(112, 5));
    grid.note();
    move(QPoint(122, 5));
    move(QPoint(142, 6));
    QTest::mouseRelease(vp(), Qt::LeftButton, {}, QPoint(142, 6));
    grid.note();
    // The press was one pixel left of the edge, and the overlay keeps that distance: 122 gives 123
    // and 142 gives 143. The new width is 143 - 63 = 80.
    const std::vector<std::pair<GridState, int>> expected = {{GridState::ColSizing, 113},
                                                             {GridState::ColSizing, 123},
                                                             {GridState::ColSizing, 143},
                                                             {GridState::Normal, -1}};
    EXPECT_EQ(grid.seen, expected);
    EXPECT_EQ(grid.colWidth(2), 80);
    // One notice for the whole drag, although the mouse moved twice.
    EXPECT_EQ(grid.notices, std::vector<std::string>{"widths"});
}

TEST_F(CustomGridTest, AColumnEdgeCannotBeDraggedLeftOfItsStart)
{
    QTest::mousePress(vp(), Qt::LeftButton, {}, QPoint(113, 5));
    move(QPoint(10, 5));
    // The pointer is left of column 2, so the overlay stops at that column's start and the width
    // becomes 63 - 63 = 0.
    EXPECT_EQ(grid.overlayPos(), 63);
    QTest::mouseRelease(vp(), Qt::LeftButton, {}, QPoint(10, 5));
    EXPECT_EQ(grid.colWidth(2), 0);
}

TEST_F(CustomGridTest, DraggingATitleMovesTheColumnAfterTheDragDistance)
{
    grid.setColWidth(4, 30); // so that the widths show which column went where
    QTest::mousePress(vp(), Qt::LeftButton, {}, QPoint(180, 5)); // title of column 4
    move(QPoint(181, 5));                                        // within the drag distance
    move(QPoint(40, 5));                                         // over column 1
    QTest::mouseRelease(vp(), Qt::LeftButton, {}, QPoint(40, 5));
    grid.note();
    ASSERT_EQ(grid.seen.size(), 3u);
    EXPECT_EQ(grid.seen[0], std::make_pair(GridState::Normal, -1));
    EXPECT_EQ(grid.seen[1], std::make_pair(GridState::ColMoving, 12)); // left edge of the target
    EXPECT_EQ(grid.seen[2], std::make_pair(GridState::Normal, -1));
    EXPECT_EQ(grid.notices, std::vector<std::string>{"moved 4->1"});
    // The width travels with the column: the 30 of column 4 is now first, and the former column 1
    // has become column 2.
    EXPECT_EQ(grid.colWidth(1), 30);
    EXPECT_EQ(grid.colWidth(2), 50);
}

TEST_F(CustomGridTest, APressOnADataCellSelectsItAndHoldingBelowScrollsOnTheTimer)
{
    QTest::mousePress(vp(), Qt::LeftButton, {}, QPoint(30, 40)); // column 1, row 2
    EXPECT_EQ(grid.col(), 1);
    EXPECT_EQ(grid.row(), 2);
    EXPECT_EQ(grid.gridState(), GridState::Selecting);
    QTest::mouseMove(vp(), QPoint(30, 250)); // below the viewport
    // Read before the clock moves, because scrolling changes which row is the last one shown.
    const int lastShown = grid.rowAxis().lastFullyVisible();
    // The selection goes down one row per 60 on this clock: one row now, two more after the next
    // 120.
    timeline.advance(60);
    EXPECT_EQ(grid.row(), lastShown + 1);
    timeline.advance(120);
    EXPECT_EQ(grid.row(), lastShown + 3);
    EXPECT_GT(grid.topRow(), 1);
    QTest::mouseRelease(vp(), Qt::LeftButton, {}, QPoint(30, 250));
    const int row = grid.row();
    // Ten more periods pass without a step, so the release must have stopped the timer.
    timeline.advance(600);
    EXPECT_EQ(grid.row(), row);
}

TEST_F(CustomGridTest, DefaultVerticalBarMapsRowsAndTheGridDecidesThePosition)
{
    QScrollBar* bar = grid.verticalScrollBar();
    // Row 0 is fixed and never scrolls, so the bar, whose value is the top row, starts at 1.
    EXPECT_EQ(bar->minimum(), 1);
    EXPECT_EQ(bar->maximum(), grid.rowAxis().maxFirst());
    EXPECT_EQ(bar->pageStep(), grid.visibleRowCount());
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(grid.topRow(), 1 + grid.visibleRowCount());
    // The bar must end on the row the grid settled on, not on a value of its own.
    EXPECT_EQ(bar->value(), grid.topRow());
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(grid.topRow(), grid.rowAxis().maxFirst());
    EXPECT_EQ(bar->value(), grid.topRow());
}

TEST_F(CustomGridTest, EditorSitsOnTheCurrentCellAndHandsTypedTextBack)
{
    grid.setFocus();
    grid.focusCell(2, 3, true);
    QTest::keyClick(&grid, Qt::Key_F2);
    InplaceEdit* editor = grid.inplaceEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->geometry(), grid.cellRect(2, 3));
    EXPECT_EQ(editor->text(), "2:3");
    // Puts the caret behind the text, so that the x is appended and the result is 2:3x.
    QTest::keyClick(editor, Qt::Key_End);
    QTest::keyClicks(editor, "x");
    // The text arrives while the editor is still open, without Enter or a change of cell.
    EXPECT_EQ(grid.notices.back(), "text 2:3=2:3x");
    QTest::keyClick(editor, Qt::Key_Down); // the grid moves, the editor follows
    EXPECT_EQ(grid.row(), 4);
    EXPECT_EQ(editor->geometry(), grid.cellRect(2, 4));
    EXPECT_EQ(editor->text(), "2:4");
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_FALSE(editor->isVisible());
}

TEST_F(CustomGridTest, TabWalksTabStopsAndArrowsSkipHiddenColumns)
{
    grid.setGridOptions(grid.gridOptions() | GridOption::Tabs);
    grid.setTabStop(2, false);
    grid.setColWidth(4, -1); // hidden
    grid.setFocus();
    grid.focusCell(1, 1, true);
    struct Step {
        Qt::Key key;
        int col;
    };
    // Each step starts where the one before it ended. Left reaches column 2 because arrows ignore
    // tab stops, while the hidden column 4 is passed over by both kinds of key. Home goes to 1,
    // since column 0 is fixed.
    const Step steps[] = {
        {Qt::Key_Tab, 3}, // column 2 is no tab stop
        {Qt::Key_Tab, 5}, // column 4 is hidden
        {Qt::Key_Backtab, 3}, {Qt::Key_Left, 2}, {Qt::Key_Right, 3},
        {Qt::Key_Right, 5},   {Qt::Key_Home, 1}, {Qt::Key_End, 5},
    };
    for (const Step& s : steps) {
        QTest::keyClick(&grid, s.key);
        EXPECT_EQ(grid.col(), s.col) << s.key;
    }
}

} // namespace
} // namespace vendrok::ui
