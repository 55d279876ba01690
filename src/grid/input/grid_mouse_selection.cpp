// Selections made with the mouse (with dgMultiSelect): columns along the
// lower edge of the titles, rows over the indicator or in a row-select
// grid, rectangles of cells; and the cursors that announce them.
#include "grid/input/grid_mouse_input.h"

#include "grid/core/db_grid_ex.h"
#include "grid/input/grid_key_input.h"
#include "grid/selection/grid_selection.h"
#include "platform/dataset/data_set.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include <utility>

namespace vendrok::grid {

namespace {

// A black arrow with a white rim, pointing down (columns) or sideways
// towards the rows (right, or left for right-to-left reading).
QCursor arrowCursor(int degrees)
{
    // The arrow is drawn pointing down around the origin, which is first moved to the middle of
    // the pixmap, so that rotating turns it in place. Its tip (0, 7) ends at (8, 15) for 0
    // degrees, at (15, 8) for -90 and at (1, 8) for 90.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.translate(8, 8);
    p.rotate(degrees);
    const QPolygon arrow({QPoint(-2, -7), QPoint(2, -7), QPoint(2, 1), QPoint(6, 1), QPoint(0, 7),
                          QPoint(-6, 1), QPoint(-2, 1)});
    p.setPen(Qt::white);
    p.setBrush(Qt::black);
    p.drawPolygon(arrow);
    p.end();
    // The hot spot sits at the arrow's tip.
    const QPointF tip = QTransform().translate(8, 8).rotate(degrees).map(QPointF(0, 7));
    return QCursor(pixmap, int(tip.x()), int(tip.y()));
}

} // namespace

const QCursor& ColumnSelectCursor()
{
    // Built on the first call rather than at program start, since a QPixmap needs the application
    // object to exist.
    static const QCursor cursor = arrowCursor(0);
    return cursor;
}

const QCursor& RowSelectCursor(bool rightToLeft)
{
    static const QCursor right = arrowCursor(-90);
    static const QCursor left = arrowCursor(90);
    return rightToLeft ? left : right;
}

bool TGridMouseInput::InColumnSelectZone(QPoint pos) const
{
    if (!grid_.DataLink().active() || !grid_.SelectionKindAllowed(gstColumns) || grid_.TitleOffset() == 0)
        return false;
    const ui::GridCoord cell = grid_.mouseCoord(pos);
    if (cell.row != 0 || !columnAt(cell.col))
        return false;
    int index = -1, sizingPos = 0, offset = 0;
    // Near a column border the press belongs to resizing, so the sizing check wins over the
    // selection strip.
    if (grid_.sizingStateAt(pos, index, sizingPos, offset))
        return false;
    const QRect title = grid_.CellRect(cell.col, 0);
    // QRect::bottom() is the last pixel row inside the title: with a bottom of 19, y from 13 to 19
    // counts, seven rows.
    return pos.y() > title.bottom() - kColumnSelectZone;
}

bool TGridMouseInput::InRowSelectZone(QPoint pos) const
{
    platform::DataSet* ds = grid_.DataSet();
    if (!ds || !grid_.DataLink().active() || ds->isEmpty() || !grid_.SelectionKindAllowed(gstRecordBookmarks))
        return false;
    const ui::GridCoord cell = grid_.mouseCoord(pos);
    // Only rows that hold a record count: with one title row and 5 records these are rows 1 to 5,
    // and the empty space below is left out.
    return cell.col >= 0 && cell.col < grid_.IndicatorOffset() && cell.row >= grid_.TitleOffset() &&
           cell.row < grid_.TitleOffset() + grid_.DataLink().recordCount();
}

bool TGridMouseInput::pressColumnSelect(QMouseEvent& event)
{
    if (!InColumnSelectZone(pressPos_))
        return false;
    const ui::GridCoord cell = grid_.mouseCoord(pressPos_);
    TColumnEx& column = *columnAt(cell.col);
    grid_.invalidateCol(cell.col);
    mouseMode_ = mmColumns;
    StartAutoScroll(60);
    TDBGridExSelectionCols& columns = grid_.Selection().Columns();
    if (event.modifiers() & Qt::ShiftModifier) {
        columns.SelectShift(column);
    } else if (event.modifiers() & Qt::ControlModifier) {
        columns.InvertSelect(column);
    } else {
        grid_.invalidateGrid();
        columns.Select(column, false);
    }
    return true;
}

// The cell left of the data columns on the title row: it selects
// everything, or drops the selection that is there.
bool TGridMouseInput::pressCorner(QMouseEvent&)
{
    const ui::GridCoord cell = grid_.mouseCoord(pressPos_);
    if (cell.col >= grid_.IndicatorOffset() || !(grid_.Options() & dgColumnResize) ||
        !grid_.DataLink().active() || !grid_.SelectionKindAllowed(gstAll))
        return false;
    TDBGridExSelection& selection = grid_.Selection();
    // An existing selection, even a single row, is dropped first, so selecting everything then
    // takes a second press.
    if (selection.SelectionType() != gstNon)
        selection.Clear();
    else
        selection.SelectAll();
    grid_.InvalidateEditor();
    return true;
}

bool TGridMouseInput::pressRows(QMouseEvent& event)
{
    platform::DataSet* ds = grid_.DataSet();
    TGridDataLinkEx& link = grid_.DataLink();
    const ui::GridCoord cell = grid_.mouseCoord(pressPos_);
    const bool onIndicator = cell.col < grid_.IndicatorOffset();
    if (!ds || !link.active() || ds->isEmpty() || !grid_.SelectionKindAllowed(gstRecordBookmarks) ||
        !(onIndicator || (grid_.Options() & dgRowSelect)) ||
        cell.row >= grid_.TitleOffset() + link.recordCount())
        return false;
    if (grid_.focusPolicy() != Qt::NoFocus && !grid_.hasFocus())
        grid_.setFocus(Qt::MouseFocusReason);
    const bool shift = event.modifiers() & Qt::ShiftModifier;
    const bool ctrl = event.modifiers() & Qt::ControlModifier;
    const bool left = event.button() == Qt::LeftButton;
    // Without dghClearSelection a plain click acts like a Ctrl+click and toggles the row, leaving
    // the others as they are.
    const bool toggles = ctrl || !(grid_.OptionsEx() & dghClearSelection);
    const int distance = cell.row - grid_.row();
    TGridKeyInput& keys = grid_.KeyInput();
    TBookmarkListEx& rows = grid_.Selection().Rows();
    keys.EndRowSelection();
    grid_.hideEditor();
    // With Shift the record is not moved yet: MoveRows below makes that move as part of selecting
    // the range. With the current row 3 and a click on row 7, distance is 4.
    if (!(shift && distance != 0) && distance != 0)
        ds->moveBy(distance);
    if (!onIndicator)
        grid_.MoveToColumn(cell.col, 0, false);
    // This must follow the moves above, because holdForDrag looks at the current cell, and come
    // before the changes below, which would lose the selection that is to be dragged.
    if (!onIndicator && holdForDrag(event))
        return true;
    if (shift && distance != 0) {
        // From the current row to the clicked one, both included.
        rows.SetCurrentRowSelected(true);
        keys.StartRowSelection(false, false);
        keys.MoveRows(true, distance, true, false);
    } else if (left && toggles) {
        rows.SetCurrentRowSelected(!rows.CurrentRowSelected());
    } else if (left) {
        keys.ClearSelection();
        rows.SetCurrentRowSelected(true);
    }
    rowDrag_ = true;
    keys.StartRowSelection(!rows.CurrentRowSelected(), toggles);
    mouseMode_ = mmRows;
    return true;
}

void TGridMouseInput::AfterBasePress(QMouseEvent& event)
{
    platform::DataSet* ds = grid_.DataSet();
    if (forwarding_ || cancelled_ || grid_.gridState() != ui::GridState::Selecting || !ds ||
        !grid_.DataLink().active())
        return;
    // Asked before the selection is cleared, so that a press on selected cells keeps them for the
    // drag.
    if (holdForDrag(event))
        return;
    // Set even when no rectangle may be selected, so that moveDrag still lets the current cell
    // follow the mouse.
    dataDrag_ = true;
    const bool shift = event.modifiers() & Qt::ShiftModifier;
    const bool ctrl = event.modifiers() & Qt::ControlModifier;
    if (!shift && !ctrl && (grid_.OptionsEx() & dghClearSelection))
        grid_.KeyInput().ClearSelection();
    if (event.button() != Qt::LeftButton || !grid_.SelectionKindAllowed(gstRectangle) || ds->isEmpty() ||
        !columnAt(grid_.col()))
        return;
    TDBGridExSelectionRect& rect = grid_.Selection().Rect();
    // Without a rectangle to extend, the cell that was current before the press becomes the
    // anchor, and the call below stretches from there: from column 2, a Shift press in column 5
    // covers columns 2 to 5. An existing rectangle keeps its own anchor.
    if (shift && grid_.Selection().SelectionType() != gstRectangle && !pressFromBookmark_.isNone())
        rect.Select(pressFromCol_, pressFromBookmark_, false);
    rect.Select(grid_.SelectedIndex(), ds->bookmark(), shift);
    mouseMode_ = mmRectangle;
}

// Decides whether a press waits for a drag instead of changing the selection. The test is on the
// current cell, not on the event's position, so the current cell must already be the pressed one.
// A Shift press never waits, as it extends the selection.
bool TGridMouseInput::holdForDrag(const QMouseEvent& event)
{
    if (grid_.DragMode != dmAutomatic || !(grid_.Options() & dgMultiSelect) ||
        event.button() != Qt::LeftButton || (event.modifiers() & Qt::ShiftModifier))
        return false;
    platform::DataSet* ds = grid_.DataSet();
    if (!ds || !columnAt(grid_.col()) ||
        !grid_.Selection().DataCellSelected(grid_.SelectedIndex(), ds->bookmark()))
        return false;
    dragPending_ = true;
    return true;
}

// The first move after a pending press starts the drag; it gets under way
// once the mouse has gone the platform's drag distance. Until the release
// the mouse belongs to the drag.
bool TGridMouseInput::moveDragPending(QPoint pos)
{
    if (std::exchange(dragPending_, false))
        dragWaiting_ = true;
    // The distance is counted from the press, sideways and up or down added together: with a drag
    // distance of 10, 6 pixels across and 4 down are enough.
    if (dragWaiting_ && (pos - pressPos_).manhattanLength() >= QApplication::startDragDistance()) {
        dragWaiting_ = false;
        // Set before the handler runs, so that Dragging() already answers true inside it.
        dragging_ = true;
        if (grid_.OnStartDrag)
            grid_.OnStartDrag();
    }
    return dragWaiting_ || dragging_;
}

void TGridMouseInput::extendRectangle()
{
    platform::DataSet* ds = grid_.DataSet();
    // Needs a rectangle with an anchor and takes the current cell as the moving corner, so that
    // cell must have been moved first.
    if (ds && grid_.DataLink().active() && grid_.Selection().Rect().AnchorCol >= 0)
        grid_.Selection().Rect().Select(grid_.SelectedIndex(), ds->bookmark(), true);
}

bool TGridMouseInput::moveDrag(QPoint pos, Qt::MouseButtons buttons, bool moved)
{
    if (!rowDrag_ && !dataDrag_ && mouseMode_ != mmRectangle)
        return false;
    if (!grid_.DataLink().active() || !grid_.DataSet())
        return false;
    leftHeld_ = buttons & Qt::LeftButton;
    // The data cells' rectangle is logical (left to right), the mouse is not.
    const QPoint logical = grid_.toLogical(pos);
    dragPos_ = logical;
    const QRect r = dataRect();
    // A position outside the viewport is pulled to its edge, so that a cell can still be looked
    // up: x 340 in a width of 300 becomes 299. The inner max keeps std::clamp's upper bound from
    // falling below 0 in an empty viewport.
    const QPoint inside(std::clamp(pos.x(), 0, std::max(0, grid_.viewport()->width() - 1)),
                        std::clamp(pos.y(), 0, std::max(0, grid_.viewport()->height() - 1)));
    const ui::GridCoord cell = grid_.mouseCoord(inside);
    // The current cell follows the mouse along each direction in which it
    // is over the cells; beyond them the timer scrolls.
    if (logical.y() > r.top() && logical.y() < r.bottom() && cell.row >= grid_.TitleOffset() &&
        cell.row != grid_.row())
        grid_.KeyInput().MoveRows(leftHeld_ && moved, cell.row - grid_.row(), mouseMode_ != mmRectangle,
                                  false);
    // Only a drag begun in the data cells changes the column; a row selection keeps the current
    // one.
    if (dataDrag_ && logical.x() > r.left() && logical.x() < r.right() && columnAt(cell.col) &&
        cell.col != grid_.col())
        grid_.MoveToColumn(cell.col, cell.col < grid_.col() ? -1 : 1, false);
    if (mouseMode_ == mmRectangle)
        extendRectangle();
    AutoScrollStep();
    return true;
}

void TGridMouseInput::extendColumnSelection(QPoint pos)
{
    const QRect r = dataRect();
    if (pos.x() >= r.left() && pos.x() <= r.right()) {
        if (TColumnEx* column = columnAt(grid_.colAxis().cellAt(pos.x())))
            grid_.Selection().Columns().SelectShift(*column);
        return;
    }
    AutoScrollStep();
}

void TGridMouseInput::autoScrollColumns()
{
    const QRect r = dataRect();
    const QPoint p = dragPos_;
    int target = -1;
    int interval = 0;
    if (p.x() > r.right()) {
        if (grid_.colAxis().lastFullyVisible() < grid_.colCount() - 1)
            grid_.setLeftCol(grid_.leftCol() + 1);
        // Read after the scroll, which may have changed it. With 10 columns and column 6 the last
        // in full view, the target becomes 7.
        target = grid_.colAxis().lastFullyVisible();
        if (target < grid_.colCount() - 1)
            ++target; // the one cut off at the edge
        // One pixel past the edge gives 200 and each further pixel takes off 10, so 5 pixels out
        // gives 160.
        interval = 200 - (p.x() - r.right() - 1) * 10;
    } else if (p.x() < r.left()) {
        if (grid_.leftCol() > grid_.fixedCols())
            grid_.setLeftCol(grid_.leftCol() - 1);
        // With one fixed column and a leftCol of 4, the scroll makes it 3 and the target is 2, the
        // column just out of view; at the first scrollable column the target stays there.
        target = grid_.leftCol();
        if (target > grid_.fixedCols())
            --target;
        interval = 200 - (r.left() - p.x()) * 10;
    } else {
        StopAutoScroll();
        return;
    }
    if (TColumnEx* column = columnAt(target))
        grid_.Selection().Columns().SelectShift(*column);
    StartAutoScroll(interval);
}

} // namespace vendrok::grid
