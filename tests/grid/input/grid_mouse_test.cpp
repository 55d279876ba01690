/*
 * Sends presses, moves and releases to a grid's viewport and checks what they leave behind: title
 * clicks, pressed title buttons, moved and sized columns, sort markers, check box values and
 * scrolled rows. The tests build their own grids, from a ProbeTable or from a GridFixture with a
 * few columns, and count events through handlers set before the mouse acts. Points come from
 * CellRect after the grid is shown, since they depend on its layout. Mouse events go to the
 * viewport, but keys go to the grid itself. Where scrolling is timed, the manual timeline has to
 * exist before the grid.
 */
#include "grid/input/grid_mouse_input.h"

#include "flag_table.h"
#include "grid_fixture.h"
#include "gridprobe/probe_table.h"
#include "platform/dataset/data_set.h"
#include "platform/dataset/field.h"
#include "platform/ui/manual_timeline.h"

#include <QTest>

#include <optional>

#include <gtest/gtest.h>

namespace vendrok::grid {
namespace {

using test::GridFixture;

// Reads the columns in their present order, so a column moved by the mouse shows up as a different
// list.
std::vector<std::string> fieldOrder(TDBGridEx& g)
{
    std::vector<std::string> out;
    for (int i = 0; i < g.Columns().Count(); ++i)
        out.push_back(g.Columns()[i].FieldName());
    return out;
}

// The distance dragged decides between a click and a move, and never both: a press that moves the
// column gives no click. The right button can move a column too, though it does not hold the title
// button down.
TEST(GridMouse, ATitlePressAndReleaseClicksOnceAPressDragOfTenPixelsMovesTheColumn)
{
    struct Case {
        const char* name;
        bool titleButton;
        Qt::MouseButton button;
        int drag;
        int clicks;
        bool moved;
    } const cases[] = {
        {"plain title, click", false, Qt::LeftButton, 0, 1, false},
        {"plain title, drag", false, Qt::LeftButton, 10, 0, true},
        {"title button, click", true, Qt::LeftButton, 0, 1, false},
        {"title button, small wobble", true, Qt::LeftButton, 2, 1, false},
        {"title button, drag", true, Qt::LeftButton, 10, 0, true},
        {"right button, drag", true, Qt::RightButton, 10, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gridprobe::ProbeTable probe(1000);
        probe.show(700, 300);
        TDBGridEx& g = probe.grid();
        for (int i = 0; i < g.Columns().Count(); ++i)
            g.Columns()[i].Title().SetTitleButton(c.titleButton);
        int titleClicks = 0, buttonClicks = 0;
        g.OnTitleClick = [&](TColumnEx&) { ++titleClicks; };
        g.OnTitleBtnClick = [&](TColumnEx&) { ++buttonClicks; };
        const std::vector<std::string> before = fieldOrder(g);
        // The "Цена" title (one level, no group above it).
        const QRect title = g.CellRect(g.DataToRawColumn(3), 0);
        const QPoint at(title.center().x(), title.bottom() - 3);
        QWidget* vp = g.viewport();
        QTest::mousePress(vp, c.button, {}, at);
        // Only the left button presses a title in. The repaint runs the drawing code while the
        // button is held, before anything has been moved.
        if (c.titleButton && c.button == Qt::LeftButton) {
            g.viewport()->repaint();
            EXPECT_TRUE(g.MouseInput().TitlePressed());
        }
        // A drag goes on past the next column so that the move has a target.
        const int end = c.moved ? c.drag + 60 : c.drag;
        // Goes out in steps as a real drag would. A drag of 10 gives moves to 5, 10 and 70 pixels,
        // the wobble of 2 gives 1, 2 and 2, and a click gives three moves on the spot, which must
        // still count as a click.
        for (int x : {c.drag / 2, c.drag, end}) {
            QMouseEvent move(QEvent::MouseMove, at + QPoint(x, 0), vp->mapToGlobal(at + QPoint(x, 0)),
                             c.button, c.button, {});
            QApplication::sendEvent(vp, &move);
        }
        QTest::mouseRelease(vp, c.button, {}, at + QPoint(end, 0));
        EXPECT_EQ(titleClicks, c.clicks);
        // A click on a title button calls both handlers, a click on a plain title just
        // OnTitleClick.
        EXPECT_EQ(buttonClicks, c.titleButton ? c.clicks : 0);
        EXPECT_EQ(fieldOrder(g) != before, c.moved);
        EXPECT_FALSE(g.MouseInput().TitlePressed());
    }
}

// While the mouse is held, the pressed state follows it off the title and back. What counts for
// the click is where the button is let go.
TEST(GridMouse, ATitleButtonReleasedOutsideItsTitleClicksNothing)
{
    gridprobe::ProbeTable probe(100);
    probe.show(700, 300);
    TDBGridEx& g = probe.grid();
    g.Columns()[3].Title().SetTitleButton(true);
    int clicks = 0;
    g.OnTitleBtnClick = [&](TColumnEx&) { ++clicks; };
    const QRect title = g.CellRect(g.DataToRawColumn(3), 0);
    // Near the lower edge of the title, so that 40 pixels further down is clear of it.
    const QPoint at(title.center().x(), title.bottom() - 3);
    QTest::mousePress(g.viewport(), Qt::LeftButton, {}, at);
    // Straight down, off the title: released (drawn up), back: pressed again.
    QMouseEvent off(QEvent::MouseMove, at + QPoint(0, 40), g.viewport()->mapToGlobal(at), Qt::LeftButton,
                    Qt::LeftButton, {});
    QApplication::sendEvent(g.viewport(), &off);
    EXPECT_FALSE(g.MouseInput().TitlePressed());
    QMouseEvent back(QEvent::MouseMove, at, g.viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                     {});
    QApplication::sendEvent(g.viewport(), &back);
    EXPECT_TRUE(g.MouseInput().TitlePressed());
    // Leaves the title a second time, so that the release comes with the button up after it had
    // been pressed in again.
    QApplication::sendEvent(g.viewport(), &off);
    QTest::mouseRelease(g.viewport(), Qt::LeftButton, {}, at + QPoint(0, 40));
    EXPECT_EQ(clicks, 0);
}

// The window may keep a title from acting as a button for a press: the
// title is then a plain one, clicked but never pressed in or button-clicked.
TEST(GridMouse, OnCheckButtonDecidesForEachPressWhetherATitleActsAsAButton)
{
    gridprobe::ProbeTable probe(100);
    probe.show(700, 300);
    TDBGridEx& g = probe.grid();
    for (int i = 0; i < g.Columns().Count(); ++i)
        g.Columns()[i].Title().SetTitleButton(true);
    std::vector<int> asked;
    // The answer goes back through the reference: column 3 is refused and the others are allowed.
    // The column passed has to be the one the index names.
    g.OnCheckButton = [&](int dataCol, TColumnEx& column, bool& enabled) {
        EXPECT_EQ(&column, &g.Columns()[dataCol]);
        asked.push_back(dataCol);
        enabled = dataCol != 3;
    };
    std::vector<int> buttonClicks, titleClicks;
    g.OnTitleBtnClick = [&](TColumnEx& c) { buttonClicks.push_back(c.Index()); };
    g.OnTitleClick = [&](TColumnEx& c) { titleClicks.push_back(c.Index()); };
    // Column 3 stands for a refused press and column 4 for an allowed one. Both end in a title
    // click, but just column 4 is pressed in and gives a button click.
    for (int col : {3, 4}) {
        SCOPED_TRACE(col);
        const QRect title = g.CellRect(g.DataToRawColumn(col), 0);
        const QPoint at(title.center().x(), title.bottom() - 3);
        QTest::mousePress(g.viewport(), Qt::LeftButton, {}, at);
        EXPECT_EQ(g.MouseInput().TitlePressed(), col != 3);
        QTest::mouseRelease(g.viewport(), Qt::LeftButton, {}, at);
    }
    // One question for each press; the release must go by the answer already given and not ask
    // again.
    EXPECT_EQ(asked, (std::vector<int>{3, 4}));
    EXPECT_EQ(buttonClicks, std::vector<int>{4});
    EXPECT_EQ(titleClicks, (std::vector<int>{3, 4}));

    bool enabled = true;
    // Count() is one past the last index. The flag has to come back false without a call of the
    // handler, which would otherwise look up a column that does not exist.
    g.CheckTitleButton(g.Columns().Count(), enabled);
    EXPECT_FALSE(enabled);
    EXPECT_EQ(asked.size(), 2u) << "a column that is not there is not asked about";
}

// Moving a border shifts width from one neighbour to the other, so the sum of their design widths
// must stay exactly the same even where the pixels round.
TEST(GridMouse, DraggingABorderOfTheAutoFitProbeMovesOnlyItsTwoNeighbours)
{
    gridprobe::ProbeTable probe(100000);
    probe.show(700, 300);
    TDBGridEx& g = probe.grid();
    // Both measures are kept: Width() in pixels on the screen and DesignWidth(), the share that
    // the pixels are fitted from.
    std::vector<int> before, designBefore;
    for (int i = 0; i < g.Columns().Count(); ++i) {
        before.push_back(g.Columns()[i].Width());
        designBefore.push_back(g.Columns()[i].DesignWidth());
    }
    const QRect code = g.CellRect(g.DataToRawColumn(1), 0);
    // The first pixel right of column 1 takes hold of the border between columns 1 and 2.
    const QPoint edge(code.right() + 1, code.bottom() - 3);
    QTest::mousePress(g.viewport(), Qt::LeftButton, {}, edge);
    QTest::mouseMove(g.viewport(), edge + QPoint(30, 0));
    QTest::mouseRelease(g.viewport(), Qt::LeftButton, {}, edge + QPoint(30, 0));
    // The two neighbours trade their share; the others keep theirs (their
    // pixels may round by one when the shares are fitted to the client).
    EXPECT_EQ(g.Columns()[1].DesignWidth() + g.Columns()[2].DesignWidth(), designBefore[1] + designBefore[2]);
    // Column 1 gains the 30 pixels that column 2 loses; one pixel of slack allows for the
    // rounding.
    EXPECT_NEAR(g.Columns()[1].Width(), before[1] + 30, 1);
    EXPECT_NEAR(g.Columns()[2].Width(), before[2] - 30, 1);
    // The columns away from the border: their shares must be exactly as before, their pixels
    // within one.
    for (int i : {0, 3, 4}) {
        SCOPED_TRACE(i);
        const auto k = static_cast<std::size_t>(i);
        EXPECT_EQ(g.Columns()[i].DesignWidth(), designBefore[k]);
        EXPECT_NEAR(g.Columns()[i].Width(), before[k], 1);
    }
}

// The value starts as false and one click is made, so true at the end means that the box was
// toggled and false that the click was ignored.
TEST(GridMouse, AClickTogglesAnEditableCheckBoxAndNeverAReadOnlyOne)
{
    for (bool readOnly : {false, true}) {
        SCOPED_TRACE(readOnly);
        GridFixture f(0, TDBGridOptions(dgTitles) | dgEditing);
        controls::TExMemoryData table;
        test::fillFlagTable(table, {false});
        // The fixture's source is pointed at the flag table before the grid is attached to it, so
        // the grid takes its column from that table.
        f.source.setDataSet(&table);
        f.grid->SetReadOnly(readOnly);
        f.grid->SetDataSource(&f.source);
        f.show(300, 150);
        // The title offset is the raw row of the first record.
        const QRect cell = f.grid->CellRect(f.grid->DataToRawColumn(0), f.grid->TitleOffset());
        QTest::mouseClick(f.grid->viewport(), Qt::LeftButton, {}, cell.center());
        EXPECT_EQ(table.field(0).asBoolean(), !readOnly);
    }
}

// Whether a check box steps on a single or only on a double click is the
// column's own choice; the grid's default holds only where the column has none.
TEST(GridMouse, ACheckBoxColumnThatStepsOnDoubleClicksIgnoresSingleClicks)
{
    struct Case {
        const char* name;
        bool gridDefault;
        // Empty means that the column makes no choice of its own, which is a different thing from
        // choosing false.
        std::optional<bool> columnOwn;
        bool afterClick;
    } const cases[] = {
        {"the column's own double-click stepping", false, true, false},
        {"the column's own single-click toggling", true, false, true},
        {"the grid's default double-click stepping", true, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GridFixture f(0, TDBGridOptions(dgTitles) | dgEditing);
        controls::TExMemoryData table;
        test::fillFlagTable(table, {false});
        f.source.setDataSet(&table);
        // Set before the data source is attached, while the column's own choice can be made only
        // afterwards, once there is a column to make it on. The first two cases give the two
        // opposite values, so a column that ignored its own would fail.
        f.grid->ColumnDefValues().DblClickNextVal = c.gridDefault;
        f.grid->SetDataSource(&f.source);
        if (c.columnOwn)
            f.grid->Columns()[0].SetDblClickNextVal(*c.columnOwn);
        f.show(300, 150);
        const QRect cell = f.grid->CellRect(f.grid->DataToRawColumn(0), f.grid->TitleOffset());
        QTest::mouseClick(f.grid->viewport(), Qt::LeftButton, {}, cell.center());
        EXPECT_EQ(table.field(0).asBoolean(), c.afterClick);
        // The box is already true here, so the check for the double click below would no longer
        // tell a step from none.
        if (c.afterClick)
            continue;
        // Starts from false, as the single click changed nothing. A second toggle within the same
        // double click would bring it back to false.
        QTest::mouseDClick(f.grid->viewport(), Qt::LeftButton, {}, cell.center());
        EXPECT_TRUE(table.field(0).asBoolean()) << "a double click steps once";
    }
}

} // namespace
} // namespace vendrok::grid

namespace vendrok::grid {
namespace {

// Esc comes between the move and the release. The release still follows 30 pixels away, and it
// must neither apply the new width nor pass for a click on the title.
TEST(GridMouse, EscWhileSizingAColumnLeavesItsWidthAndClicksNothing)
{
    GridFixture f(3, TDBGridOptions(dgTitles) | dgColumnResize | dgColLines | dgRowLines);
    f.add("A", 80);
    f.add("B", 80);
    f.grid->SetDataSource(&f.source);
    f.show(400, 200);
    int clicks = 0;
    f.grid->OnTitleClick = [&](TColumnEx&) { ++clicks; };
    const QRect a = f.grid->CellRect(f.grid->DataToRawColumn(0), 0);
    // At the first pixel right of column A the press takes its border and not its title.
    const QPoint edge(a.right() + 1, a.center().y());
    QWidget* vp = f.grid->viewport();
    QTest::mousePress(vp, Qt::LeftButton, {}, edge);
    QMouseEvent move(QEvent::MouseMove, edge + QPoint(30, 0), vp->mapToGlobal(edge), Qt::LeftButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(vp, &move);
    // Goes to the grid, which holds the focus for keys, and not to the viewport that gets the
    // mouse events.
    QTest::keyClick(f.grid.get(), Qt::Key_Escape);
    QTest::mouseRelease(vp, Qt::LeftButton, {}, edge + QPoint(30, 0));
    // 80 is the width given when the column was added.
    EXPECT_EQ(f.grid->Columns()[0].Width(), 80);
    EXPECT_EQ(clicks, 0);
}

// The marker changes with the click in both cases, but the notice is put off while Ctrl is down,
// so that sorting by several columns can be put together first.
TEST(GridMouse, AutoSortMarkingWithCtrlKeepsOtherMarkersAndWaitsForCtrlsRelease)
{
    GridFixture f(3, TDBGridOptions(dgTitles) | dgColLines | dgRowLines);
    f.grid->SetOptionsEx(TDBGridExOptions(dghAutoSortMarking) | dghMultiSortMarking);
    for (const char* name : {"A", "B", "C"})
        f.add(name, 80).Title().SetTitleButton(true);
    f.grid->SetDataSource(&f.source);
    f.show(400, 200);
    int notices = 0;
    f.grid->OnSortMarkingChanged = [&] { ++notices; };
    const auto titleAt = [&](int dataCol) {
        const QRect r = f.grid->CellRect(f.grid->DataToRawColumn(dataCol), 0);
        return r.center();
    };
    // Without Ctrl the marker and the notice come together.
    QTest::mouseClick(f.grid->viewport(), Qt::LeftButton, {}, titleAt(0));
    EXPECT_EQ(f.grid->Columns()[0].Title().SortMarker(), smUpEx);
    EXPECT_EQ(notices, 1);
    // The second column gets its marker beside the first, and the count stays at 1.
    QTest::mouseClick(f.grid->viewport(), Qt::LeftButton, Qt::ControlModifier, titleAt(1));
    EXPECT_EQ(f.grid->Columns()[0].Title().SortMarker(), smUpEx);
    EXPECT_EQ(f.grid->Columns()[1].Title().SortMarker(), smUpEx);
    EXPECT_EQ(notices, 1);
    // Letting go of Ctrl sends the notice that was held back, with no further click.
    QTest::keyRelease(f.grid.get(), Qt::Key_Control);
    EXPECT_EQ(notices, 2);
    // Without Ctrl the others lose their markers.
    QTest::mouseClick(f.grid->viewport(), Qt::LeftButton, {}, titleAt(2));
    EXPECT_EQ(f.grid->Columns()[0].Title().SortMarker(), smNoneEx);
    EXPECT_EQ(f.grid->Columns()[1].Title().SortMarker(), smNoneEx);
    // The new marker replaces both earlier ones, and its notice comes at once, as Ctrl is up: the
    // third in all.
    EXPECT_EQ(f.grid->Columns()[2].Title().SortMarker(), smUpEx);
    EXPECT_EQ(notices, 3);
}

// Compares pictures of the title before, during and after the press, so it covers the drawing and
// not just the state kept by the mouse code.
TEST(GridMouse, AHeldTitleButtonIsDrawnPressedAndComesBackUpOnRelease)
{
    GridFixture f(3, TDBGridOptions(dgTitles) | dgColLines | dgRowLines);
    // Asks for titles with raised edges, whose corner pixels can then show the difference between
    // up and pressed.
    f.grid->SetOptionsEx(dghFixed3D);
    f.add("A", 80, "Title").Title().SetTitleButton(true);
    f.grid->SetDataSource(&f.source);
    f.show(300, 150);
    const QRect title = f.grid->CellRect(f.grid->DataToRawColumn(0), 0);
    // Draws the title anew on each call, so a picture never shows an older state.
    const auto shot = [&] { return f.grid->viewport()->grab(title).toImage(); };
    const QImage up = shot();
    QTest::mousePress(f.grid->viewport(), Qt::LeftButton, {}, title.center());
    const QImage down = shot();
    EXPECT_NE(up, down);
    // The pressed title is sunken: dark at its top-left corner.
    EXPECT_LT(qGray(down.pixel(1, 0)), qGray(up.pixel(1, 0)));
    QTest::mouseRelease(f.grid->viewport(), Qt::LeftButton, {}, title.center());
    // The whole picture must match the first one, so nothing of the pressed look may stay behind.
    EXPECT_EQ(shot(), up);
}

} // namespace
} // namespace vendrok::grid

namespace vendrok::grid {
namespace {

// Measures one step on the move itself and one on the timer, then checks that the release ends the
// scrolling. Distances are chosen around the points where the speed changes.
TEST(GridMouse, DraggingBelowTheRowsScrollsFasterTheFurtherTheMouseIs)
{
    ui::ManualTimeline timeline; // before the grid: its timers are manual ones
    gridprobe::ProbeTable probe(100000);
    probe.show(700, 300);
    TDBGridEx& g = probe.grid();
    platform::DataSet& t = probe.table();
    QWidget* vp = g.viewport();
    // The rows can end above the lower edge of the viewport, so the nearer of the two is the line
    // that distances are counted from.
    const int bottom = std::min(vp->height(), g.rowAxis().gridBoundary());
    // Distance in pixels, interval in milliseconds. The cases fit one row for each full 6 pixels,
    // at most 8, and an interval of 200 less 15 for each pixel, not below 0. So 13 pixels give 2
    // rows and 200 - 195 = 5, while 90 pixels would give 15 rows and are held at 8.
    struct Case {
        int distance;
        int rowsPerTick;
        int interval;
    } const cases[] = {{5, 0, 125}, {6, 1, 110}, {12, 2, 20}, {13, 2, 5}, {48, 8, 0}, {90, 8, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        // Starts again at the top, so that the rows scrolled in the case before do not add up.
        t.first();
        const QRect cell = g.CellRect(g.DataToRawColumn(2), g.TitleOffset() + 2);
        QTest::mousePress(vp, Qt::LeftButton, {}, cell.center());
        // Read after the press, which has already moved the current record to the clicked row.
        const int start = t.recNo();
        // bottom - 1 is the last pixel still inside, so a distance of 1 is the first one outside.
        const QPoint below(cell.center().x(), bottom - 1 + c.distance);
        QMouseEvent move(QEvent::MouseMove, below, vp->mapToGlobal(below), Qt::LeftButton, Qt::LeftButton,
                         {});
        QApplication::sendEvent(vp, &move);
        EXPECT_EQ(t.recNo(), start + c.rowsPerTick); // a step at once
        EXPECT_EQ(g.MouseInput().AutoScrollInterval(), c.interval);
        // An interval of 0 still needs some time to pass for its timer to fire, hence at least 1.
        // Just one tick may come of it: at 12 pixels the record is 2 further after the move and 4
        // further after 20 milliseconds.
        timeline.advance(std::max(1, c.interval));
        EXPECT_EQ(t.recNo(), start + 2 * c.rowsPerTick);
        QTest::mouseRelease(vp, Qt::LeftButton, {}, below);
        EXPECT_FALSE(g.MouseInput().AutoScrollOn());
        // Longer than the longest interval in the table, so a timer that outlived the release
        // would move the record.
        timeline.advance(500);
        EXPECT_EQ(t.recNo(), start + 2 * c.rowsPerTick);
    }
}

} // namespace
} // namespace vendrok::grid
