#include "platform/ui/grid_base/custom_grid.h"

#include "platform/ui/grid_base/inplace_edit.h"
#include "platform/ui/timer.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>

namespace vendrok::ui {

namespace {

constexpr int kScrollTimerMs = 60;
// Half the grab zone around a column or row edge (the zone is 7 pixels).
constexpr int kSizingGrab = 3;

GridScrollAction toGridAction(int action)
{
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
        return GridScrollAction::LineUp;
    case QAbstractSlider::SliderSingleStepAdd:
        return GridScrollAction::LineDown;
    case QAbstractSlider::SliderPageStepSub:
        return GridScrollAction::PageUp;
    case QAbstractSlider::SliderPageStepAdd:
        return GridScrollAction::PageDown;
    case QAbstractSlider::SliderToMinimum:
        return GridScrollAction::Top;
    case QAbstractSlider::SliderToMaximum:
        return GridScrollAction::Bottom;
    default:
        return GridScrollAction::ThumbTrack;
    }
}

} // namespace

CustomGrid::CustomGrid(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    fixedColor_ = palette().color(QPalette::Button);
    gridLineColor_ = palette().color(QPalette::Mid);
    options_ = GridOption::FixedVertLine | GridOption::FixedHorzLine | GridOption::VertLine |
               GridOption::HorzLine | GridOption::RangeSelect;
    colWidths_.assign(5, defaultColWidth_);
    tabStops_.assign(5, 1);
    rowCount_ = 5;
    fixedCols_ = 1;
    fixedRows_ = 1;
    current_ = {1, 1};
    leftCol_ = 1;
    topRow_ = 1;
    scrollTimer_ = createTimer();
    scrollTimer_->setCallback([this] { timedScroll(scrollEdges_); });

    for (QScrollBar* bar : {verticalScrollBar(), horizontalScrollBar()})
        bar->setTracking(false);
    connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this, &CustomGrid::onVertAction);
    connect(verticalScrollBar(), &QAbstractSlider::sliderReleased, this,
            [this] { vertScroll(GridScrollAction::ThumbPosition, verticalScrollBar()->sliderPosition()); });
    connect(horizontalScrollBar(), &QAbstractSlider::actionTriggered, this, &CustomGrid::onHorzAction);
    connect(horizontalScrollBar(), &QAbstractSlider::sliderReleased, this,
            [this] { setLeftCol(horizontalScrollBar()->sliderPosition()); });
}

CustomGrid::~CustomGrid() = default;

// ---- sizes and counts ----

void CustomGrid::setColCount(int count)
{
    count = std::max(0, count);
    if (count == colCount())
        return;
    colWidths_.resize(static_cast<std::size_t>(count), defaultColWidth_);
    tabStops_.resize(static_cast<std::size_t>(count), 1);
    if (fixedCols_ > count)
        fixedCols_ = count;
    sizeChanged();
}

void CustomGrid::setRowCount(int count)
{
    count = std::max(0, count);
    if (count == rowCount_)
        return;
    rowCount_ = count;
    std::erase_if(rowHeights_, [count](const auto& entry) { return entry.first >= count; });
    if (fixedRows_ > count)
        fixedRows_ = count;
    sizeChanged();
}

void CustomGrid::setFixedCols(int count)
{
    count = std::clamp(count, 0, colCount());
    if (count == fixedCols_)
        return;
    fixedCols_ = count;
    sizeChanged();
}

void CustomGrid::setFixedRows(int count)
{
    count = std::clamp(count, 0, rowCount_);
    if (count == fixedRows_)
        return;
    fixedRows_ = count;
    sizeChanged();
}

void CustomGrid::setDefaultColWidth(int width)
{
    defaultColWidth_ = width;
    std::fill(colWidths_.begin(), colWidths_.end(), width);
    sizeChanged();
}

void CustomGrid::setDefaultRowHeight(int height)
{
    defaultRowHeight_ = height;
    rowHeights_.clear();
    sizeChanged();
}

int CustomGrid::colWidth(int col) const
{
    return col >= 0 && col < colCount() ? colWidths_[static_cast<std::size_t>(col)] : defaultColWidth_;
}

void CustomGrid::setColWidth(int col, int width)
{
    if (col < 0 || col >= colCount() || colWidths_[static_cast<std::size_t>(col)] == width)
        return;
    colWidths_[static_cast<std::size_t>(col)] = width;
    sizeChanged();
}

int CustomGrid::rowHeight(int row) const
{
    const auto it = rowHeights_.find(row);
    return it == rowHeights_.end() ? defaultRowHeight_ : it->second;
}

void CustomGrid::setRowHeight(int row, int height)
{
    if (row < 0 || row >= rowCount_ || rowHeight(row) == height)
        return;
    if (height == defaultRowHeight_)
        rowHeights_.erase(row);
    else
        rowHeights_[row] = height;
    sizeChanged();
}

void CustomGrid::resetRowHeights()
{
    if (rowHeights_.empty())
        return;
    rowHeights_.clear();
    sizeChanged();
}

void CustomGrid::setGridLineWidth(int width)
{
    width = std::max(0, width);
    if (width == gridLineWidth_)
        return;
    gridLineWidth_ = width;
    sizeChanged();
}

bool CustomGrid::tabStop(int col) const
{
    return col >= 0 && col < colCount() && tabStops_[static_cast<std::size_t>(col)] != 0;
}

void CustomGrid::setTabStop(int col, bool stop)
{
    if (col >= 0 && col < colCount())
        tabStops_[static_cast<std::size_t>(col)] = stop ? 1 : 0;
}

void CustomGrid::setGridOptions(GridOptions options)
{
    if (options == options_)
        return;
    options_ = options;
    if (!(options_ & GridOption::Editing) || (options_ & GridOption::RowSelect))
        hideEditor();
    sizeChanged();
}

void CustomGrid::setFixedColor(QColor color)
{
    fixedColor_ = color;
    viewport()->update();
}

// ---- geometry ----

GridAxis CustomGrid::colAxis() const
{
    GridAxis a;
    a.extent = [this](int i) { return colWidth(i); };
    a.count = colCount();
    a.fixedCount = fixedCols_;
    a.first = leftCol_;
    a.lineWidth = (options_ & (GridOption::VertLine | GridOption::FixedVertLine)) ? gridLineWidth_ : 0;
    a.clientExtent = viewport()->width();
    return a;
}

GridAxis CustomGrid::rowAxis() const
{
    GridAxis a;
    a.extent = [this](int i) { return rowHeight(i); };
    a.count = rowCount_;
    a.fixedCount = fixedRows_;
    a.first = topRow_;
    a.lineWidth = (options_ & (GridOption::HorzLine | GridOption::FixedHorzLine)) ? gridLineWidth_ : 0;
    a.clientExtent = viewport()->height();
    return a;
}

QRect CustomGrid::cellRect(int col, int row) const
{
    const GridAxis ca = colAxis();
    const GridAxis ra = rowAxis();
    const int x = ca.position(col);
    const int y = ra.position(row);
    if (x < 0 || y < 0)
        return {};
    return QRect(x, y, std::max(0, colWidth(col)), std::max(0, rowHeight(row)));
}

GridCoord CustomGrid::mouseCoord(QPoint pos) const
{
    return {colAxis().cellAt(pos.x()), rowAxis().cellAt(pos.y())};
}

int CustomGrid::visibleRowCount() const
{
    return rowAxis().fullyVisibleCount();
}

int CustomGrid::visibleColCount() const
{
    return colAxis().fullyVisibleCount();
}

// ---- current cell and scrolling ----

bool CustomGrid::selectCell(int, int)
{
    return true;
}

void CustomGrid::focusCell(int col, int row, bool)
{
    moveCurrent(col, row, true);
}

void CustomGrid::moveCurrent(int col, int row, bool show)
{
    if (col < fixedCols_ || col >= colCount() || row < fixedRows_ || row >= rowCount_)
        return;
    if (GridCoord{col, row} == current_) {
        if (show)
            scrollIntoView(col, row);
        return;
    }
    if (!selectCell(col, row))
        return;
    const GridCoord old = current_;
    current_ = {col, row};
    if (options_ & GridOption::RowSelect) {
        invalidateRow(old.row);
        invalidateRow(row);
    } else {
        invalidateCell(old.col, old.row);
        invalidateCell(col, row);
    }
    if (show)
        scrollIntoView(col, row);
    if (editorVisible() || (options_ & GridOption::AlwaysShowEditor))
        updateEditor();
}

void CustomGrid::setCurrentCell(int col, int row)
{
    col = std::clamp(col, 0, std::max(0, colCount() - 1));
    row = std::clamp(row, 0, std::max(0, rowCount_ - 1));
    if (GridCoord{col, row} == current_)
        return;
    invalidateRow(current_.row);
    current_ = {col, row};
    invalidateRow(row);
    if (editorVisible())
        updateEditor();
}

void CustomGrid::scrollIntoView(int col, int row)
{
    const GridAxis ca = colAxis();
    if (col >= fixedCols_ && !(options_ & GridOption::RowSelect)) {
        if (col < leftCol_)
            setLeftCol(col);
        else if (col > ca.lastFullyVisible() && ca.lastFullyVisible() >= leftCol_ - 1) {
            // Move leftCol on until the column fits (or is the first shown).
            int left = leftCol_;
            GridAxis probe = ca;
            while (left < col) {
                probe.first = left;
                if (probe.lastFullyVisible() >= col)
                    break;
                ++left;
            }
            setLeftCol(left);
        }
    }
    if (row >= fixedRows_) {
        if (row < topRow_)
            setTopRow(row);
        else {
            GridAxis probe = rowAxis();
            int top = topRow_;
            while (top < row) {
                probe.first = top;
                if (probe.lastFullyVisible() >= row)
                    break;
                ++top;
            }
            setTopRow(top);
        }
    }
}

void CustomGrid::setLeftCol(int col)
{
    col = std::clamp(col, fixedCols_, std::max(fixedCols_, colAxis().maxFirst()));
    if (col == leftCol_)
        return;
    leftCol_ = col;
    updateHorzScrollBar();
    if (editorVisible())
        updateEditor();
    viewport()->update();
    topLeftChanged();
}

void CustomGrid::setTopRow(int row)
{
    row = std::clamp(row, fixedRows_, std::max(fixedRows_, rowAxis().maxFirst()));
    if (row == topRow_)
        return;
    topRow_ = row;
    updateVertScrollBar();
    if (editorVisible())
        updateEditor();
    viewport()->update();
    topLeftChanged();
}

void CustomGrid::sizeChanged()
{
    leftCol_ = std::clamp(leftCol_, fixedCols_, std::max(fixedCols_, colAxis().maxFirst()));
    topRow_ = std::clamp(topRow_, fixedRows_, std::max(fixedRows_, rowAxis().maxFirst()));
    current_.col = std::clamp(current_.col, fixedCols_, std::max(fixedCols_, colCount() - 1));
    current_.row = std::clamp(current_.row, fixedRows_, std::max(fixedRows_, rowCount_ - 1));
    updateHorzScrollBar();
    updateVertScrollBar();
    if (editorVisible())
        updateEditor();
    viewport()->update();
}

void CustomGrid::updateHorzScrollBar()
{
    QScrollBar* bar = horizontalScrollBar();
    const GridAxis ca = colAxis();
    const int max = std::max(fixedCols_, ca.maxFirst());
    const QSignalBlocker block(bar);
    bar->setRange(fixedCols_, max);
    bar->setPageStep(std::max(1, ca.fullyVisibleCount()));
    bar->setValue(leftCol_);
}

void CustomGrid::updateVertScrollBar()
{
    QScrollBar* bar = verticalScrollBar();
    const GridAxis ra = rowAxis();
    const QSignalBlocker block(bar);
    bar->setRange(fixedRows_, std::max(fixedRows_, ra.maxFirst()));
    bar->setPageStep(std::max(1, ra.fullyVisibleCount()));
    bar->setValue(topRow_);
}

void CustomGrid::vertScroll(GridScrollAction action, int position)
{
    const int page = std::max(1, visibleRowCount());
    switch (action) {
    case GridScrollAction::LineUp:
        setTopRow(topRow_ - 1);
        break;
    case GridScrollAction::LineDown:
        setTopRow(topRow_ + 1);
        break;
    case GridScrollAction::PageUp:
        setTopRow(topRow_ - page);
        break;
    case GridScrollAction::PageDown:
        setTopRow(topRow_ + page);
        break;
    case GridScrollAction::Top:
        setTopRow(fixedRows_);
        break;
    case GridScrollAction::Bottom:
        setTopRow(rowCount_);
        break;
    case GridScrollAction::ThumbTrack:
        if (options_ & GridOption::ThumbTracking)
            setTopRow(position);
        break;
    case GridScrollAction::ThumbPosition:
        setTopRow(position);
        break;
    }
}

void CustomGrid::onVertAction(int action)
{
    QScrollBar* bar = verticalScrollBar();
    const bool dragging = action == QAbstractSlider::SliderMove;
    vertScroll(toGridAction(action), bar->sliderPosition());
    // The bar shows what the grid decided, not where the action would take it.
    if (!dragging)
        bar->setSliderPosition(bar->value());
}

void CustomGrid::onHorzAction(int action)
{
    QScrollBar* bar = horizontalScrollBar();
    const int page = std::max(1, visibleColCount());
    switch (toGridAction(action)) {
    case GridScrollAction::LineUp:
        setLeftCol(leftCol_ - 1);
        break;
    case GridScrollAction::LineDown:
        setLeftCol(leftCol_ + 1);
        break;
    case GridScrollAction::PageUp:
        setLeftCol(leftCol_ - page);
        break;
    case GridScrollAction::PageDown:
        setLeftCol(leftCol_ + page);
        break;
    case GridScrollAction::Top:
        setLeftCol(fixedCols_);
        break;
    case GridScrollAction::Bottom:
        setLeftCol(colCount());
        break;
    default:
        if (options_ & GridOption::ThumbTracking)
            setLeftCol(bar->sliderPosition());
        return;
    }
    bar->setSliderPosition(bar->value());
}

// ---- painting ----

void CustomGrid::drawCell(QPainter& painter, int, int, const QRect& rect, GridDrawState state)
{
    painter.fillRect(rect,
                     (state & GridDrawStateFlag::Fixed) ? fixedColor_ : palette().color(QPalette::Base));
}

void CustomGrid::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    const GridAxis ca = colAxis();
    const GridAxis ra = rowAxis();
    struct Span {
        int index, start, extent;
    };
    const auto spans = [](const GridAxis& a) {
        std::vector<Span> out;
        int pos = 0;
        const auto take = [&](int i) {
            const int s = a.span(i);
            if (s > 0) {
                out.push_back({i, pos, std::max(0, a.extent(i))});
                pos += s;
            }
        };
        for (int i = 0; i < a.fixedCount && i < a.count && pos < a.clientExtent; ++i)
            take(i);
        for (int i = std::max(a.first, a.fixedCount); i < a.count && pos < a.clientExtent; ++i)
            take(i);
        return out;
    };
    const std::vector<Span> cols = spans(ca);
    const std::vector<Span> rows = spans(ra);
    const bool focused = hasFocus() || (editor_ && editor_->hasFocus());
    for (const Span& r : rows) {
        const bool fixedRow = r.index < fixedRows_;
        for (const Span& c : cols) {
            const bool fixed = fixedRow || c.index < fixedCols_;
            GridDrawState state;
            if (fixed)
                state |= GridDrawStateFlag::Fixed;
            else if (r.index == current_.row &&
                     (c.index == current_.col || (options_ & GridOption::RowSelect))) {
                state |= GridDrawStateFlag::Selected;
                if (focused)
                    state |= GridDrawStateFlag::Focused;
            }
            const QRect rect(c.start, r.start, c.extent, r.extent);
            painter.save();
            drawCell(painter, c.index, r.index, rect, state);
            painter.restore();
            if (ca.lineWidth > 0 && (options_ & (fixed ? GridOption::FixedVertLine : GridOption::VertLine)))
                painter.fillRect(QRect(c.start + c.extent, r.start, ca.lineWidth, r.extent + ra.lineWidth),
                                 gridLineColor_);
            if (ra.lineWidth > 0 && (options_ & (fixed ? GridOption::FixedHorzLine : GridOption::HorzLine)))
                painter.fillRect(QRect(c.start, r.start + r.extent, c.extent + ca.lineWidth, ra.lineWidth),
                                 gridLineColor_);
        }
    }
    drawOverlay(painter);
}

void CustomGrid::drawOverlay(QPainter& painter)
{
    if (overlayPos_ < 0)
        return;
    QPen pen(palette().color(QPalette::WindowText), 1, Qt::DotLine);
    if (state_ == GridState::ColMoving)
        pen = QPen(palette().color(QPalette::Highlight), 3, Qt::SolidLine);
    painter.setPen(pen);
    if (state_ == GridState::RowSizing)
        painter.drawLine(0, overlayPos_, viewport()->width(), overlayPos_);
    else
        painter.drawLine(overlayPos_, 0, overlayPos_, viewport()->height());
}

void CustomGrid::invalidateCell(int col, int row)
{
    const QRect r = cellRect(col, row);
    if (!r.isEmpty())
        viewport()->update(r.adjusted(0, 0, gridLineWidth_, gridLineWidth_));
}

void CustomGrid::invalidateRow(int row)
{
    const int y = rowAxis().position(row);
    if (y >= 0)
        viewport()->update(QRect(0, y, viewport()->width(), rowHeight(row) + gridLineWidth_));
}

void CustomGrid::invalidateCol(int col)
{
    const int x = colAxis().position(col);
    if (x >= 0)
        viewport()->update(QRect(x, 0, colWidth(col) + gridLineWidth_, viewport()->height()));
}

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
        const int delta = wheel->angleDelta().y();
        if (delta != 0)
            vertScroll(delta > 0 ? GridScrollAction::LineUp : GridScrollAction::LineDown, 0);
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

// ---- keyboard ----

void CustomGrid::keyPressEvent(QKeyEvent* event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    int c = current_.col;
    int r = current_.row;
    const int page = std::max(1, visibleRowCount());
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
    case Qt::Key_Escape:
        if (editorVisible()) {
            hideEditor();
            setFocus();
            return;
        }
        event->ignore();
        return;
    default:
        event->ignore();
        return;
    }
    r = std::clamp(r, fixedRows_, std::max(fixedRows_, rowCount_ - 1));
    moveCurrent(c, r, true);
}

bool CustomGrid::event(QEvent* e)
{
    // Tab belongs to the grid when it moves between cells.
    if (e->type() == QEvent::KeyPress && (options_ & GridOption::Tabs)) {
        auto* key = static_cast<QKeyEvent*>(e);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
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
    const auto findEdge = [](const GridAxis& a, int pixel, int& outIndex, int& outPos) {
        int pos = 0;
        int best = -1;
        int bestDistance = kSizingGrab + 1;
        const auto test = [&](int i) {
            const int s = a.span(i);
            if (s <= 0)
                return;
            const int edge = pos + std::max(0, a.extent(i)) + a.lineWidth / 2;
            pos += s;
            const int d = std::abs(pixel - edge);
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
    if ((options_ & GridOption::ColSizing) && pos.y() < ra.fixedBoundary() &&
        findEdge(ca, pos.x(), index, sizingPos)) {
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
    if (focusPolicy() != Qt::NoFocus && !hasFocus() && !(editor_ && editor_->hasFocus()))
        setFocus(Qt::MouseFocusReason);
    const QPoint pos = event->position().toPoint();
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
    const GridCoord cell = mouseCoord(pos);
    if (cell.col < 0 || cell.row < 0)
        return;
    if ((options_ & GridOption::ColMoving) && cell.row < fixedRows_ && cell.col >= fixedCols_) {
        movePending_ = true;
        moveFrom_ = cell.col;
        moveTo_ = cell.col;
        pressPos_ = pos;
        return;
    }
    if (cell.col >= fixedCols_ && cell.row >= fixedRows_) {
        state_ = GridState::Selecting;
        moveCurrent(cell.col, cell.row, true);
        cellClicked(cell);
    }
}

void CustomGrid::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    switch (state_) {
    case GridState::ColSizing: {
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
        if (target >= fixedCols_)
            moveTo_ = target;
        else if (pos.x() >= colAxis().gridBoundary())
            moveTo_ = std::max(fixedCols_, colAxis().lastFullyVisible());
        const int x = colAxis().position(moveTo_);
        if (x >= 0)
            overlayPos_ = moveTo_ <= moveFrom_ ? x : x + colWidth(moveTo_);
        viewport()->update();
        return;
    }
    case GridState::Selecting: {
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
        const GridCoord cell = mouseCoord(pos);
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
    state_ = GridState::Normal;
    movePending_ = false;
    stopTimedScroll();
    const int overlay = overlayPos_;
    overlayPos_ = -1;
    switch (state) {
    case GridState::ColSizing: {
        const int start = colAxis().position(sizingIndex_);
        if (start >= 0) {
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
    if (options_ & GridOption::AlwaysShowEditor)
        showEditor();
}

void CustomGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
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

// ---- in-place editor ----

InplaceEdit* CustomGrid::createEditor()
{
    return new InplaceEdit(this);
}

bool CustomGrid::canEditShow() const
{
    return (options_ & GridOption::Editing) && !(options_ & GridOption::RowSelect) &&
           current_.col >= fixedCols_ && current_.row >= fixedRows_ && current_.col < colCount() &&
           current_.row < rowCount_;
}

bool CustomGrid::editorVisible() const
{
    return editor_ && editor_->isVisible();
}

void CustomGrid::showEditor()
{
    if (!canEditShow()) {
        hideEditor();
        return;
    }
    if (!editor_)
        editor_ = createEditor();
    updateEditor();
    const QRect r = cellRect(current_.col, current_.row);
    if (r.isEmpty()) {
        hideEditor();
        return;
    }
    editor_->show();
    if (hasFocus())
        editor_->setFocus();
}

void CustomGrid::hideEditor()
{
    if (!editorVisible())
        return;
    const bool hadFocus = editor_->hasFocus();
    editor_->hide();
    if (hadFocus)
        setFocus();
}

void CustomGrid::updateEditor()
{
    if (!editor_)
        return;
    const QRect r = cellRect(current_.col, current_.row);
    if (r.isEmpty()) {
        editor_->hide();
        return;
    }
    editor_->setGeometry(r);
    editor_->updateContents();
}

QString CustomGrid::getEditText(int, int) const
{
    return {};
}

void CustomGrid::setEditText(int, int, const QString&) {}

QString CustomGrid::getEditMask(int, int) const
{
    return {};
}

bool CustomGrid::canEditAcceptKey(QChar key) const
{
    return key.isPrint();
}

} // namespace vendrok::ui
