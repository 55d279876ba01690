/*
 * Drives the grid's selection model through rows, rectangles, columns and select-all, and checks
 * the type it reports, which cells it counts as selected and which parts of the viewport it
 * repaints. Each test builds its own SelectionGrid, so no selection carries over from one to the
 * next. Rows are selected through the current record: a test moves the data set first and then
 * calls SetCurrentRowSelected. Rectangles take a column and a bookmark, and at() moves the current
 * record to fetch that bookmark, which matters where a test watches painting or highlighting.
 */
#include "grid/selection/grid_selection.h"

#include "grid/core/invalid_grid_operation.h"
#include "platform/dataset/data_set.h"
#include "grid_fixture.h"

#include <QApplication>
#include <QPaintEvent>
#include <QRegion>

#include <gtest/gtest.h>

namespace vendrok::grid {
namespace {

using test::GridFixture;

// Twelve records under seven columns, with multi-select on. Fields A, B and C appear twice, so the
// tests tell columns apart by index and not by field.
struct SelectionGrid {
    SelectionGrid()
    {
        f.grid->SetOptions(TDBGridOptions(dgTitles) | dgMultiSelect);
        for (const char* name : {"N", "A", "B", "C"})
            f.add(name, 40);
        f.add("A", 40).SetVisible(false); // column 4: hidden
        f.add("B", 40);                   // column 5
        f.add("C", 40);                   // column 6
        f.grid->SetDataSource(&f.source);
        f.show(500, 300);
    }
    // Leaves the current record at recNo; a test that depends on the current record has to set it
    // again afterwards.
    platform::Bookmark at(int recNo)
    {
        f.table.setRecNo(recNo);
        return f.table.bookmark();
    }
    std::vector<int> selectedColumns()
    {
        std::vector<int> out;
        for (TColumnEx* c : f.grid->Selection().Columns())
            out.push_back(c->Index());
        return out;
    }
    GridFixture f{12};
};

TEST(GridSelection, RowsStayInDataSetOrderAndTheLastOneOffEndsTheSelection)
{
    SelectionGrid s;
    TDBGridExSelection& sel = s.f.grid->Selection();
    TBookmarkListEx& rows = sel.Rows();
    for (int recNo : {5, 2, 9}) {
        s.f.table.setRecNo(recNo);
        rows.SetCurrentRowSelected(true);
    }
    EXPECT_EQ(sel.SelectionType(), gstRecordBookmarks);
    ASSERT_EQ(rows.Count(), 3);
    // Selected in the order 5, 2, 9 but listed as 2, 5, 9: the list follows the data set, not the
    // order of selecting.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(rows.Items(i), s.at(std::array{2, 5, 9}[static_cast<std::size_t>(i)]));
    // With rows selected the record decides: even column -1 is in for record 5, while a real
    // column is out for record 6.
    EXPECT_TRUE(sel.DataCellSelected(-1, s.at(5)));
    EXPECT_FALSE(sel.DataCellSelected(0, s.at(6)));
    int index = -1;
    // Record 7 falls between 5 at index 1 and 9 at index 2, so a failed search still sets index,
    // here to 2.
    EXPECT_FALSE(rows.Find(s.at(7), index));
    EXPECT_EQ(index, 2); // where it belongs
    for (int recNo : {5, 2, 9}) {
        s.f.table.setRecNo(recNo);
        rows.SetCurrentRowSelected(false);
    }
    EXPECT_EQ(sel.SelectionType(), gstNon);
}

TEST(GridSelection, DeletingSelectedRowsRemovesThoseRecordsOnly)
{
    SelectionGrid s;
    TBookmarkListEx& rows = s.f.grid->Selection().Rows();
    for (int recNo : {3, 7}) {
        s.f.table.setRecNo(recNo);
        rows.SetCurrentRowSelected(true);
    }
    rows.Delete();
    EXPECT_EQ(s.f.table.recordCount(), 10);
    EXPECT_EQ(rows.Count(), 0);
    EXPECT_EQ(s.f.grid->Selection().SelectionType(), gstNon);
    // Field N keeps the number a record started with, while record numbers close up after a
    // delete, so N shows which records went.
    s.f.table.first();
    std::vector<int> left;
    while (!s.f.table.eof()) {
        left.push_back(s.f.table.field(0).asInteger());
        s.f.table.next();
    }
    EXPECT_EQ(left, (std::vector<int>{1, 2, 4, 5, 6, 8, 9, 10, 11, 12}));
}

TEST(GridSelection, ARectangleCoversItsCornersAndASingleCellIsNoSelection)
{
    SelectionGrid s;
    TDBGridExSelection& sel = s.f.grid->Selection();
    TDBGridExSelectionRect& rect = sel.Rect();
    // With false the call sets the anchor, here column 2 of record 6; with true it keeps the
    // anchor and moves the opposite corner.
    rect.Select(2, s.at(6), false);
    EXPECT_EQ(sel.SelectionType(), gstNon); // one cell
    rect.Select(0, s.at(3), true);
    EXPECT_EQ(sel.SelectionType(), gstRectangle);
    // The second corner lies left of and above the anchor, yet the edges come out sorted: columns
    // 0 to 2, records 3 to 6.
    EXPECT_EQ(rect.LeftCol(), 0);
    EXPECT_EQ(rect.RightCol(), 2);
    EXPECT_EQ(rect.TopRow(), s.at(3));
    EXPECT_EQ(rect.BottomRow(), s.at(6));
    // Two opposite corners and an inner cell are in; the cells just right of, below and above the
    // rectangle are out.
    struct Cell {
        int col, recNo;
        bool in;
    } const cells[] = {{0, 3, true}, {2, 6, true}, {1, 4, true}, {3, 4, false}, {1, 7, false}, {1, 2, false}};
    for (const Cell& c : cells)
        EXPECT_EQ(sel.DataCellSelected(c.col, s.at(c.recNo)), c.in) << c.col << "," << c.recNo;
    // Back onto the anchor cell: no selection.
    rect.Select(2, s.at(6), true);
    EXPECT_EQ(sel.SelectionType(), gstNon);
    // Closed, the rectangle answers with an error and the current row with its text.
    s.f.table.close();
    EXPECT_THROW((void)rect.BottomRow(), EInvalidGridOperation);
    // Caught by hand because the message is checked too; ADD_FAILURE is reached only if nothing
    // was thrown.
    try {
        (void)sel.Rows().CurrentRow();
        ADD_FAILURE();
    } catch (const EInvalidGridOperation& e) {
        EXPECT_STREQ(e.what(), "Cannot perform this operation on a closed dataset");
    }
}

// The parts of a widget painted while it lives.
class PaintedRegion : public QObject {
public:
    explicit PaintedRegion(QWidget* widget) { widget->installEventFilter(this); }
    QRegion region;

protected:
    // Adds up the regions of all paint events and returns false, so the widget still gets each
    // event and paints as usual.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            region += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

TEST(GridSelection, AGrowingRectangleRepaintsOnlyTheCellsThatJoinIt)
{
    SelectionGrid s;
    TDBGridEx& g = *s.f.grid;
    // The bookmarks first: moving the current record repaints rows itself.
    const platform::Bookmark second = s.at(2), fourth = s.at(4), fifth = s.at(5);
    s.f.table.first();
    TDBGridExSelectionRect& rect = g.Selection().Rect();
    rect.Select(0, second, false);
    rect.Select(1, fourth, true);
    // Lets the paints of the first rectangle run now, or they would be counted as part of the next
    // step.
    QApplication::processEvents();
    // Record numbers start at 1 and the first record is in the top row, so record 5 is at
    // TitleOffset() + 4.
    const auto cell = [&](int col, int recNo) {
        return g.CellRect(g.DataToRawColumn(col), g.TitleOffset() + recNo - 1).center();
    };
    // Row 5 must be on screen, or the checks that a cell was not painted would pass for nothing.
    ASSERT_FALSE(g.CellRect(g.DataToRawColumn(2), g.TitleOffset() + 4).isEmpty());
    {
        PaintedRegion painted(g.viewport());
        // The rectangle grows from records 2 to 4 to records 2 to 5 in columns 0 and 1, so only
        // the two cells of record 5 join.
        rect.Select(1, fifth, true);
        QApplication::processEvents();
        EXPECT_TRUE(painted.region.contains(cell(0, 5)));
        EXPECT_TRUE(painted.region.contains(cell(1, 5)));
        EXPECT_FALSE(painted.region.contains(cell(0, 3))) << "a cell that stays selected";
        EXPECT_FALSE(painted.region.contains(cell(2, 5))) << "a cell that stays out";
    }
    {
        // Back to one cell: the whole rectangle is drawn plain again.
        PaintedRegion painted(g.viewport());
        rect.Select(0, second, false);
        QApplication::processEvents();
        for (const QPoint p : {cell(0, 2), cell(1, 3), cell(1, 5)})
            EXPECT_TRUE(painted.region.contains(p));
        EXPECT_FALSE(painted.region.contains(cell(2, 3)));
    }
}

TEST(GridSelection, ShiftExtensionsFollowTheAnchorAndGiveBackWhatTheyChanged)
{
    SelectionGrid s;
    TDBGridExSelection& sel = s.f.grid->Selection();
    TDBGridExSelectionCols& cols = sel.Columns();
    TDBGridColumnsEx& all = s.f.grid->Columns();
    cols.Select(all[1], false);
    cols.SelectShift(all[3]);
    EXPECT_EQ(s.selectedColumns(), (std::vector<int>{1, 2, 3}));
    // The range is measured from the anchor again: 1 to 3 becomes 1 to 2, and column 3 is given
    // back.
    cols.SelectShift(all[2]);
    EXPECT_EQ(s.selectedColumns(), (std::vector<int>{1, 2}));
    // The hidden column 4 is never added by an extension.
    cols.SelectShift(all[6]);
    EXPECT_EQ(s.selectedColumns(), (std::vector<int>{1, 2, 3, 5, 6}));
    // An inverting click takes the anchor off; shifting from it takes columns off.
    cols.InvertSelect(all[3]);
    EXPECT_EQ(s.selectedColumns(), (std::vector<int>{1, 2, 5, 6}));
    // The anchor, column 3, is now unselected, so the extension from 3 to 6 unselects columns 5
    // and 6 rather than adding them.
    cols.SelectShift(all[6]);
    EXPECT_EQ(s.selectedColumns(), (std::vector<int>{1, 2}));
    EXPECT_EQ(sel.SelectionType(), gstColumns);
    // Select-all replaces the column selection: the column list is emptied, yet a cell of column 5
    // still counts as selected.
    sel.SelectAll();
    EXPECT_EQ(sel.SelectionType(), gstAll);
    EXPECT_TRUE(cols.empty());
    EXPECT_TRUE(sel.DataCellSelected(5, s.at(1)));
    sel.Clear();
    EXPECT_EQ(sel.SelectionType(), gstNon);
}

TEST(GridSelection, SelectedRowsAreDrawnHighlighted)
{
    SelectionGrid s;
    s.f.table.setRecNo(2);
    s.f.grid->Selection().Rows().SetCurrentRowSelected(true);
    // Moves the current record off record 2, so the highlight there can come only from the
    // selection. Rows count from 0 here: row 1 is record 2.
    s.f.table.setRecNo(5);
    EXPECT_TRUE(s.f.grid->CellIsHighlighted(1, 1, false));
    EXPECT_FALSE(s.f.grid->CellIsHighlighted(1, 2, false));
}

} // namespace
} // namespace vendrok::grid
