/*
 * Checks that the grid and its data set stay in step whichever of them moves: tests drive one side
 * by keys, mouse, scroll bar or table calls and read the other. The data link buffers a window of
 * records, and with a title row buffered record r stands on grid row r + 1. Reading another
 * buffered record means moving the link's active record, which the tests do under a guard that
 * puts it back. Expected positions are derived from the number of rows that fit, so they follow
 * the font and window size.
 */
#include "grid/core/active_record_guard.h"
#include "grid_fixture.h"
#include "gridprobe/probe_table.h"
#include "platform/ui/manual_timeline.h"
#include "support_qt/expect_soon.h"

#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <numeric>
#include <stdexcept>

namespace vendrok::grid {
namespace {

using test::GridFixture;

// Pixels dark enough to be text in the area.
int darkPixels(const QImage& image, const QRect& area)
{
    // Clipping to the image keeps the pixel reads in range; an area wholly outside it leaves an
    // empty rectangle, so the loops do not run and the count is 0.
    int n = 0;
    const QRect r = area & image.rect();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += qGray(image.pixel(x, y)) < 100;
    return n;
}

// Rows wholly inside the viewport below the title row.
int rowsThatFit(TDBGridEx& g)
{
    // The title row and the line under it come off first, then each data row costs its height plus
    // one line. With a viewport of 200, a title of 20, lines of 1 and rows of 18 that is (200 -
    // 21) / 19 = 9; the division drops a partly visible row.
    const int room = g.viewport()->height() - (g.rowHeight(0) + g.gridLineWidth());
    return room / (g.defaultRowHeight() + g.gridLineWidth());
}

TEST(DataGrid, With100000RowsTheBufferHoldsTheRowsThatFitAndTheBarCountsRecords)
{
    gridprobe::ProbeTable probe(100000);
    probe.show(600, 400);
    TDBGridEx& g = probe.grid();
    const int fit = rowsThatFit(g);
    ASSERT_GT(fit, 5);
    EXPECT_EQ(g.DataLink().bufferCount(), fit);
    EXPECT_EQ(g.DataLink().recordCount(), fit);
    // The extra row is the title.
    EXPECT_EQ(g.rowCount(), fit + 1);
    QScrollBar* bar = g.verticalScrollBar();
    EXPECT_EQ(bar->minimum(), 1);
    EXPECT_EQ(bar->maximum(), 100000); // the last thumb position: the last record
    EXPECT_EQ(bar->pageStep(), fit);
    EXPECT_EQ(bar->value(), 1);

    g.setFocus();
    QTest::keyClick(&g, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(bar->value(), 100000);
    EXPECT_EQ(g.row(), fit); // the last buffered row is current
    QTest::keyClick(&g, Qt::Key_PageUp);
    // Page Up goes back by one full buffer: with 20 rows that fit, from record 100000 to 99980.
    EXPECT_EQ(bar->value(), 100000 - fit);
    EXPECT_EQ(probe.table().field(0).asInteger(), 100000 - fit);
}

// One row of the table: how the data set is prepared and moved, and the range and thumb position
// the bar must then have.
struct BarCase {
    const char* what;
    bool filtered;
    int moveTo; // 0 first, 1 middle, 2 last
    int min, max, value;
};

// Unfiltered, the bar runs over the record numbers 1 to 50. Filtered, it has only the positions 0
// to 4: 0 at the first record, 4 at the last and 2 in between.
TEST(DataGrid, VerticalBarMapsRecordNumbersOrFivePositions)
{
    const BarCase cases[] = {
        {"sequenced, first", false, 0, 1, 50, 1}, {"sequenced, middle", false, 1, 1, 50, 13},
        {"sequenced, last", false, 2, 1, 50, 50}, {"filtered, first", true, 0, 0, 4, 0},
        {"filtered, middle", true, 1, 0, 4, 2},   {"filtered, last", true, 2, 0, 4, 4},
    };
    for (const BarCase& k : cases) {
        GridFixture f(50);
        f.grid->SetDataSource(&f.source);
        if (k.filtered) {
            // Only odd numbers pass, which leaves 25 of the 50 records.
            f.table.setOnFilterRecord(
                [](platform::DataSet& ds, bool& accept) { accept = ds.field(0).asInteger() % 2; });
            f.table.setFiltered(true);
        }
        f.show(300, 200);
        // Twelve steps from the first record reach number 13 unfiltered. With the filter they
        // reach N = 25, yet the bar only says 2, somewhere in the middle.
        if (k.moveTo == 1)
            f.table.moveBy(12);
        else if (k.moveTo == 2)
            f.table.last();
        QScrollBar* bar = f.grid->verticalScrollBar();
        EXPECT_EQ(bar->minimum(), k.min) << k.what;
        EXPECT_EQ(bar->maximum(), k.max) << k.what;
        EXPECT_EQ(bar->value(), k.value) << k.what;
        EXPECT_EQ(f.grid->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn) << k.what;
    }
}

TEST(DataGrid, TheBarsThumbMovesTheDataSet)
{
    GridFixture f(50);
    f.grid->SetDataSource(&f.source);
    f.show(300, 200);
    QScrollBar* bar = f.grid->verticalScrollBar();
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(f.table.field(0).asInteger(), 50);
    EXPECT_EQ(bar->value(), 50);
    // The arrow scrolls the window one row up: the record above the top row
    // becomes current.
    const int shown = f.grid->DataLink().recordCount();
    // With 8 rows shown the window holds records 43 to 50, so the record above it is 42, which is
    // 50 - 8. Moving the current record up by one would give 49 instead.
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(f.table.field(0).asInteger(), 50 - shown);
    EXPECT_EQ(bar->value(), 50 - shown);
}

TEST(DataGrid, ClosedEmptyOrFullyFilteredDataSetsNeitherDivideByZeroNorWalkPastTheEnd)
{
    struct Case {
        const char* what;
        int rows;
        bool close;
        bool filterAll;
    };
    // The three ways to have nothing to show: no open data set, no records, and records that the
    // filter refuses one after another.
    for (const Case& k : {Case{"closed", 10, true, false}, Case{"empty", 0, false, false},
                          Case{"everything filtered out", 10, false, true}}) {
        GridFixture f(k.rows);
        f.add("A", 50);
        f.grid->SetAutoFitColWidths(true);
        f.grid->SetDataSource(&f.source);
        if (k.filterAll) {
            f.table.setOnFilterRecord([](platform::DataSet&, bool& accept) { accept = false; });
            f.table.setFiltered(true);
        }
        if (k.close)
            f.table.close();
        f.show(300, 200);
        // The title shows its caption; the data rows below it show nothing
        // (no stale or filtered-out record).
        const QImage image = f.grid->viewport()->grab().toImage();
        const QRect title = f.grid->CellRect(f.grid->DataToRawColumn(0), 0);
        // The area starts two pixels below the title's bottom edge, so that the line under the
        // title is not counted as text, and reaches to the end of the image.
        const QRect rows(title.left(), title.bottom() + 2, title.width(),
                         image.height() - title.bottom() - 2);
        EXPECT_GT(darkPixels(image, title), 0) << k.what;
        EXPECT_EQ(darkPixels(image, rows), 0) << k.what;
        f.grid->setFocus();
        // These keys and the bar below all ask for movement where there is no record to move to;
        // the checks after them are reached only if the calls come back.
        for (Qt::Key key : {Qt::Key_PageDown, Qt::Key_End, Qt::Key_Down, Qt::Key_PageUp})
            QTest::keyClick(f.grid.get(), key, key == Qt::Key_End ? Qt::ControlModifier : Qt::NoModifier);
        f.grid->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
        // One data row stays below the title even with no record to fill it.
        EXPECT_EQ(f.grid->rowCount(), f.grid->TitleOffset() + 1) << k.what;
        EXPECT_GE(f.grid->VisibleDataRowCount(), 1) << k.what;
    }
}

TEST(DataGrid, ScrollingMovesTheCurrentRowWithTheDataSet)
{
    GridFixture f(100);
    f.add("N", 50);
    f.grid->SetDataSource(&f.source);
    f.show(300, 200);
    const int fit = f.grid->DataLink().bufferCount();
    f.grid->setFocus();
    QTest::keyClick(f.grid.get(), Qt::Key_Down);
    EXPECT_EQ(f.grid->row(), 2);
    QTest::keyClick(f.grid.get(), Qt::Key_PageDown);
    EXPECT_EQ(f.table.field(0).asInteger(), 2 + fit);
    EXPECT_EQ(f.grid->row(), fit); // the window moved; the current row sits at its end
    // A click on a data row moves the data set there.
    const QRect r = f.grid->CellRect(0, 2);
    QTest::mouseClick(f.grid->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(f.grid->row(), 2);
    // The last row, number fit, shows record 2 + fit, and row 2 lies fit - 2 rows above it. With 8
    // rows, record 10 is on row 8, so the click lands on record 4.
    EXPECT_EQ(f.table.field(0).asInteger(), 2 + fit - (fit - 2));
}

TEST(DataGrid, DrawingAndMeasuringPutTheActiveRecordBackEvenWhenAFieldThrows)
{
    GridFixture f(30);
    f.add("A", 60);
    f.grid->SetDataSource(&f.source);
    f.show(300, 200);
    f.table.moveBy(3);
    platform::DataLink& link = f.grid->DataLink();
    const int active = link.activeRecord();
    (void)f.grid->grab();
    EXPECT_EQ(link.activeRecord(), active);
    EXPECT_EQ(f.table.field(0).asInteger(), 4);
    // The handler looks at the number field of the same record, so it throws only while the active
    // record is the one with N = 2.
    f.table.field(1).onGetText = [](const platform::Field& field, bool) -> std::string {
        if (field.dataSet().field(0).asInteger() == 2)
            throw std::runtime_error("bad record");
        return field.asString();
    };
    // The exception leaves the loop with the active record moved. The guard's destructor runs
    // while the stack unwinds and must put it back before the check after this block.
    EXPECT_THROW(
        {
            ActiveRecordGuard guard(link);
            for (int r = 0; r < link.recordCount(); ++r) {
                link.setActiveRecord(r);
                (void)f.grid->Columns()[0].DisplayText();
            }
        },
        std::runtime_error);
    EXPECT_EQ(link.activeRecord(), active);
}

TEST(DataGrid, WindowPositionComesBackAfterAWalk)
{
    GridFixture f(100);
    f.grid->SetDataSource(&f.source);
    f.show(300, 200);
    f.table.moveBy(40);
    const int record = f.table.field(0).asInteger();
    const int row = f.grid->row();
    f.grid->SaveWindowPosition();
    f.table.first();
    // This lands on record 78, far from the saved record 41, so the buffer window has to be
    // brought back as well as the record.
    f.table.moveBy(77);
    f.grid->RestoreWindowPosition();
    EXPECT_EQ(f.table.field(0).asInteger(), record);
    EXPECT_EQ(f.grid->row(), row);
}

TEST(DataGrid, ABarThatAppearsOnADataChangeAsksForALayoutWithoutTouchingACallersLock)
{
    // A single record needs no scroll bar, which the test relies on as its starting state.
    GridFixture f(1);
    f.add("A", 100);
    f.grid->SetAutoFitColWidths(true);
    f.grid->SetDataSource(&f.source);
    f.show(300, 200);
    ASSERT_EQ(f.grid->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    f.grid->BeginLayout(); // someone else's lock
    f.fill(50);            // the bar appears: the client narrows
    EXPECT_EQ(f.grid->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // The count is still the caller's 1: the data change neither released that lock nor left one
    // of its own, and the layout it needs is only marked as pending.
    EXPECT_EQ(f.grid->LayoutLock(), 1);
    EXPECT_TRUE(f.grid->LayoutPending());
    // Releasing the last lock carries out the pending layout, so the column now fits the narrower
    // viewport less 1 pixel for its line.
    f.grid->EndLayout();
    EXPECT_EQ(f.grid->LayoutLock(), 0);
    EXPECT_EQ(f.grid->Columns()[0].Width(), f.grid->viewport()->width() - 1);
}

TEST(DataGrid, TitleClicksReachTheWindowAndTheProbeRendersMultiLevelTitles)
{
    gridprobe::ProbeTable probe(1000);
    probe.show(700, 300);
    TDBGridEx& g = probe.grid();
    std::string clicked;
    g.OnTitleClick = [&](TColumnEx& c) { clicked = c.FieldName(); };
    const QRect title = g.CellRect(g.DataToRawColumn(2), 0);
    // The click goes near the bottom of the title because NAME's own caption part lies there,
    // below the part of the group it shares with CODE.
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, QPoint(title.center().x(), title.bottom() - 2));
    EXPECT_EQ(clicked, "NAME");
    const QImage image = g.viewport()->grab().toImage();
    // The "Товар" group spans CODE and NAME: no column line crosses its top
    // part at the edge between them.
    const QRect code = g.CellRect(g.DataToRawColumn(1), 0);
    // The pixel just right of CODE's cell is where the column line would be. It must be missing
    // near the top, inside the group, and present near the bottom, where the two columns part.
    const QColor onEdge = image.pixelColor(code.right() + 1, code.top() + 3);
    EXPECT_NE(onEdge.rgb(), g.gridLineColor().rgb());
    const QColor lower = image.pixelColor(code.right() + 1, code.bottom() - 2);
    EXPECT_EQ(lower.rgb(), g.gridLineColor().rgb());
}

} // namespace
} // namespace vendrok::grid

namespace vendrok::grid {
namespace {

TEST(DataGridColumns, DefaultColumnsFitTheClientAndFrozenCellsCanBePicked)
{
    // No column is added here, so the four columns are the grid's default ones.
    GridFixture f(20, TDBGridOptions(dgTitles) | dgColLines | dgRowLines | dgIndicator);
    f.grid->SetAutoFitColWidths(true);
    f.grid->SetFrozenCols(1);
    f.grid->SetDataSource(&f.source);
    f.show(400, 200);
    ASSERT_EQ(f.grid->Columns().Count(), 4);
    const std::vector<int> w = f.widths();
    // Indicator 11, its line and one line per column, then the columns.
    EXPECT_EQ(std::accumulate(w.begin(), w.end(), 0) + 11 + 1 + 4, f.grid->viewport()->width());
    const int rebuilds = f.grid->LayoutRebuildCount();
    // Running the posted events shows whether the layout asks for itself again; a pass that did so
    // would raise the rebuild count.
    QApplication::processEvents();
    EXPECT_EQ(f.grid->LayoutRebuildCount(), rebuilds); // the pass settled: nothing posted itself again
    // The fixed columns are the indicator and the one frozen column, so raw column 1 is the frozen
    // data column clicked below.
    EXPECT_EQ(f.grid->fixedCols(), 2);
    const QRect frozen = f.grid->CellRect(1, 3);
    QTest::mouseClick(f.grid->viewport(), Qt::LeftButton, {}, frozen.center());
    EXPECT_EQ(f.grid->Col(), 1);
    EXPECT_EQ(f.grid->row(), 3);
    EXPECT_EQ(f.table.field(0).asInteger(), 3);
}

} // namespace
} // namespace vendrok::grid

namespace vendrok::grid {
namespace {

TEST(DataGridColumns, ARightClickOnADataCellOpensItsColumnsMenu)
{
    GridFixture f(5);
    TColumnEx& a = f.add("A", 80);
    f.add("B", 80);
    QMenu menu;
    menu.addAction("x");
    a.PopupMenu = &menu;
    f.grid->SetDataSource(&f.source);
    f.show(300, 200);
    // Without an indicator raw column 1 is B, which has no menu. Row 0 is the title, which must
    // not open A's menu either.
    QTest::mouseClick(f.grid->viewport(), Qt::RightButton, {}, f.grid->CellRect(1, 1).center()); // column B
    EXPECT_FALSE(menu.isVisible());
    QTest::mouseClick(f.grid->viewport(), Qt::RightButton, {}, f.grid->CellRect(0, 0).center()); // A's title
    EXPECT_FALSE(menu.isVisible());
    QTest::mouseClick(f.grid->viewport(), Qt::RightButton, {}, f.grid->CellRect(0, 2).center());
    EXPECT_SOON(menu.isVisible());
    // The open popup is closed here so that it does not outlive the check.
    menu.close();
}

} // namespace
} // namespace vendrok::grid

namespace vendrok::grid {
namespace {

// After a sort the IDs no longer follow the rows: what the grid shows and
// where its bar stands come from the records' positions.
TEST(DataGridOrder, RowsAndTheBarFollowTheSortedPositions)
{
    GridFixture f(30);
    TColumnEx& n = f.add("N", 60);
    f.grid->SetDataSource(&f.source);
    f.show(300, 200);
    f.table.SortRecords("N", false, true); // 30, 29, ... 1
    f.table.first();
    f.table.moveBy(4); // the record N = 26, fifth shown
    platform::DataLink& link = f.grid->DataLink();
    std::vector<std::string> shown;
    {
        // The guard has its own scope so that the active record is back in place before the grid's
        // row and the table's field are checked.
        ActiveRecordGuard guard(link);
        for (int r = 0; r < 5; ++r) {
            link.setActiveRecord(r);
            shown.push_back(n.DisplayText());
        }
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"30", "29", "28", "27", "26"}));
    EXPECT_EQ(f.grid->row(), 5);
    // The bar shows the place in the sorted order, 5, and not the value 26 of the record standing
    // there.
    EXPECT_EQ(f.grid->verticalScrollBar()->value(), 5);
    EXPECT_EQ(f.table.field(0).asInteger(), 26);
}

} // namespace
} // namespace vendrok::grid

namespace vendrok::grid {
namespace {

TEST(DataGridScrolling, HoldingTheMouseBelowTheRowsScrollsTheDataSetOnTheTimer)
{
    // Declared before the fixture, so it is destroyed after the grid whose timer depends on it.
    ui::ManualTimeline timeline; // the grid's scroll timer runs on it
    GridFixture f(100);
    f.add("N", 60);
    f.grid->SetDataSource(&f.source);
    f.show(300, 200);
    QWidget* vp = f.grid->viewport();
    // The button stays down from here until the release below, which makes the later move a drag
    // out of the rows.
    QTest::mousePress(vp, Qt::LeftButton, {}, f.grid->CellRect(0, 3).center());
    EXPECT_EQ(f.table.field(0).asInteger(), 3);
    // 6 pixels below the last row shown: the slowest step (the step grows
    // with the distance; the mouse-input tests hold its table).
    const int below = std::min(vp->height(), f.grid->rowAxis().gridBoundary()) + 5;
    // This is the only mouse move; further scrolling has to come from the timer as the timeline
    // advances.
    QTest::mouseMove(vp, QPoint(20, below));
    timeline.advance(200);
    const int first = f.table.field(0).asInteger();
    EXPECT_GT(first, 3);
    timeline.advance(200);
    const int second = f.table.field(0).asInteger();
    EXPECT_GT(second, first);
    // The end must not be reached yet, or the standstill after the release would prove nothing.
    EXPECT_LT(second, 100);
    QTest::mouseRelease(vp, Qt::LeftButton, {}, QPoint(20, below));
    // Three times the earlier span passes without a step, so the release has stopped the
    // scrolling.
    timeline.advance(600);
    EXPECT_EQ(f.table.field(0).asInteger(), second);
}

} // namespace
} // namespace vendrok::grid
