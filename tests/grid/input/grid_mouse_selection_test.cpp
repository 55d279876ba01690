// Selections made with the mouse: columns along the titles' lower edge,
// rows over the indicator, rectangles of cells; and the end of every drag
// when the focus goes elsewhere.
#include "grid/input/grid_mouse_input.h"
#include "grid/selection/grid_selection.h"

#include "grid_fixture.h"
#include "platform/dataset/data_set.h"
#include "platform/dataset/field.h"
#include "platform/ui/manual_timeline.h"
#include "selected_records.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace vendrok::grid {
namespace {

using test::GridFixture;

// Leaves out dgIndicator and dgRowSelect, so raw column 0 is a data column and a drag over cells
// selects a rectangle; tests add either option where they need it.
constexpr TDBGridOptions kMulti = TDBGridOptions(dgTitles) | dgColLines | dgRowLines | dgMultiSelect;

// Columns N, A, B, C (data columns 0 to 3) over 30 records.
struct MouseGrid {
    // The four columns take 240 pixels together, so the default width of 400 shows them all, while
    // a smaller width leaves some to scroll to. The window is activated and focused here because a
    // grid that never had the focus could not lose it later. The result of the wait is dropped, so
    // a window that does not become active fails no test at this point.
    explicit MouseGrid(TDBGridOptions options, int width = 400)
    {
        f.grid->SetOptions(options);
        for (const char* name : {"N", "A", "B", "C"})
            f.add(name, 60);
        f.grid->SetDataSource(&f.source);
        f.show(width, 300);
        f.grid->activateWindow();
        [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(f.grid.get());
        f.grid->setFocus();
    }
    TDBGridEx& grid() { return *f.grid; }
    QWidget* vp() { return f.grid->viewport(); }
    // The raw row showing record `recNo`.
    int rowOf(int recNo)
    {
        // Takes the current record's place in the shown rows off its number to find the record on
        // the first row. With record 4 current at place 3 the first is 1, so record 6 lies five
        // rows below the title offset. Worked out afresh on each call, it follows scrolling, but
        // it does not check that the record is on screen.
        const int firstShown = f.table.recNo() - f.grid->DataLink().activeRecord();
        return f.grid->TitleOffset() + recNo - firstShown;
    }
    // The middle of the cell of data column `col` on the row showing `recNo`.
    QPoint cell(int col, int recNo)
    {
        return f.grid->CellRect(f.grid->DataToRawColumn(col), rowOf(recNo)).center();
    }
    QPoint titleEdge(int col)
    {
        // Raw row 0 is the title row. Two pixels above its bottom lies inside the strip where a
        // press selects the column instead of just clicking the title.
        const QRect r = f.grid->CellRect(f.grid->DataToRawColumn(col), 0);
        return QPoint(r.center().x(), r.bottom() - 2);
    }
    // Raw column 0 is the indicator only when the options hold dgIndicator; without it this point
    // falls on the first data column.
    QPoint indicator(int recNo) { return f.grid->CellRect(0, rowOf(recNo)).center(); }
    void press(QPoint at, Qt::KeyboardModifiers m = {}) { QTest::mousePress(vp(), Qt::LeftButton, m, at); }
    void drag(QPoint to)
    {
        // Names the left button as held, which is what makes the move part of a drag. It carries
        // no modifiers, even when the press before it did. sendEvent delivers it before returning,
        // so a test can check the effect on the next line.
        QMouseEvent move(QEvent::MouseMove, to, vp()->mapToGlobal(to), Qt::LeftButton, Qt::LeftButton, {});
        QApplication::sendEvent(vp(), &move);
    }
    void hover(QPoint to)
    {
        // With no button held the move can change the cursor but continues no drag.
        QMouseEvent move(QEvent::MouseMove, to, vp()->mapToGlobal(to), Qt::NoButton, Qt::NoButton, {});
        QApplication::sendEvent(vp(), &move);
    }
    void release(QPoint at, Qt::KeyboardModifiers m = {})
    {
        QTest::mouseRelease(vp(), Qt::LeftButton, m, at);
    }
    void click(QPoint at, Qt::KeyboardModifiers m = {})
    {
        press(at, m);
        release(at, m);
    }
    // Lists the indexes in the order the selection holds them, so comparing with a vector checks
    // that order as well as the members.
    std::vector<int> columns()
    {
        std::vector<int> out;
        for (TColumnEx* c : f.grid->Selection().Columns())
            out.push_back(c->Index());
        return out;
    }
    std::vector<int> rows() { return test::selectedRecNos(*f.grid, f.table); }
    int recNoOf(const platform::Bookmark& b)
    {
        // A bookmark is turned into a number by going to it, so the current record is noted first
        // and set again afterwards. Without that, reading one corner of a rectangle would move the
        // grid's current record under the rest of the test.
        const int at = f.table.recNo();
        f.table.gotoBookmark(b);
        const int out = f.table.recNo();
        f.table.setRecNo(at);
        return out;
    }
    // As a member it is built before the constructor body runs, so the grid and its 30 records are
    // there when the body sets the options.
    GridFixture f{30};
};

// Runs each gesture on a new grid and checks three things together: the selected columns, the kind
// of selection, and how often OnTitleClick came. A click on the lower edge is still a title click,
// while a drag along it is none.
TEST(GridMouseSelection, PressesAlongTheTitlesLowerEdgeSelectColumns)
{
    struct Case {
        const char* name;
        TDBGridOptions options;
        std::function<void(MouseGrid&)> act;
        std::vector<int> selected;
        int titleClicks;
    } const cases[] = {
        {"a drag from A to C",
         kMulti,
         [](MouseGrid& g) {
             // The drag passes over B on its way to C. Three columns end up selected, and as press
             // and release lie on different titles no title click is expected.
             g.press(g.titleEdge(1));
             g.drag(g.titleEdge(2));
             g.drag(g.titleEdge(3));
             g.release(g.titleEdge(3));
         },
         {1, 2, 3},
         0},
        {"Ctrl toggles one column",
         kMulti,
         [](MouseGrid& g) {
             // The selection goes from {1} to {1, 3} and then to {3}, since Ctrl on a selected
             // column takes it out. All three clicks count as title clicks.
             g.click(g.titleEdge(1));
             g.click(g.titleEdge(3), Qt::ControlModifier);
             g.click(g.titleEdge(1), Qt::ControlModifier);
         },
         {3},
         3},
        {"Shift extends from the last one",
         kMulti,
         [](MouseGrid& g) {
             // The plain click on column 0 sets the anchor; Shift on column 2 then fills in column
             // 1, which was never clicked.
             g.click(g.titleEdge(0));
             g.click(g.titleEdge(2), Qt::ShiftModifier);
         },
         {0, 1, 2},
         2},
        {"above the edge the title is a title",
         kMulti,
         [](MouseGrid& g) {
             // Two pixels below the title's top is outside the strip, so the same click that would
             // select at the lower edge gives a title click and no selection.
             const QRect r = g.grid().CellRect(g.grid().DataToRawColumn(1), 0);
             g.click(QPoint(r.center().x(), r.top() + 2));
         },
         {},
         1},
        {"no multi-select, no column selection",
         TDBGridOptions(dgTitles) | dgColLines | dgRowLines,
         [](MouseGrid& g) { g.click(g.titleEdge(1)); },
         {},
         1},
        {"a row-select grid selects no columns",
         kMulti | dgRowSelect,
         [](MouseGrid& g) { g.click(g.titleEdge(1)); },
         {},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MouseGrid g(c.options);
        int clicks = 0;
        g.grid().OnTitleClick = [&](TColumnEx&) { ++clicks; };
        c.act(g);
        EXPECT_EQ(g.columns(), c.selected);
        EXPECT_EQ(clicks, c.titleClicks);
        // An empty selection has to report gstNon, not a column selection with no columns in it;
        // the expected list decides which is asked for.
        EXPECT_EQ(g.grid().Selection().SelectionType(), c.selected.empty() ? gstNon : gstColumns);
    }
}

// Qt reports the shape BitmapCursor for a cursor made from a picture, so the test can tell the
// grid's own cursors from the standard ones but not from one another.
TEST(GridMouseSelection, TheColumnZoneShowsItsCursorAndSelectedColumnsAreDrawnDark)
{
    MouseGrid g(kMulti | dgIndicator);
    g.hover(g.titleEdge(1));
    EXPECT_EQ(g.vp()->cursor().shape(), Qt::BitmapCursor);
    const QRect title = g.grid().CellRect(g.grid().DataToRawColumn(1), 0);
    // Same column, but near the top of the title: the cursor has to change back when the mouse
    // leaves the strip, even though it stays on the title.
    g.hover(QPoint(title.center().x(), title.top() + 1));
    EXPECT_NE(g.vp()->cursor().shape(), Qt::BitmapCursor);
    g.hover(g.indicator(3));
    EXPECT_EQ(g.vp()->cursor().shape(), Qt::BitmapCursor) << "the row cursor over the indicator";

    // Paints the cell into an image and gives the brightness of one pixel, from 0 for black to 255
    // for white. grab draws the widget at once, so no pending paint has to be waited for after a
    // click.
    const auto centreGray = [&](int col, int row) {
        const QRect r = g.grid().CellRect(g.grid().DataToRawColumn(col), row);
        const QImage image = g.vp()->grab(r).toImage();
        // A pixel of the background, clear of the text.
        return qGray(image.pixel(2, image.height() / 2));
    };
    // Both shades are read before the click, as the cell and the neighbouring title are judged
    // against them and not against fixed colours.
    const int titleBefore = centreGray(1, 0);
    const int cellBefore = centreGray(1, 2);
    g.click(g.titleEdge(1));
    // The title must be dark in absolute terms, below 100 of 255, while its cells need only be
    // darker than they were before.
    EXPECT_LT(centreGray(1, 0), 100) << "a selected title is dark";
    EXPECT_LT(centreGray(1, 2), cellBefore) << "its cells are highlighted";
    EXPECT_EQ(centreGray(2, 0), titleBefore) << "the others are as they were";
}

// The mouse rests beyond the right edge after one move, so the selection can grow only through the
// timer that scrolls the columns.
TEST(GridMouseSelection, DraggingAColumnSelectionPastTheEdgeScrollsSideways)
{
    ui::ManualTimeline timeline;
    MouseGrid g(kMulti, 150); // two columns and a part shown
    // Makes sure that a column is still hidden at the start; otherwise the test would pass without
    // any scrolling.
    ASSERT_LT(g.grid().colAxis().lastFullyVisible(), g.grid().colCount() - 1);
    g.press(g.titleEdge(0));
    // Five pixels past the right edge, at the height of the strip so that just the sideways
    // distance counts.
    const QPoint beyond(g.vp()->width() + 5, g.titleEdge(0).y());
    g.drag(beyond);
    EXPECT_EQ(g.grid().MouseInput().AutoScrollInterval(), 150);
    // Advances by one interval at a time. At most two columns are left to bring in, so the last of
    // the four ticks find nothing more to scroll and must leave the selection complete.
    for (int i = 0; i < 4; ++i)
        timeline.advance(150);
    EXPECT_EQ(g.columns(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(g.grid().colAxis().lastFullyVisible(), g.grid().colCount() - 1);
    // The release comes outside the viewport, and it has to stop the timer all the same.
    g.release(beyond);
    EXPECT_FALSE(g.grid().MouseInput().AutoScrollOn());
}

// The steps build on each other: the rectangle dragged first gives the anchor for the Shift click,
// and the plain click after it sets the current cell that the last Shift click starts from.
TEST(GridMouseSelection, DraggingOverCellsSelectsARectangleAndShiftExtendsIt)
{
    MouseGrid g(kMulti);
    g.press(g.cell(1, 2));
    g.drag(g.cell(2, 3));
    g.drag(g.cell(3, 4));
    g.release(g.cell(3, 4));
    // This one reference is read again after each later click, so it has to go on naming the
    // rectangle the selection really uses.
    TDBGridExSelectionRect& rect = g.grid().Selection().Rect();
    ASSERT_EQ(g.grid().Selection().SelectionType(), gstRectangle);
    EXPECT_EQ(rect.LeftCol(), 1);
    EXPECT_EQ(rect.RightCol(), 3);
    EXPECT_EQ(g.recNoOf(rect.TopRow()), 2);
    EXPECT_EQ(g.recNoOf(rect.BottomRow()), 4);

    // Shift keeps the anchor and moves the other corner.
    g.click(g.cell(2, 6), Qt::ShiftModifier);
    // The anchor stays at column 1 of record 2 and the corner moves from (3, 4) to (2, 6). The
    // rectangle therefore loses column C while it gains records 5 and 6.
    EXPECT_EQ(rect.LeftCol(), 1);
    EXPECT_EQ(rect.RightCol(), 2);
    EXPECT_EQ(g.recNoOf(rect.TopRow()), 2);
    EXPECT_EQ(g.recNoOf(rect.BottomRow()), 6);

    // A plain click is one cell: no selection.
    g.click(g.cell(0, 5));
    // The click also makes column 0 of record 5 the current cell, which the next step relies on.
    EXPECT_EQ(g.grid().Selection().SelectionType(), gstNon);

    // Shift on a first click anchors at the cell that was current.
    g.click(g.cell(3, 7), Qt::ShiftModifier);
    ASSERT_EQ(g.grid().Selection().SelectionType(), gstRectangle);
    // With no rectangle to extend, the anchor is the cell clicked just before, column 0 of record
    // 5. The corner at column 3 of record 7 gives columns 0 to 3 and records 5 to 7.
    EXPECT_EQ(rect.LeftCol(), 0);
    EXPECT_EQ(rect.RightCol(), 3);
    EXPECT_EQ(g.recNoOf(rect.TopRow()), 5);
    EXPECT_EQ(g.recNoOf(rect.BottomRow()), 7);
}

// Even a press with Shift starts no rectangle here. The current cell follows the held mouse
// instead and ends where the drag ends, at column 3 of record 4.
TEST(GridMouseSelection, WithoutMultiSelectADragOnlyMovesTheCurrentCell)
{
    MouseGrid g(TDBGridOptions(dgTitles) | dgColLines | dgRowLines);
    g.press(g.cell(1, 2), Qt::ShiftModifier);
    g.drag(g.cell(3, 4));
    g.release(g.cell(3, 4));
    EXPECT_EQ(g.grid().Selection().SelectionType(), gstNon);
    EXPECT_EQ(g.f.table.recNo(), 4);
    EXPECT_EQ(g.grid().SelectedIndex(), 3);
}

// The mouse moves just once, to a point below the grid; from then on the scrolling has to carry
// the lower corner along.
TEST(GridMouseSelection, ARectangleDraggedBelowTheGridGrowsWithTheScrolledRows)
{
    ui::ManualTimeline timeline;
    MouseGrid g(kMulti);
    g.press(g.cell(1, 2));
    const QPoint below(g.cell(2, 2).x(), g.vp()->height() + 12); // two rows a tick
    g.drag(below);
    // The interval depends on how far below the mouse is, so it is asked for instead of being
    // written down; advancing by it gives one tick.
    timeline.advance(g.grid().MouseInput().AutoScrollInterval());
    g.release(below);
    TDBGridExSelectionRect& rect = g.grid().Selection().Rect();
    ASSERT_EQ(g.grid().Selection().SelectionType(), gstRectangle);
    EXPECT_EQ(g.recNoOf(rect.TopRow()), 2);
    // The lower corner is compared with the current record and not with a number, as the record
    // reached depends on how many rows fit the window. The next check makes sure it did move on
    // from record 2.
    EXPECT_EQ(g.recNoOf(rect.BottomRow()), g.f.table.recNo());
    EXPECT_GT(g.f.table.recNo(), 2);
    // Although the mouse is below all the rows, its horizontal place still picks the column, here
    // B.
    EXPECT_EQ(rect.RightCol(), 2);
}

// Both ways of selecting rows have to give the same results, so one sequence runs over the
// indicator and again over the data cells of a row-select grid. Each step starts from the rows the
// step before left selected.
TEST(GridMouseSelection, TheIndicatorSelectsRowsByClickDragCtrlAndShift)
{
    struct Case {
        const char* name;
        TDBGridOptions options;
        bool onIndicator; // else on the data cells of a row-select grid
    } const cases[] = {
        {"over the indicator", kMulti | dgIndicator, true},
        {"in a row-select grid", kMulti | dgRowSelect, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MouseGrid g(c.options);
        // The option is added to those the grid already has. The plain click on record 9 further
        // down expects the rows selected earlier to be gone.
        g.grid().SetOptionsEx(g.grid().OptionsEx() | dghClearSelection);
        // In a row-select grid a cell stands for its whole row, so the choice of column 1 does not
        // matter.
        const auto at = [&](int recNo) { return c.onIndicator ? g.indicator(recNo) : g.cell(1, recNo); };
        g.press(at(2));
        g.drag(at(3));
        // The mouse jumps from record 3 to record 5 with no move over 4, yet 4 has to be selected:
        // the drag selects the range from its start, not just the rows the mouse touched.
        g.drag(at(5));
        EXPECT_EQ(g.rows(), (std::vector<int>{2, 3, 4, 5}));
        g.drag(at(4)); // back towards the start: row 5 is given back
        g.release(at(4));
        EXPECT_EQ(g.rows(), (std::vector<int>{2, 3, 4}));
        EXPECT_EQ(g.f.table.recNo(), 4);
        g.click(at(7), Qt::ControlModifier);
        EXPECT_EQ(g.rows(), (std::vector<int>{2, 3, 4, 7}));
        // Ctrl on a selected row takes it out and leaves its neighbours, so {2, 3, 4, 7} becomes
        // {2, 4, 7}.
        g.click(at(3), Qt::ControlModifier);
        EXPECT_EQ(g.rows(), (std::vector<int>{2, 4, 7}));
        g.click(at(9));
        EXPECT_EQ(g.rows(), (std::vector<int>{9}));
        // Extends from record 9, the last one clicked, and takes in 10 between the two; the
        // current record moves along to 11.
        g.click(at(11), Qt::ShiftModifier);
        EXPECT_EQ(g.rows(), (std::vector<int>{9, 10, 11}));
        EXPECT_EQ(g.f.table.recNo(), 11);
    }
}

TEST(GridMouseSelection, APressOnAFooterIsHeardByTheWindowOnly)
{
    MouseGrid g(kMulti | dgIndicator);
    g.grid().SetFooterRowCount(1);
    // Lets the grid deal with the changed layout before the footer's place is measured.
    QApplication::processEvents();
    int downs = 0, cellClicks = 0;
    g.grid().OnMouseDown = [&](Qt::MouseButton, Qt::KeyboardModifiers, QPoint) { ++downs; };
    g.grid().OnCellClick = [&](TColumnEx&) { ++cellClicks; };
    // The single footer is the last raw row, below the data rows.
    const int footerRaw = g.grid().rowCount() - 1;
    const QPoint footer = g.grid().CellRect(g.grid().DataToRawColumn(1), footerRaw).center();
    const int recNo = g.f.table.recNo();
    g.press(footer);
    // The held mouse moves onto a data cell and is released there. As the press on the footer
    // began nothing, this must neither move the current record nor select nor count as a cell
    // click.
    g.drag(g.cell(2, 3));
    g.release(g.cell(2, 3));
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(cellClicks, 0);
    EXPECT_EQ(g.f.table.recNo(), recNo);
    EXPECT_EQ(g.grid().Selection().SelectionType(), gstNon);
    EXPECT_EQ(g.grid().MouseInput().Mode(), TGridMouseInput::mmNone);
}

// The window hears every press first, before the grid moves its current
// cell, holds a title button or starts a drag: its handler still sees the
// cell the grid stood on.
TEST(GridMouseSelection, EveryPressIsHeardByTheWindowBeforeTheGridActs)
{
    // Has no dgMultiSelect, so a press goes straight to the current cell or the title and no
    // selection comes into play.
    constexpr TDBGridOptions kPlain = TDBGridOptions(dgTitles) | dgColLines | dgRowLines | dgColumnResize;
    struct Case {
        const char* name;
        TDBGridOptions options;
        // Gives the point to press and may prepare the grid on the way: the title button cases
        // switch their button on in here, before the press.
        std::function<QPoint(MouseGrid&)> where;
        int recNoAfter;
        int columnAfter;
        bool titleHeldAfter;
        Qt::MouseButton button = Qt::LeftButton;
        // Dragged sideways before the release (a held title becomes a move).
        bool sideways = false;
    } const cases[] = {
        {"a data cell", kPlain, [](MouseGrid& g) { return g.cell(2, 5); }, 5, 2, false},
        {"the indicator", kPlain | dgIndicator, [](MouseGrid& g) { return g.indicator(4); }, 4, 0, false},
        {"a title button",
         kPlain,
         [](MouseGrid& g) {
             g.grid().Columns()[3].Title().SetTitleButton(true);
             return g.grid().CellRect(g.grid().DataToRawColumn(3), 0).center();
         },
         1, 0, true},
        {"a title button dragged sideways",
         kPlain,
         [](MouseGrid& g) {
             g.grid().Columns()[3].Title().SetTitleButton(true);
             return g.grid().CellRect(g.grid().DataToRawColumn(3), 0).center();
         },
         1, 0, true, Qt::LeftButton, true},
        {"a title with the right button",
         kPlain,
         [](MouseGrid& g) { return g.grid().CellRect(g.grid().DataToRawColumn(2), 0).center(); }, 1, 0,
         false, Qt::RightButton},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MouseGrid g(c.options);
        // Starts from record 1 and column 0, so a handler called too late would see other numbers
        // in the cases where the press moves the current cell.
        g.f.table.first();
        g.grid().SetSelectedIndex(0);
        QApplication::processEvents();
        const QPoint at = c.where(g);
        // What the grid looked like at the moment its handler was called; it is copied there
        // because the press has changed the grid by the time the checks run.
        struct Heard {
            Qt::MouseButton button;
            QPoint at;
            int recNo;
            int column;
            bool titleHeld;
        };
        std::vector<Heard> heard;
        g.grid().OnMouseDown = [&](Qt::MouseButton button, Qt::KeyboardModifiers, QPoint point) {
            heard.push_back({button, point, g.f.table.recNo(), g.grid().SelectedIndex(),
                             g.grid().MouseInput().TitlePressed()});
        };
        QTest::mousePress(g.vp(), c.button, {}, at);
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0].button, c.button);
        EXPECT_EQ(heard[0].at, at);
        // Record 1 and column 0 must be seen even in the first case, where the same press goes on
        // to record 5 and column 2.
        EXPECT_EQ(heard[0].recNo, 1);
        EXPECT_EQ(heard[0].column, 0);
        EXPECT_FALSE(heard[0].titleHeld);
        // The grid's own work came after.
        EXPECT_EQ(g.f.table.recNo(), c.recNoAfter);
        EXPECT_EQ(g.grid().SelectedIndex(), c.columnAfter);
        EXPECT_EQ(g.grid().MouseInput().TitlePressed(), c.titleHeldAfter);
        QPoint end = at;
        if (c.sideways) {
            // Ten pixels are enough to turn the held title into a column move; the release has to
            // come at the place the move reached.
            end += QPoint(10, 0);
            g.drag(end);
        }
        QTest::mouseRelease(g.vp(), c.button, {}, end);
        // Neither the move nor the release may call the press handler a second time.
        EXPECT_EQ(heard.size(), 1u);
    }
}

// Another window takes the focus while the button is still down. The timer, the mode and the held
// title have to be given up at that moment, and the release that follows must not finish what was
// cancelled.
TEST(GridMouseSelection, LosingTheFocusEndsEveryHoldAndDrag)
{
    struct Case {
        const char* name;
        TDBGridOptions options;
        std::function<QPoint(MouseGrid&)> start; // presses, moves; the point of the release
        // Called twice, before and after the release, so it must hold at both times and may not
        // depend on running once.
        std::function<void(MouseGrid&)> check;
    } const cases[] = {
        {"a held title button clicks nothing", kMulti,
         [](MouseGrid& g) {
             g.grid().Columns()[1].Title().SetTitleButton(true);
             // Two pixels below the top keeps clear of the strip that selects columns, which is
             // active here because of dgMultiSelect.
             const QPoint at = g.grid().CellRect(g.grid().DataToRawColumn(1), 0).topLeft() + QPoint(20, 2);
             g.press(at);
             EXPECT_TRUE(g.grid().MouseInput().TitlePressed());
             return at;
         },
         [](MouseGrid& g) { EXPECT_FALSE(g.grid().MouseInput().TitlePressed()); }},
        {"a column being sized keeps its width", kMulti | dgColumnResize,
         [](MouseGrid& g) {
             const QRect a = g.grid().CellRect(g.grid().DataToRawColumn(1), 0);
             // The first pixel right of column A is where its border can be taken; staying near
             // the top avoids the column selection strip.
             const QPoint edge(a.right() + 1, a.top() + 2);
             g.press(edge);
             g.drag(edge + QPoint(30, 0));
             return edge + QPoint(30, 0);
         },
         [](MouseGrid& g) {
             // 60 is the width the fixture gave the column, so the 30 pixels dragged before the
             // focus went must leave no trace.
             EXPECT_EQ(g.grid().Columns()[1].Width(), 60);
             EXPECT_EQ(g.grid().gridState(), ui::GridState::Normal);
         }},
        {"a row drag stops selecting", kMulti | dgIndicator,
         [](MouseGrid& g) {
             g.press(g.indicator(2));
             g.drag(QPoint(g.indicator(2).x(), g.vp()->height() + 20));
             EXPECT_TRUE(g.grid().MouseInput().AutoScrollOn());
             return g.indicator(6);
         },
         [](MouseGrid& g) {
             // Taken on each call, since the number of rows selected before the cancel depends on
             // the scrolling; what matters is that the next move, with the button still held, adds
             // none.
             const std::vector<int> before = g.rows();
             g.drag(g.indicator(8)); // a move after the cancel selects nothing more
             EXPECT_EQ(g.rows(), before);
         }},
        {"a rectangle drag stops scrolling", kMulti,
         [](MouseGrid& g) {
             g.press(g.cell(1, 2));
             g.drag(QPoint(g.cell(1, 2).x(), g.vp()->height() + 20));
             EXPECT_TRUE(g.grid().MouseInput().AutoScrollOn());
             return g.cell(2, 3);
         },
         [](MouseGrid&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built before the grid so that the grid's timers run on it.
        ui::ManualTimeline timeline;
        MouseGrid g(c.options);
        int titleClicks = 0;
        g.grid().OnTitleClick = [&](TColumnEx&) { ++titleClicks; };
        g.grid().OnTitleBtnClick = [&](TColumnEx&) { ++titleClicks; };
        const QPoint end = c.start(g);
        // Activating this second window is what takes the focus away; the wait is asserted, as
        // nothing below would mean anything without it.
        QLineEdit other;
        other.show();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        EXPECT_FALSE(g.grid().MouseInput().AutoScrollOn());
        EXPECT_EQ(g.grid().MouseInput().Mode(), TGridMouseInput::mmNone);
        const int recNo = g.f.table.recNo();
        // A whole second is far longer than the scroll intervals, so a timer left running would
        // show as a moved record.
        timeline.advance(1000);
        EXPECT_EQ(g.f.table.recNo(), recNo) << "nothing scrolls any more";
        c.check(g);
        g.release(end);
        c.check(g);
        EXPECT_EQ(titleClicks, 0);
    }
}

// With automatic dragging a press on a selected cell waits: a move past the
// drag distance starts the drag and leaves the selection as it was; a
// release short of it is a plain click that clears the selection.
TEST(GridMouseSelection, APressOnTheSelectionWithAutomaticDraggingWaitsForTheMouseToMove)
{
    // With Qt's default distance of 10 this is 12, less than half of a 60-pixel column, so the
    // mouse passes the limit but stays in the cell it pressed.
    const int far = QApplication::startDragDistance() + 2;
    struct Case {
        const char* name;
        TDBGridOptions options;
        TDragMode mode;
        Qt::KeyboardModifiers modifiers;
        bool onSelection;
        int move; // pixels sideways before the release
        int drags;
        bool selectionKept;
        int cellClicks;
    } const cases[] = {
        {"a drag from the selection", kMulti, dmAutomatic, {}, true, far, 1, true, 0},
        {"a click on the selection", kMulti, dmAutomatic, {}, true, 0, 0, false, 1},
        {"a wobble short of the drag distance", kMulti, dmAutomatic, {}, true, 1, 0, false, 1},
        {"Ctrl keeps the press on the selection", kMulti, dmAutomatic, Qt::ControlModifier, true, far, 1,
         true, 0},
        {"Shift extends instead", kMulti, dmAutomatic, Qt::ShiftModifier, true, far, 0, false, 1},
        {"outside the selection", kMulti, dmAutomatic, {}, false, far, 0, false, 1},
        {"manual dragging", kMulti, dmManual, {}, true, far, 0, false, 1},
        {"without multi-select",
         TDBGridOptions(dgTitles) | dgColLines,
         dmAutomatic,
         {},
         true,
         far,
         0,
         false,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MouseGrid g(c.options);
        g.grid().DragMode = c.mode;
        int drags = 0, cellClicks = 0;
        g.grid().OnStartDrag = [&] { ++drags; };
        g.grid().OnCellClick = [&](TColumnEx&) { ++cellClicks; };
        // Column 2 of record 3 lies inside the rectangle made below, column 3 of record 6 outside
        // it in both directions.
        const QPoint at = c.onSelection ? g.cell(2, 3) : g.cell(3, 6);
        // Records 2 to 4 of columns A and B.
        g.f.table.setRecNo(2);
        const platform::Bookmark top = g.f.table.bookmark();
        g.f.table.setRecNo(4);
        TDBGridExSelectionRect& rect = g.grid().Selection().Rect();
        // The first call with false sets one corner, the second with true moves the opposite one,
        // giving columns 1 to 2 and records 2 to 4.
        rect.Select(1, top, false);
        rect.Select(2, g.f.table.bookmark(), true);
        // Puts the current record outside the selected ones, so a kept selection cannot be
        // confused with one made anew around the current cell.
        g.f.table.first();
        g.press(at, c.modifiers);
        if (c.move != 0)
            g.drag(at + QPoint(c.move, 0));
        g.release(at + QPoint(c.move, 0), c.modifiers);
        EXPECT_EQ(drags, c.drags);
        // The kind of selection is not enough, since a rectangle of another size must count as
        // changed. It is tested first, so the corners are read only when there is a rectangle.
        const bool kept = g.grid().Selection().SelectionType() == gstRectangle && rect.LeftCol() == 1 &&
                          rect.RightCol() == 2 && g.recNoOf(rect.TopRow()) == 2 &&
                          g.recNoOf(rect.BottomRow()) == 4;
        EXPECT_EQ(kept, c.selectionKept);
        EXPECT_EQ(cellClicks, c.cellClicks);
        // Whatever the case did, the release has to end both the waiting and the drag, or the next
        // press would start in the wrong state.
        EXPECT_FALSE(g.grid().MouseInput().DragPending());
        EXPECT_FALSE(g.grid().MouseInput().Dragging());
    }
}

// In a row-select grid Ctrl+click on a selected row takes it out.
TEST(GridMouseSelection, ACtrlClickOnASelectedRowWithAutomaticDraggingDeselectsIt)
{
    // Differs from Ctrl on a selected rectangle, which waits for a drag: here the click has to act
    // on the row at once.
    MouseGrid g(kMulti | dgRowSelect);
    g.grid().DragMode = dmAutomatic;
    g.click(g.cell(1, 3));
    g.click(g.cell(1, 5), Qt::ControlModifier);
    EXPECT_EQ(g.rows(), (std::vector<int>{3, 5}));
    g.click(g.cell(1, 3), Qt::ControlModifier);
    // The press must not be left waiting for a drag, as record 3 would then stay selected.
    EXPECT_FALSE(g.grid().MouseInput().DragPending());
    EXPECT_EQ(g.rows(), std::vector<int>{5});
}

} // namespace
} // namespace vendrok::grid
