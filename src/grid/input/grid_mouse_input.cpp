#include "grid/input/grid_mouse_input.h"

#include "grid/core/db_grid_ex.h"
#include "platform/data_set.h"
#include "platform/ui/timer.h"

#include <QApplication>
#include <QMouseEvent>

namespace vendrok::grid {

namespace {

bool isCheckKind(TColumnEx& column)
{
    const TColumnKind kind = column.ColumnKind();
    return kind == ckCheckboxes || kind == ckKeyImageList;
}

} // namespace

TGridMouseInput::TGridMouseInput(TCustomDBGridEx& grid) : grid_(grid), autoScroll_(ui::createTimer())
{
    autoScroll_->setCallback([this] { AutoScrollStep(); });
}

TGridMouseInput::~TGridMouseInput() = default;

bool TGridMouseInput::AutoScrollOn() const
{
    return autoScroll_->isActive();
}

void TGridMouseInput::StopAutoScroll()
{
    autoScroll_->stop();
    autoScrollInterval_ = -1;
}

void TGridMouseInput::AutoScrollStep()
{
    platform::DataSet* ds = grid_.DataSet();
    TGridDataLinkEx& link = grid_.DataLink();
    if (!ds || !link.active() || grid_.gridState() != ui::GridState::Selecting) {
        StopAutoScroll();
        return;
    }
    // The data cells: from the top of the first data row to the bottom of
    // the last row shown.
    const int top = grid_.rowAxis().fixedBoundary();
    const int bottom = std::min(grid_.viewport()->height(), grid_.rowAxis().gridBoundary());
    int direction = 0;
    int distance = 0;
    if (dragPos_.y() < top) {
        direction = -1;
        distance = top - dragPos_.y();
    } else if (dragPos_.y() >= bottom) {
        direction = 1;
        distance = dragPos_.y() - bottom + 1;
    }
    if (direction == 0) {
        StopAutoScroll();
        return;
    }
    const int rows = std::min(8, distance / 6);
    if (rows > 0)
        ds->moveBy(rows * direction);
    const int interval = std::max(0, 200 - distance * 15);
    if (!autoScroll_->isActive() || interval != autoScrollInterval_)
        autoScroll_->start(interval);
    autoScrollInterval_ = interval;
}

bool TGridMouseInput::overLeafTitle(QPoint pos, int rawCol) const
{
    const QRect cell = grid_.CellRect(rawCol, 0);
    if (cell.isEmpty() || !grid_.viewport()->rect().contains(pos) || !cell.contains(pos))
        return false;
    if (!grid_.UseMultiTitle())
        return true;
    HeadTreeNode* leaf = grid_.LeafOf(grid_.RawToDataColumn(rawCol));
    return !leaf || pos.y() > cell.bottom() - leaf->Height;
}

void TGridMouseInput::trackTitleButton(QPoint pos)
{
    const bool over = pressedTitleCol_ >= 0 && overLeafTitle(pos, pressedTitleCol_);
    if (over == titlePressed_)
        return;
    titlePressed_ = over;
    grid_.InvalidateRowCells(0);
}

void TGridMouseInput::stopTracking()
{
    trackTitleButton(QPoint(-1, -1));
    pressedTitleCol_ = -1;
}

void TGridMouseInput::Cancel()
{
    StopAutoScroll();
    cancelled_ = true;
    stopTracking();
    rightTitleDrag_ = false;
    pressedCheckCell_ = {};
}

bool TGridMouseInput::Press(QMouseEvent& event)
{
    if (forwarding_)
        return false;
    cancelled_ = false;
    pressedCheckCell_ = {};
    pressPos_ = event.position().toPoint();
    const ui::GridCoord cell = grid_.mouseCoord(pressPos_);
    const int dataCol = grid_.RawToDataColumn(cell.col);
    TColumnEx* column =
        dataCol >= 0 && dataCol < grid_.Columns().Count() ? &grid_.Columns()[dataCol] : nullptr;
    if (!column || cell.row < 0)
        return false;
    int index = -1, sizingPos = 0, offset = 0;
    if (event.button() == Qt::LeftButton && grid_.sizingStateAt(pressPos_, index, sizingPos, offset))
        return false;
    if (cell.row < grid_.TitleOffset() && overLeafTitle(pressPos_, cell.col)) {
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
        if (event.button() == Qt::LeftButton && column->Title().TitleButton()) {
            pressedTitleCol_ = cell.col;
            trackTitleButton(pressPos_);
            return true;
        }
        return false;
    }
    if (event.button() == Qt::LeftButton && cell.row >= grid_.TitleOffset() && isCheckKind(*column))
        pressedCheckCell_ = cell;
    return false;
}

bool TGridMouseInput::Move(QMouseEvent& event)
{
    const QPoint pos = event.position().toPoint();
    if (grid_.gridState() == ui::GridState::Selecting && grid_.DataLink().active()) {
        dragPos_ = pos;
        const int top = grid_.rowAxis().fixedBoundary();
        const int bottom = std::min(grid_.viewport()->height(), grid_.rowAxis().gridBoundary());
        if (pos.y() < top || pos.y() >= bottom) {
            AutoScrollStep();
            return true; // the rows move here, the base grid keeps the column
        }
        StopAutoScroll();
        return false;
    }
    if (pressedTitleCol_ < 0)
        return false;
    trackTitleButton(pos);
    if (std::abs(pos.x() - pressPos_.x()) > kTitleDragDistance && (grid_.Options() & dgColumnResize)) {
        // From here on the base grid moves the column, from the press point.
        stopTracking();
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(pressPos_),
                          grid_.viewport()->mapToGlobal(pressPos_), Qt::LeftButton, Qt::LeftButton,
                          event.modifiers());
        forwarding_ = true;
        QApplication::sendEvent(grid_.viewport(), &press);
        forwarding_ = false;
        return false;
    }
    return true;
}

bool TGridMouseInput::Release(QMouseEvent& event)
{
    StopAutoScroll();
    const QPoint pos = event.position().toPoint();
    if (cancelled_) {
        cancelled_ = false;
        return true;
    }
    if (pressedTitleCol_ >= 0) {
        const int raw = pressedTitleCol_;
        const bool clicked = overLeafTitle(pos, raw);
        stopTracking();
        const int dataCol = grid_.RawToDataColumn(raw);
        if (clicked && (grid_.OptionsEx() & dghAutoSortMarking) && dataCol >= 0 &&
            dataCol < grid_.Columns().Count()) {
            const bool ctrl = event.modifiers() & Qt::ControlModifier;
            grid_.Columns()[dataCol].Title().CycleSortMarker(ctrl);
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
    if (event.button() == Qt::LeftButton && cell == pressedCheckCell_ && cell.row >= grid_.TitleOffset()) {
        pressedCheckCell_ = {};
        const int dataCol = grid_.RawToDataColumn(cell.col);
        TColumnEx* column =
            dataCol >= 0 && dataCol < grid_.Columns().Count() ? &grid_.Columns()[dataCol] : nullptr;
        if (column && isCheckKind(*column) && !grid_.ColumnDefValues().DblClickNextVal &&
            column->CanModifyCell(true))
            column->StepFieldValue((event.modifiers() & Qt::ShiftModifier) ? -1.0 : 1.0);
    }
    return false;
}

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
    if (isCheckKind(column) && grid_.ColumnDefValues().DblClickNextVal && column.CanModifyCell(true))
        column.StepFieldValue((event.modifiers() & Qt::ShiftModifier) ? -1.0 : 1.0);
    pressedCheckCell_ = {};
    return false;
}

} // namespace vendrok::grid

namespace vendrok::grid {

TGridMouseInput& TCustomDBGridEx::MouseInput()
{
    if (!mouseInput_)
        mouseInput_ = std::make_unique<TGridMouseInput>(*this);
    return *mouseInput_;
}

bool TCustomDBGridEx::sizingStateAt(QPoint pos, int& index, int& sizingPos, int& offset)
{
    return calcSizingState(pos, index, sizingPos, offset) != ui::GridState::Normal;
}

void TCustomDBGridEx::mouseMoveEvent(QMouseEvent* event)
{
    if (MouseInput().Move(*event))
        return;
    ui::CustomGrid::mouseMoveEvent(event);
}

void TCustomDBGridEx::mouseDoubleClickEvent(QMouseEvent* event)
{
    ui::CustomGrid::mouseDoubleClickEvent(event);
    MouseInput().DoubleClick(*event);
}

} // namespace vendrok::grid
