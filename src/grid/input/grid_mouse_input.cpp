/*
 * Turns mouse events on the grid into title button clicks, sort marks, selections, column drags,
 * edge scrolling and checkbox steps. Press records what was hit, Move carries it on or hands it
 * over as a drag, and Release acts on it and clears it; Cancel drops it midway. A true result from
 * Move means the event was taken and the base grid must not see it, while false passes it on. The
 * second half holds the grid's own side: event handlers that ask this object first, column sizing,
 * and the click methods that call the owner's handlers.
 */
#include "grid/input/grid_mouse_input.h"

#include "grid/core/db_grid_ex.h"
#include "grid/input/grid_key_input.h"
#include "grid/selection/grid_selection.h"
#include "platform/dataset/data_set.h"
#include "platform/ui/timer.h"

#include <QApplication>
#include <QMouseEvent>

#include <algorithm>
#include <utility>

namespace vendrok::grid {

namespace {

// Cells of these two kinds step their value on a click, so Press remembers them and Release or
// DoubleClick does the step.
bool isCheckKind(TColumnEx& column)
{
    const TColumnKind kind = column.ColumnKind();
    return kind == ckCheckboxes || kind == ckKeyImageList;
}

} // namespace

TGridMouseInput::TGridMouseInput(TCustomDBGridEx& grid) : grid_(grid), autoScroll_(ui::createTimer())
{
    // The callback keeps `this`, so the object must stay at its address for as long as the timer
    // can fire.
    autoScroll_->setCallback([this] { AutoScrollStep(); });
}

TGridMouseInput::~TGridMouseInput() = default;

bool TGridMouseInput::AutoScrollOn() const
{
    return autoScroll_->isActive();
}

// A negative interval counts as 0. A timer already running at the same interval is left alone, so
// calling this again on every tick or mouse move does not disturb it.
void TGridMouseInput::StartAutoScroll(int interval)
{
    interval = std::max(0, interval);
    if (!autoScroll_->isActive() || interval != autoScrollInterval_)
        autoScroll_->start(interval);
    autoScrollInterval_ = interval;
}

void TGridMouseInput::StopAutoScroll()
{
    autoScroll_->stop();
    // No clamped interval can equal -1, so the next start is never mistaken for an unchanged one.
    autoScrollInterval_ = -1;
}

// The scrollable cells in the logical coordinates that dragPos_ also uses. Where the columns or
// rows end before the viewport does, the rectangle ends with them, so the blank area behind the
// last cell counts as outside. The 1 is taken off because QRect's corner points are inclusive.
QRect TGridMouseInput::dataRect() const
{
    const ui::GridAxis cols = grid_.colAxis();
    const ui::GridAxis rows = grid_.rowAxis();
    const int right = std::min(grid_.viewport()->width(), cols.gridBoundary());
    const int bottom = std::min(grid_.viewport()->height(), rows.gridBoundary());
    return QRect(QPoint(cols.fixedBoundary(), rows.fixedBoundary()), QPoint(right - 1, bottom - 1));
}

// Null for a raw column that shows no data column, such as one before the first or past the last;
// callers test for it.
TColumnEx* TGridMouseInput::columnAt(int rawCol) const
{
    const int dataCol = grid_.RawToDataColumn(rawCol);
    return rawCol >= 0 && dataCol >= 0 && dataCol < grid_.Columns().Count() ? &grid_.Columns()[dataCol]
                                                                            : nullptr;
}

// One timer tick of a drag held outside the data cells. It measures how far the mouse is out on
// each axis, moves the record or column that way, and sets the timer again from the distance. It
// ends the scrolling itself once the drag is over, the data link is inactive or the mouse is back
// inside.
void TGridMouseInput::AutoScrollStep()
{
    if (mouseMode_ == mmColumns) {
        autoScrollColumns();
        return;
    }
    platform::DataSet* ds = grid_.DataSet();
    TGridDataLinkEx& link = grid_.DataLink();
    if (!ds || !link.active() || !(rowDrag_ || dataDrag_ || mouseMode_ == mmRectangle)) {
        StopAutoScroll();
        return;
    }
    const QRect r = dataRect();
    const QPoint p = dragPos_;
    int vertical = 0, horizontal = 0, vDistance = 0, hDistance = 0;
    if (p.y() < r.top()) {
        vertical = -1;
        vDistance = r.top() - p.y();
    } else if (p.y() > r.bottom()) {
        vertical = 1;
        vDistance = p.y() - r.bottom();
    }
    if (p.x() < r.left()) {
        horizontal = -1;
        hDistance = r.left() - p.x();
    } else if (p.x() > r.right()) {
        horizontal = 1;
        hDistance = p.x() - r.right() - 1;
    }
    if (vertical == 0 && horizontal == 0) {
        StopAutoScroll();
        return;
    }
    const int distance = std::max(vDistance, hDistance);
    // The larger overshoot sets both step and pace: 12 pixels out gives 2 rows and an interval of
    // 200 - 180 = 20, and from 48 pixels on the step stays at 8 rows.
    const int rows = std::min(8, distance / 6);
    grid_.BeginUpdate();
    {
        // The destructor closes the update on every way out of the block, an exception included,
        // so BeginUpdate is always paired.
        struct End {
            TCustomDBGridEx& g;
            ~End() { g.EndUpdate(); }
        } end{grid_};
        // A rectangle does not go through MoveRows: its record is moved directly further down and
        // the rectangle is then extended.
        if (vertical != 0 && mouseMode_ != mmRectangle)
            grid_.KeyInput().MoveRows(leftHeld_, rows * vertical, true, false);
        // A data drag also scrolls the view by one column, but not past the fixed columns on the
        // left, nor once the last column is fully visible.
        if (horizontal != 0 && dataDrag_) {
            if (horizontal < 0 && grid_.leftCol() > grid_.fixedCols())
                grid_.setLeftCol(grid_.leftCol() - 1);
            else if (horizontal > 0 && grid_.colAxis().lastFullyVisible() < grid_.colCount() - 1)
                grid_.setLeftCol(grid_.leftCol() + 1);
        }
        if (horizontal != 0 && mouseMode_ != mmRows)
            grid_.MoveToColumn(grid_.col() + horizontal, horizontal, false);
        if (mouseMode_ == mmRectangle) {
            if (vertical != 0)
                ds->moveBy(rows * vertical);
            // Runs after the record and column have moved, so the rectangle is extended from the
            // new position.
            extendRectangle();
        }
    }
    // From 14 pixels on the result is negative, and StartAutoScroll makes it 0.
    StartAutoScroll(200 - distance * 15);
}

// Whether `pos` is on the part of the title cell that acts as the column's button. With
// multi-level titles that is only the leaf's strip at the bottom: with cell.bottom() at 59 and a
// leaf 20 high, y from 40 to 59 counts and the group titles above do not.
bool TGridMouseInput::overLeafTitle(QPoint pos, int rawCol) const
{
    const QRect cell = grid_.CellRect(rawCol, 0);
    if (cell.isEmpty() || !grid_.viewport()->rect().contains(pos) || !cell.contains(pos))
        return false;
    if (!grid_.UseMultiTitle())
        return true;
    THeadTreeNode* leaf = grid_.LeafOf(grid_.RawToDataColumn(rawCol));
    return !leaf || pos.y() > cell.bottom() - leaf->Height;
}

// Shows the button as pressed only while the mouse is over it, as a push button does. The title
// row is repainted only when that state flips, not on each move.
void TGridMouseInput::TrackTitleButton(QPoint pos)
{
    const bool over = pressedTitleCol_ >= 0 && overLeafTitle(pos, pressedTitleCol_);
    if (over == titlePressed_)
        return;
    titlePressed_ = over;
    grid_.InvalidateRowCells(0);
}

void TGridMouseInput::stopTracking()
{
    // The point (-1, -1) is outside the viewport, so the button is drawn released.
    TrackTitleButton(QPoint(-1, -1));
    pressedTitleCol_ = -1;
}

// Ends whatever the press had started. The flag cancelled_ stays set so that the button's later
// release is swallowed; the next Press or Release clears it.
void TGridMouseInput::Cancel()
{
    StopAutoScroll();
    cancelled_ = true;
    dragPending_ = dragWaiting_ = dragging_ = false;
    stopTracking();
    rightTitleDrag_ = false;
    pressedCheckCell_ = {};
    mouseMode_ = mmNone;
    rowDrag_ = false;
    dataDrag_ = false;
    grid_.KeyInput().EndRowSelection();
}

// The tests run in order of precedence: sizing edge, column selection, title, footer, row
// selection, checkbox cell. The state of the previous press is cleared before them, because
// several return early.
bool TGridMouseInput::Press(QMouseEvent& event)
{
    // A press sent by this class arrives here again through sendEvent. It must pass straight on,
    // or it would be taken as a new title press and reset the state of the real one.
    if (forwarding_)
        return false;
    cancelled_ = false;
    dragPending_ = dragWaiting_ = dragging_ = false;
    pressedCheckCell_ = {};
    pressPos_ = event.position().toPoint();
    dragPos_ = grid_.toLogical(pressPos_);
    mouseMode_ = mmNone;
    rowDrag_ = false;
    dataDrag_ = false;
    leftHeld_ = event.buttons() & Qt::LeftButton;
    platform::DataSet* ds = grid_.DataSet();
    // Column and record as they were before this press could move them; without an active data set
    // the bookmark is empty.
    pressFromCol_ = grid_.SelectedIndex();
    pressFromBookmark_ = ds && grid_.DataLink().active() ? ds->bookmark() : platform::Bookmark();
    int index = -1, sizingPos = 0, offset = 0;
    // An edge between cells wins over the cell under it, so a resize can start inside a title or a
    // selection zone.
    if (event.button() == Qt::LeftButton && grid_.sizingStateAt(pressPos_, index, sizingPos, offset))
        return false;
    if (pressColumnSelect(event))
        return true;
    const ui::GridCoord cell = grid_.mouseCoord(pressPos_);
    if (cell.row < 0 || cell.col < 0)
        return false;
    if (cell.row < grid_.TitleOffset()) {
        // Comes before the column lookup, since the corner has no data column and the test below
        // would return first.
        pressCorner(event);
        TColumnEx* column = columnAt(cell.col);
        if (!column || !overLeafTitle(pressPos_, cell.col))
            return false;
        if (event.button() == Qt::RightButton && (grid_.Options() & dgColumnResize)) {
            // Moved like a left-button press, but it never clicks the title.
            rightTitleDrag_ = true;
            QMouseEvent left(QEvent::MouseButtonPress, event.position(), event.globalPosition(),
                             Qt::LeftButton, Qt::LeftButton, event.modifiers());
            forwarding_ = true;
            QApplication::sendEvent(grid_.viewport(), &left);
            forwarding_ = false;
            return true;
        }
        bool enabled = event.button() == Qt::LeftButton && column->Title().TitleButton();
        // The owner's handler can still refuse the button here by clearing `enabled`.
        if (enabled)
            grid_.CheckTitleButton(grid_.RawToDataColumn(cell.col), enabled);
        if (enabled) {
            pressedTitleCol_ = cell.col;
            TrackTitleButton(pressPos_);
            return true;
        }
        return false;
    }
    // The 1 stands for the spacer row: with 12 rows and 2 footer rows, rows 9, 10 and 11 end here.
    if (grid_.FooterRowCount() > 0 && cell.row >= grid_.rowCount() - grid_.FooterRowCount() - 1) {
        // Footers and the spacer above them: the window heard the press,
        // and that is all.
        if (grid_.focusPolicy() != Qt::NoFocus && !grid_.hasFocus())
            grid_.setFocus(Qt::MouseFocusReason);
        return true;
    }
    if (pressRows(event))
        return true;
    if (TColumnEx* column = columnAt(cell.col);
        column && event.button() == Qt::LeftButton && isCheckKind(*column))
        pressedCheckCell_ = cell;
    // The press is only remembered here and still goes on; the value steps on release, and only
    // over the same cell.
    return false;
}

// A drag of the selection waiting to start comes first, then column selection, then row and cell
// drags, and last the pressed title button.
bool TGridMouseInput::Move(QMouseEvent& event)
{
    const QPoint pos = event.position().toPoint();
    const bool moved = pos != lastMove_;
    lastMove_ = pos;
    if ((dragPending_ || dragWaiting_ || dragging_) && (event.buttons() & Qt::LeftButton))
        return moveDragPending(pos);
    if (mouseMode_ == mmColumns) {
        dragPos_ = grid_.toLogical(pos);
        extendColumnSelection(dragPos_);
        return true;
    }
    if (moveDrag(pos, event.buttons(), moved))
        return true;
    if (pressedTitleCol_ < 0)
        return false;
    TrackTitleButton(pos);
    if (std::abs(pos.x() - pressPos_.x()) > kTitleDragDistance && (grid_.Options() & dgColumnResize)) {
        // From here on the base grid moves the column, from the press point.
        stopTracking();
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(pressPos_),
                          grid_.viewport()->mapToGlobal(pressPos_), Qt::LeftButton, Qt::LeftButton,
                          event.modifiers());
        forwarding_ = true;
        QApplication::sendEvent(grid_.viewport(), &press);
        forwarding_ = false;
        // The base grid has the press now, so this same move goes on to it as the first step of
        // the drag.
        return false;
    }
    return true;
}

// Settles the press in a fixed order: column sizing, a click on the selection, drags, a cancelled
// press, the title button, and the checkbox cell. Scrolling stops first, whatever the outcome.
bool TGridMouseInput::Release(QMouseEvent& event)
{
    StopAutoScroll();
    if (grid_.gridState() == ui::GridState::ColSizing) {
        // With tracing the column took its widths while the mouse moved. An
        // edge dragged onto (or past) the column's left side would hide the
        // column: it keeps its width instead.
        const int start = grid_.colAxis().position(grid_.sizingIndex());
        // With the column starting at 100, the overlay at 151 and a line width of 1 this gives 51.
        // A negative start means the column has no position to measure from, so the resize is
        // dropped as well.
        const int width = grid_.overlayPos() - start - grid_.gridLineWidth() / 2;
        if ((grid_.OptionsEx() & dghTraceColSizing) || start < 0 || width <= 1) {
            grid_.cancelMouseMode();
            return true;
        }
    }
    const QPoint pos = event.position().toPoint();
    if (std::exchange(dragPending_, false) || std::exchange(dragWaiting_, false)) {
        // The mouse never went the drag distance: the press on the selection
        // was a click.
        if ((event.modifiers() & Qt::ControlModifier) && (grid_.Options() & dgRowSelect))
            grid_.Selection().Rows().SetCurrentRowSelected(!grid_.Selection().Rows().CurrentRowSelected());
        else if (grid_.OptionsEx() & dghClearSelection)
            grid_.KeyInput().ClearSelection();
    }
    if (std::exchange(dragging_, false))
        cancelled_ = true; // the drag had the mouse: nothing of the press is left
    // Copied because the flags are cleared before the result is decided.
    const bool rowDrag = rowDrag_;
    mouseMode_ = mmNone;
    rowDrag_ = false;
    dataDrag_ = false;
    grid_.KeyInput().EndRowSelection();
    if (rowDrag && !cancelled_)
        return true; // the press never reached the base grid
    if (cancelled_) {
        cancelled_ = false;
        return true;
    }
    if (pressedTitleCol_ >= 0) {
        // Copied because stopTracking resets the column, and it runs before the owner's handlers
        // so that they find no button still pressed.
        const int raw = pressedTitleCol_;
        const bool clicked = overLeafTitle(pos, raw);
        stopTracking();
        const int dataCol = grid_.RawToDataColumn(raw);
        const bool inRange = dataCol >= 0 && dataCol < grid_.Columns().Count();
        if (clicked && inRange)
            grid_.TitleBtnClick(dataCol, grid_.Columns()[dataCol]);
        if (clicked && inRange && (grid_.OptionsEx() & dghAutoSortMarking)) {
            const bool ctrl = event.modifiers() & Qt::ControlModifier;
            grid_.Columns()[dataCol].Title().CycleSortMarker(ctrl);
            // With Ctrl held the change is reported only when the key goes up, so marking three
            // titles in a row leads to one SortMarkingChanged. A click without Ctrl reports at
            // once and drops the pending one.
            sortMarkPending_ = ctrl;
            if (!ctrl)
                grid_.SortMarkingChanged();
        }
        // The grid raises the title's clicks when the release is on the
        // pressed cell; a release elsewhere clicks nothing.
        return !clicked;
    }
    if (rightTitleDrag_) {
        rightTitleDrag_ = false;
        return false;
    }
    const ui::GridCoord cell = grid_.mouseCoord(pos);
    // A press that slid to another cell steps nothing; the remembered cell is then cleared by the
    // next Press.
    if (event.button() == Qt::LeftButton && cell == pressedCheckCell_ && cell.row >= grid_.TitleOffset()) {
        pressedCheckCell_ = {};
        const int dataCol = grid_.RawToDataColumn(cell.col);
        TColumnEx* column =
            dataCol >= 0 && dataCol < grid_.Columns().Count() ? &grid_.Columns()[dataCol] : nullptr;
        // Columns that step on a double click are left to DoubleClick, so a single click does not
        // change them.
        if (column && isCheckKind(*column) && !column->DblClickNextVal() &&
            column->CanModifyCell(true))
            column->StepFieldValue((event.modifiers() & Qt::ShiftModifier) ? -1.0 : 1.0);
    }
    return false;
}

// Reports the sort marks gathered with Ctrl. The flag is cleared before the call, so a handler
// that leads back here does not report twice.
void TGridMouseInput::CtrlReleased()
{
    if (!sortMarkPending_)
        return;
    sortMarkPending_ = false;
    grid_.SortMarkingChanged();
}

bool TGridMouseInput::DoubleClick(QMouseEvent& event)
{
    const ui::GridCoord cell = grid_.mouseCoord(event.position().toPoint());
    const int dataCol = grid_.RawToDataColumn(cell.col);
    if (event.button() != Qt::LeftButton || cell.row < grid_.TitleOffset() || dataCol < 0 ||
        dataCol >= grid_.Columns().Count())
        return false;
    TColumnEx& column = grid_.Columns()[dataCol];
    // With double-click stepping a double click steps the value once and the
    // click before it did not toggle.
    if (isCheckKind(column) && column.DblClickNextVal() && column.CanModifyCell(true))
        column.StepFieldValue((event.modifiers() & Qt::ShiftModifier) ? -1.0 : 1.0);
    // Forgets the cell so that the release ending the double click does not step the value once
    // more.
    pressedCheckCell_ = {};
    return false;
}

} // namespace vendrok::grid

namespace vendrok::grid {

// Created on first use, so callers must come through here and not read the member directly.
TGridMouseInput& TCustomDBGridEx::MouseInput()
{
    if (!mouseInput_)
        mouseInput_ = std::make_unique<TGridMouseInput>(*this);
    return *mouseInput_;
}

// Takes a viewport position, whereas calcSizingState expects a logical one. The three references
// are filled by that call.
bool TCustomDBGridEx::sizingStateAt(QPoint pos, int& index, int& sizingPos, int& offset)
{
    return calcSizingState(toLogical(pos), index, sizingPos, offset) != ui::GridState::Normal;
}

// Row edges are taken over the indicator column only: frozen data columns
// are fixed to the base grid too, but a press there picks their cell.
ui::GridState TCustomDBGridEx::calcSizingState(QPoint pos, int& index, int& sizingPos, int& offset)
{
    const ui::GridState state = ui::CustomGrid::calcSizingState(pos, index, sizingPos, offset);
    if (state != ui::GridState::RowSizing)
        return state;
    const ui::GridAxis cols = colAxis();
    int indicatorEnd = 0;
    for (int c = 0; c < indicatorOffset_ && c < cols.count; ++c)
        indicatorEnd += std::max(0, cols.span(c));
    return pos.x() < indicatorEnd ? state : ui::GridState::Normal;
}

void TCustomDBGridEx::mouseMoveEvent(QMouseEvent* event)
{
    TGridMouseInput& mouse = MouseInput();
    if (mouse.Move(*event))
        return;
    ui::CustomGrid::mouseMoveEvent(event);
    if (event->buttons() & Qt::LeftButton) {
        // Comes after the base handler, because the sizing state and the overlay position read
        // there belong to the base grid.
        traceColSizing();
        return;
    }
    // Reached only with the left button up and set after the base handler, so the selection
    // cursors win over any it has chosen.
    const QPoint pos = event->position().toPoint();
    if (mouse.InColumnSelectZone(pos))
        viewport()->setCursor(ColumnSelectCursor());
    else if (mouse.InRowSelectZone(pos))
        viewport()->setCursor(RowSelectCursor(layoutDirection() == Qt::RightToLeft));
}

// With dghTraceColSizing the column takes each new width at once. In an
// auto-fit grid the edge stops where every later column would still keep a
// pixel.
void TCustomDBGridEx::traceColSizing()
{
    if (!(optionsEx_ & dghTraceColSizing) || gridState() != ui::GridState::ColSizing)
        return;
    const int index = sizingIndex();
    const int start = colAxis().position(index);
    if (start < 0)
        return;
    const int line = gridLineWidth();
    const int edge = overlayPos();
    // The count includes the sized column: with the boundary at 500, 10 columns, index 7 and a
    // line width of 1, the limit is 500 - 3 * 2 = 494, and from there on the width stays as it is.
    // The design-time grid has no such limit.
    if (autoFitColWidths_ && !InDesign() &&
        edge >= colAxis().gridBoundary() - (colCount() - index) * (line + 1))
        return;
    // At least 1 pixel remains, so tracing never hides the column. An unchanged width returns
    // below without another colWidthsChanged.
    const int width = std::max(1, edge - start - line / 2);
    if (width == colWidth(index))
        return;
    setColWidth(index, width);
    colWidthsChanged();
}

void TCustomDBGridEx::focusOutEvent(QFocusEvent* event)
{
    ui::CustomGrid::focusOutEvent(event);
    // The focus went elsewhere (a dialog, a menu, another window): a drag
    // or a held button ends as if the mouse had been taken away. The grid's
    // own editor taking the focus is part of the same press.
    if (editorHasFocus())
        return;
    // Both calls are needed: the first ends the base grid's own mode, the second the state kept by
    // the mouse input.
    cancelMouseMode();
    MouseInput().Cancel();
}

// A raw column without data, such as the indicator, arrives as an index out of range and gets no
// button. With no handler set, `enabled` keeps the caller's value.
void TCustomDBGridEx::CheckTitleButton(int dataCol, bool& enabled)
{
    if (dataCol < 0 || dataCol >= columns_->Count()) {
        enabled = false;
        return;
    }
    if (OnCheckButton)
        OnCheckButton(dataCol, (*columns_)[dataCol], enabled);
}

void TCustomDBGridEx::TitleBtnClick(int, TColumnEx& column)
{
    if (OnTitleBtnClick)
        OnTitleBtnClick(column);
}

// With a title offset of 1 and 10 visible records, raw rows 1 to 10 are data rows; footers and the
// spacer fall outside.
bool TCustomDBGridEx::isDataRow(int rawRow) const
{
    return rawRow >= titleOffset_ && rawRow - titleOffset_ < VisibleDataRowCount();
}

// Both press and release must be on data rows, though not on the same cell. The column reported is
// the grid's current one, not the one under the mouse.
void TCustomDBGridEx::cellClickOnRelease(const QMouseEvent& event, ui::GridCoord cell, ui::GridState state)
{
    if (event.button() != Qt::LeftButton || state == ui::GridState::ColSizing ||
        state == ui::GridState::RowSizing)
        return;
    // A press on a footer or a title never made a data cell current.
    if (!isDataRow(cell.row) || !isDataRow(pressCell_.row) || !columnAtRaw(cell.col))
        return;
    if (TColumnEx* current = columnAtRaw(col()))
        CellClick(*current);
}

void TCustomDBGridEx::CellClick(TColumnEx& column)
{
    if (OnCellClick)
        OnCellClick(column);
}

void TCustomDBGridEx::TitleClick(TColumnEx& column)
{
    if (OnTitleClick)
        OnTitleClick(column);
}

void TCustomDBGridEx::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Without the focus the double click is dropped whole, so neither the base grid nor a checkbox
    // cell reacts.
    if (!AcquireFocus())
        return;
    ui::CustomGrid::mouseDoubleClickEvent(event);
    // Runs after the base handler, so a cell remembered during that call is cleared here too.
    MouseInput().DoubleClick(*event);
}

} // namespace vendrok::grid
