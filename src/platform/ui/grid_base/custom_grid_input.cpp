/*
 * Turns keys, mouse and wheel events into changes of the current cell and of column and row sizes
 * and order. A key works out a target cell and hands it to moveCurrent. A mouse drag runs through
 * state_: the press chooses sizing, selecting or a pending column move, later moves shift the
 * overlay or the current cell, and the release applies sizes and order. Mouse points pass through
 * toLogical first, so a mirrored grid uses the same left-to-right arithmetic.
 */
#include "platform/ui/grid_base/custom_grid.h"

#include "platform/ui/grid_base/inplace_edit.h"
#include "platform/ui/timer.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>

namespace vendrok::ui {

namespace {
// Half the grab zone around a column or row edge (the zone is 7 pixels).
constexpr int kSizingGrab = 3;
constexpr int kScrollTimerMs = 60;
} // namespace

// ---- keyboard ----

void CustomGrid::keyPressEvent(QKeyEvent* event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    int c = current_.col;
    int r = current_.row;
    const int page = std::max(1, visibleRowCount());
    // Returns the start column when no visible one lies ahead, so the arrow keys stay put at the
    // ends. The start itself is not tested: with five columns, End starts from 5 and looks at 4
    // first.
    const auto nextVisible = [this](int from, int step) {
        for (int i = from + step; i >= fixedCols_ && i < colCount(); i += step)
            if (colWidth(i) > 0)
                return i;
        return from;
    };
    switch (event->key()) {
    case Qt::Key_Up:
        --r;
        break;
    case Qt::Key_Down:
        ++r;
        break;
    case Qt::Key_Left:
        c = nextVisible(c, -1);
        break;
    case Qt::Key_Right:
        c = nextVisible(c, 1);
        break;
    case Qt::Key_PageUp:
        r -= page;
        break;
    case Qt::Key_PageDown:
        r += page;
        break;
    case Qt::Key_Home:
        if (ctrl)
            r = fixedRows_;
        else
            c = nextVisible(fixedCols_ - 1, 1);
        break;
    case Qt::Key_End:
        if (ctrl)
            r = rowCount_ - 1;
        else
            c = nextVisible(colCount(), -1);
        break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (!(options_ & GridOption::Tabs)) {
            event->ignore();
            return;
        }
        {
            const int step = event->key() == Qt::Key_Backtab ? -1 : 1;
            // c keeps its value when no further stop is found; Tab does not wrap to another row.
            for (int i = c + step; i >= fixedCols_ && i < colCount(); i += step)
                if (tabStop(i) && colWidth(i) > 0) {
                    c = i;
                    break;
                }
        }
        break;
    case Qt::Key_F2:
        showEditor();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // An editing grid takes Enter to close its editor or to open it;
        // any other grid leaves it to its window (a default button).
        if (!(options_ & GridOption::Editing) || (options_ & GridOption::AlwaysShowEditor) ||
            (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            event->ignore();
            return;
        }
        if (editorVisible())
            hideEditor();
        else
            showEditor();
        return;
    case Qt::Key_Escape:
        if (editorVisible()) {
            hideEditor();
            setFocus();
            return;
        }
        event->ignore();
        return;
    default: {
        // A character typed on an editable cell starts its editing.
        const QString typed = event->text();
        // Shift is left out of the test, so Shift+A can start editing while Ctrl+C is ignored and
        // can act elsewhere.
        const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        if (plain && !typed.isEmpty() && typed.at(0).isPrint() && typeIntoEditor(event))
            return;
        event->ignore();
        return;
    }
    }
    // The arrow and page steps above run unchecked and are bounded here. The inner max keeps the
    // bounds of std::clamp in order: with a single, fixed row, rowCount_ - 1 is 0 and is raised to
    // 1.
    r = std::clamp(r, fixedRows_, std::max(fixedRows_, rowCount_ - 1));
    moveCurrent(c, r, true);
}

bool CustomGrid::event(QEvent* e)
{
    // Tab belongs to the grid when it moves between cells.
    if (e->type() == QEvent::KeyPress && (options_ & GridOption::Tabs)) {
        auto* key = static_cast<QKeyEvent*>(e);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            // QWidget::event would use Tab to move the focus between widgets before keyPressEvent
            // saw it.
            keyPressEvent(key);
            return true;
        }
    }
    return QAbstractScrollArea::event(e);
}

// ---- mouse ----

GridState CustomGrid::calcSizingState(QPoint pos, int& index, int& sizingPos, int& offset)
{
    const GridAxis ca = colAxis();
    const GridAxis ra = rowAxis();
    // Walks the cells in view, fixed ones first, summing their spans in pos, and reports the
    // nearest edge within the grab zone.
    const auto findEdge = [](const GridAxis& a, int pixel, int& outIndex, int& outPos) {
        int pos = 0;
        int best = -1;
        int bestDistance = kSizingGrab + 1;
        const auto test = [&](int i) {
            const int s = a.span(i);
            if (s <= 0)
                return;
            // The edge is the middle of the line after the cell: a cell at 0 with extent 64 and
            // line width 3 gives 65.
            const int edge = pos + std::max(0, a.extent(i)) + a.lineWidth / 2;
            pos += s;
            const int d = std::abs(pixel - edge);
            // On a tie the later cell wins: with edges at 100 and 104, a press at 102 sizes the
            // second cell.
            if (d < bestDistance || (d == bestDistance && best >= 0)) {
                best = i;
                bestDistance = d;
                outPos = edge;
            }
        };
        for (int i = 0; i < a.fixedCount && i < a.count && pos < a.clientExtent; ++i)
            test(i);
        for (int i = std::max(a.first, a.fixedCount); i < a.count && pos < a.clientExtent; ++i)
            test(i);
        outIndex = best;
        return best >= 0;
    };
    // Columns are tried first, so where both kinds of edge are near in the fixed corner, the
    // column is sized.
    if ((options_ & GridOption::ColSizing) && pos.y() < ra.fixedBoundary() &&
        findEdge(ca, pos.x(), index, sizingPos)) {
        // Added to later mouse positions so the edge keeps its distance from the pointer: edge 64
        // pressed at 62 gives 2, and a move to 80 puts the overlay at 82.
        offset = sizingPos - pos.x();
        return GridState::ColSizing;
    }
    if ((options_ & GridOption::RowSizing) && pos.x() < ca.fixedBoundary() &&
        findEdge(ra, pos.y(), index, sizingPos)) {
        offset = sizingPos - pos.y();
        return GridState::RowSizing;
    }
    return GridState::Normal;
}

void CustomGrid::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    if (focusPolicy() != Qt::NoFocus && !hasFocus() && !editorHasFocus())
        setFocus(Qt::MouseFocusReason);
    const QPoint pos = toLogical(event->position().toPoint());
    int index = -1;
    int sizingPos = 0;
    int offset = 0;
    const GridState sizing = calcSizingState(pos, index, sizingPos, offset);
    if (sizing != GridState::Normal) {
        hideEditor();
        state_ = sizing;
        sizingIndex_ = index;
        sizingOffset_ = offset;
        overlayPos_ = sizingPos;
        viewport()->update();
        return;
    }
    const GridCoord cell = coordAt(pos);
    if (cell.col < 0 || cell.row < 0)
        return;
    if ((options_ & GridOption::ColMoving) && cell.row < fixedRows_ && cell.col >= fixedCols_) {
        // state_ stays Normal here, so a click without enough travel ends in the release with
        // nothing moved.
        movePending_ = true;
        moveFrom_ = cell.col;
        moveTo_ = cell.col;
        pressPos_ = pos;
        return;
    }
    if (cell.col >= fixedCols_ && cell.row >= fixedRows_) {
        state_ = GridState::Selecting;
        moveCurrent(cell.col, cell.row, true);
    }
}

void CustomGrid::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = toLogical(event->position().toPoint());
    switch (state_) {
    case GridState::ColSizing: {
        // The overlay stops at the cell's own start, so dragging past it shows a size of zero.
        const int start = colAxis().position(sizingIndex_);
        overlayPos_ = std::max(start < 0 ? 0 : start, pos.x() + sizingOffset_);
        viewport()->update();
        return;
    }
    case GridState::RowSizing: {
        const int start = rowAxis().position(sizingIndex_);
        overlayPos_ = std::max(start < 0 ? 0 : start, pos.y() + sizingOffset_);
        viewport()->update();
        return;
    }
    case GridState::ColMoving: {
        const int target = colAxis().cellAt(pos.x());
        // Over the fixed columns the last target stands; past the last column the last fully
        // visible one is taken.
        if (target >= fixedCols_)
            moveTo_ = target;
        else if (pos.x() >= colAxis().gridBoundary())
            moveTo_ = std::max(fixedCols_, colAxis().lastFullyVisible());
        // The line marks where the column will land: before the target when moving left, after it
        // when moving right, since a move from 2 to 4 puts the column behind the old column 4.
        const int x = colAxis().position(moveTo_);
        if (x >= 0)
            overlayPos_ = moveTo_ <= moveFrom_ ? x : x + colWidth(moveTo_);
        viewport()->update();
        return;
    }
    case GridState::Selecting: {
        // The fixed cells count as beyond the top or left edge, so holding the mouse over them
        // scrolls back.
        Qt::Edges edges;
        if (pos.y() < rowAxis().fixedBoundary())
            edges |= Qt::TopEdge;
        else if (pos.y() >= viewport()->height())
            edges |= Qt::BottomEdge;
        if (pos.x() < colAxis().fixedBoundary())
            edges |= Qt::LeftEdge;
        else if (pos.x() >= viewport()->width())
            edges |= Qt::RightEdge;
        if (edges) {
            startTimedScroll(edges);
            return;
        }
        stopTimedScroll();
        const GridCoord cell = coordAt(pos);
        if (cell.col >= fixedCols_ && cell.row >= fixedRows_)
            moveCurrent(cell.col, cell.row, true);
        return;
    }
    default:
        break;
    }
    if (movePending_ && (pos - pressPos_).manhattanLength() >= QApplication::startDragDistance()) {
        movePending_ = false;
        hideEditor();
        state_ = GridState::ColMoving;
        // Handles the same event again as ColMoving, so the overlay appears at once; the state is
        // set first, which stops the recursion at one level.
        mouseMoveEvent(event);
        return;
    }
    if (!(event->buttons() & Qt::LeftButton)) {
        int index = -1, sizingPos = 0, offset = 0;
        const GridState s = calcSizingState(pos, index, sizingPos, offset);
        viewport()->setCursor(s == GridState::ColSizing   ? Qt::SplitHCursor
                              : s == GridState::RowSizing ? Qt::SplitVCursor
                                                          : Qt::ArrowCursor);
    }
}

void CustomGrid::mouseReleaseEvent(QMouseEvent* event)
{
    const GridState state = state_;
    // The drag state is cleared before anything is applied, so the callbacks below run with
    // gridState() already Normal.
    state_ = GridState::Normal;
    movePending_ = false;
    stopTimedScroll();
    const int overlay = overlayPos_;
    overlayPos_ = -1;
    switch (state) {
    case GridState::ColSizing: {
        const int start = colAxis().position(sizingIndex_);
        if (start >= 0) {
            // Takes off the half line that the overlay includes: overlay 165, start 100 and line
            // width 3 give 165 - 100 - 1 = 64.
            setColWidth(sizingIndex_, std::max(0, overlay - start - gridLineWidth_ / 2));
            colWidthsChanged();
        }
        break;
    }
    case GridState::RowSizing: {
        const int start = rowAxis().position(sizingIndex_);
        if (start >= 0) {
            setRowHeight(sizingIndex_, std::max(0, overlay - start - gridLineWidth_ / 2));
            rowHeightsChanged();
        }
        break;
    }
    case GridState::ColMoving:
        if (moveTo_ != moveFrom_ && moveTo_ >= fixedCols_) {
            moveColumnData(moveFrom_, moveTo_);
            columnMoved(moveFrom_, moveTo_);
        }
        break;
    default:
        QAbstractScrollArea::mouseReleaseEvent(event);
        break;
    }
    viewport()->update();
    // Sizing and moving hid the editor; here it comes back.
    if (options_ & GridOption::AlwaysShowEditor)
        showEditor();
}

void CustomGrid::cancelMouseMode()
{
    if (state_ == GridState::Normal && !movePending_)
        return;
    // Sizes and order change only on release, so dropping the state is enough; a selecting drag
    // leaves the current cell where it got to.
    state_ = GridState::Normal;
    movePending_ = false;
    overlayPos_ = -1;
    stopTimedScroll();
    viewport()->update();
}

void CustomGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends this event in place of the second press, so a quick second click would otherwise
    // start no drag and select nothing.
    mousePressEvent(event);
}

void CustomGrid::startTimedScroll(Qt::Edges edges)
{
    scrollEdges_ = edges;
    if (!scrollTimer_->isActive())
        scrollTimer_->start(kScrollTimerMs);
}

void CustomGrid::stopTimedScroll()
{
    scrollTimer_->stop();
    scrollEdges_ = {};
}

void CustomGrid::timedScroll(Qt::Edges direction)
{
    int c = current_.col;
    int r = current_.row;
    // Starts from the current cell or the edge of the view, whichever is further out, so a tick
    // steps past the view: with topRow_ 10 and row 12 current, the target is 9.
    if (direction & Qt::TopEdge)
        r = std::max(fixedRows_, std::min(r, topRow_) - 1);
    if (direction & Qt::BottomEdge)
        r = std::min(rowCount_ - 1, std::max(r, rowAxis().lastFullyVisible()) + 1);
    if (direction & Qt::LeftEdge)
        c = std::max(fixedCols_, std::min(c, leftCol_) - 1);
    if (direction & Qt::RightEdge)
        c = std::min(colCount() - 1, std::max(c, colAxis().lastFullyVisible()) + 1);
    moveCurrent(c, r, true);
}

void CustomGrid::moveColumnData(int from, int to)
{
    const auto move = [from, to](auto& v) {
        // The index to counts in the finished order: with A B C D, moving 1 to 3 leaves A C D, and
        // inserting at 3 gives A C D B.
        auto value = v[static_cast<std::size_t>(from)];
        v.erase(v.begin() + from);
        v.insert(v.begin() + to, value);
    };
    move(colWidths_);
    move(tabStops_);
    if (current_.col == from)
        current_.col = to;
}

void CustomGrid::columnMoved(int, int) {}

void CustomGrid::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    sizeChanged();
}

bool CustomGrid::viewportEvent(QEvent* event)
{
    // The scroll area would scroll the viewport on wheel events by itself;
    // turn them into the grid's own line steps instead.
    if (event->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        // Only the sign counts: one line step per event whatever its angle. A purely sideways
        // wheel gives 0 and is consumed without scrolling.
        const int delta = wheel->angleDelta().y();
        if (delta != 0)
            vertScroll(delta > 0 ? GridScrollAction::LineUp : GridScrollAction::LineDown, 0);
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

} // namespace vendrok::ui
