/*
 * Keeps a cell grid's counts, sizes, scroll position and current cell consistent with its scroll
 * bars and editor. Geometry questions build a fresh GridAxis from the members, so there is no
 * cached layout to refresh. Changes to counts or sizes end in sizeChanged(), which pulls the
 * scroll position and current cell back into range before the bars, editor and view follow. Scroll
 * bar input passes through vertScroll() or horzScroll() to setTopRow() or setLeftCol(), which do
 * the clamping. Cells are computed left to right and mirrored only where positions enter or leave.
 */
#include "platform/ui/grid_base/custom_grid.h"

#include "platform/ui/grid_base/inplace_edit.h"
#include "platform/ui/timer.h"

#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>

namespace vendrok::ui {

namespace {

// Both bars share this mapping, so for the horizontal one LineUp means one column back. A slider
// move has no case of its own and becomes ThumbTrack through the default.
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
    setAttribute(Qt::WA_InputMethodEnabled);
    viewport()->setMouseTracking(true);
    fixedColor_ = palette().color(QPalette::Button);
    gridLineColor_ = palette().color(QPalette::Mid);
    options_ = GridOption::FixedVertLine | GridOption::FixedHorzLine | GridOption::VertLine |
               GridOption::HorzLine | GridOption::RangeSelect;
    // Five columns and five rows with one of each fixed, so the current cell and the scroll
    // position start at 1, the first cell that is not fixed.
    colWidths_.assign(5, defaultColWidth_);
    tabStops_.assign(5, 1);
    rowCount_ = 5;
    fixedCols_ = 1;
    fixedRows_ = 1;
    current_ = {1, 1};
    leftCol_ = 1;
    topRow_ = 1;
    scrollTimer_ = createTimer();
    // The callback reads scrollEdges_ at each tick, so a change to it takes effect without
    // restarting the timer.
    scrollTimer_->setCallback([this] { timedScroll(scrollEdges_); });

    for (QScrollBar* bar : {verticalScrollBar(), horizontalScrollBar()})
        bar->setTracking(false);
    // The bars do not track on their own, so a dragged thumb reports its
    // moves here and the grid decides whether to follow.
    connect(verticalScrollBar(), &QAbstractSlider::sliderMoved, this,
            [this](int position) { vertScroll(GridScrollAction::ThumbTrack, position); });
    connect(horizontalScrollBar(), &QAbstractSlider::sliderMoved, this,
            [this](int position) { horzScroll(GridScrollAction::ThumbTrack, position); });
    connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this, &CustomGrid::onVertAction);
    connect(verticalScrollBar(), &QAbstractSlider::sliderReleased, this,
            [this] { vertScroll(GridScrollAction::ThumbPosition, verticalScrollBar()->sliderPosition()); });
    connect(horizontalScrollBar(), &QAbstractSlider::actionTriggered, this, &CustomGrid::onHorzAction);
    connect(horizontalScrollBar(), &QAbstractSlider::sliderReleased, this,
            [this] { horzScroll(GridScrollAction::ThumbPosition, horizontalScrollBar()->sliderPosition()); });
}

CustomGrid::~CustomGrid() = default;

// ---- sizes and counts ----

void CustomGrid::setColCount(int count)
{
    count = std::max(0, count);
    if (count == colCount())
        return;
    colWidths_.resize(static_cast<std::size_t>(count), defaultColWidth_);
    // Must be resized together with colWidths_, because tabStop() checks only against colCount()
    // before indexing. Added columns start as tab stops with the default width.
    tabStops_.resize(static_cast<std::size_t>(count), 1);
    // Lowered before sizeChanged(), which uses the fixed count as the lower bound of its clamps.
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
    // Heights of removed rows are forgotten: going from 10 rows to 5 and back gives row 7 the
    // default height again.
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
    // Overwrites widths set for single columns. There is no early return for an equal width, since
    // such columns may still need the reset.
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
    // Only rows that differ from the default have an entry; setRowHeight() erases the entry when a
    // row returns to the default height.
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
    // The editor goes away when editing is switched off and also when whole rows are selected,
    // even if Editing stays set.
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
    // The axis reads widths live through `this`, but the counts and the first column are copies.
    // It must not outlive the grid, and has to be built anew after a scroll or a change of counts.
    a.extent = [this](int i) { return colWidth(i); };
    a.count = colCount();
    a.fixedCount = fixedCols_;
    a.first = leftCol_;
    // One line width serves the whole axis: either option alone makes room for lines in the fixed
    // and the scrolling part alike.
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

bool CustomGrid::mirrored() const
{
    return layoutDirection() == Qt::RightToLeft;
}

QPoint CustomGrid::toLogical(QPoint pos) const
{
    // This maps pixels, hence the -1: in a viewport 100 wide, pixel 0 becomes 99 and pixel 10
    // becomes 89. The mapping is its own inverse.
    return mirrored() ? QPoint(viewport()->width() - 1 - pos.x(), pos.y()) : pos;
}

QRect CustomGrid::mirrorRect(const QRect& rect) const
{
    // A null rectangle means the cell has no place in the view and must stay null, not be moved to
    // the far side.
    if (!mirrored() || rect.isNull())
        return rect;
    // In a viewport 100 wide, a cell at x = 10 with width 20 moves to 100 - 10 - 20 = 70 and
    // covers pixels 70 to 89.
    return QRect(viewport()->width() - rect.left() - rect.width(), rect.top(), rect.width(), rect.height());
}

QTransform CustomGrid::mirrorTransform() const
{
    // The transform maps edges, not pixels, so it needs no -1: edges 10 and 30 become 90 and 70,
    // in agreement with mirrorRect().
    return mirrored() ? QTransform(-1, 0, 0, 1, viewport()->width(), 0) : QTransform();
}

QRect CustomGrid::cellRect(int col, int row) const
{
    return mirrorRect(logicalCellRect(col, row));
}

GridCoord CustomGrid::mouseCoord(QPoint pos) const
{
    return coordAt(toLogical(pos));
}

GridCoord CustomGrid::coordAt(QPoint logical) const
{
    return {colAxis().cellAt(logical.x()), rowAxis().cellAt(logical.y())};
}

QRect CustomGrid::logicalCellRect(int col, int row) const
{
    const GridAxis ca = colAxis();
    const GridAxis ra = rowAxis();
    const int x = ca.position(col);
    const int y = ra.position(row);
    // A negative position on either axis gives the null rectangle that mirrorRect() passes
    // through.
    if (x < 0 || y < 0)
        return {};
    return QRect(x, y, std::max(0, colWidth(col)), std::max(0, rowHeight(row)));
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
    // moveCurrent() asks this before it changes anything and stays on the old cell when the answer
    // is false.
    return true;
}

void CustomGrid::focusCell(int col, int row, bool)
{
    moveCurrent(col, row, true);
}

void CustomGrid::moveCurrent(int col, int row, bool show)
{
    // Fixed cells and cells outside the grid are refused here, whereas setCurrentCell() clamps its
    // target instead.
    if (col < fixedCols_ || col >= colCount() || row < fixedRows_ || row >= rowCount_)
        return;
    if (GridCoord{col, row} == current_) {
        // Choosing the current cell again still scrolls it back into view, but does not ask
        // selectCell().
        if (show)
            scrollIntoView(col, row);
        return;
    }
    if (!selectCell(col, row))
        return;
    const GridCoord old = current_;
    current_ = {col, row};
    // With RowSelect whole rows are repainted, the old one and the new one; otherwise just the two
    // cells.
    if (options_ & GridOption::RowSelect) {
        invalidateRow(old.row);
        invalidateRow(row);
    } else {
        invalidateCell(old.col, old.row);
        invalidateCell(col, row);
    }
    if (show)
        scrollIntoView(col, row);
    // Runs last, when both the current cell and the scroll position are settled.
    if (editorVisible() || (options_ & GridOption::AlwaysShowEditor))
        updateEditor();
}

void CustomGrid::setCurrentCell(int col, int row)
{
    // The target may be a fixed cell, and neither selectCell() nor scrolling is involved. The
    // inner max() keeps the upper bound at 0 in an empty grid, as std::clamp() needs bounds in
    // order.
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
    // With RowSelect the column does not matter, so the view does not move sideways.
    if (col >= fixedCols_ && !(options_ & GridOption::RowSelect)) {
        if (col < leftCol_)
            setLeftCol(col);
        else if (col > ca.lastFullyVisible() && ca.lastFullyVisible() >= leftCol_ - 1) {
            // Move leftCol on until the column fits (or is the first shown).
            int left = leftCol_;
            GridAxis probe = ca;
            // Tries one first column after another on a copy of the axis, so the grid scrolls once
            // at the end. With equal widths, if column 3 is the last to fit from 1, column 5 is
            // reached from 3. A column too wide to fit ends the loop at left == col.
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
            // No check beforehand whether the row already fits: the first probe then breaks with
            // `top` unchanged, and setTopRow() returns without repainting.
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
    // Callers may pass values beyond either end and rely on this clamp. The max() keeps its bounds
    // in order when maxFirst() falls below the fixed columns.
    col = std::clamp(col, fixedCols_, std::max(fixedCols_, colAxis().maxFirst()));
    if (col == leftCol_)
        return;
    leftCol_ = col;
    updateHorzScrollBar();
    if (editorOn())
        placeEditor();
    viewport()->update();
    topLeftChanged();
}

void CustomGrid::setTopRow(int row)
{
    row = std::clamp(row, fixedRows_, std::max(fixedRows_, rowAxis().maxFirst()));
    // Without a real move there is no repaint and no topLeftChanged().
    if (row == topRow_)
        return;
    topRow_ = row;
    updateVertScrollBar();
    if (editorOn())
        updateEditor();
    viewport()->update();
    topLeftChanged();
}

void CustomGrid::sizeChanged()
{
    leftCol_ = std::clamp(leftCol_, fixedCols_, std::max(fixedCols_, colAxis().maxFirst()));
    topRow_ = std::clamp(topRow_, fixedRows_, std::max(fixedRows_, rowAxis().maxFirst()));
    // The current cell is kept out of the fixed columns and rows, so raising the fixed count can
    // move it. selectCell() is not asked about that.
    current_.col = std::clamp(current_.col, fixedCols_, std::max(fixedCols_, colCount() - 1));
    current_.row = std::clamp(current_.row, fixedRows_, std::max(fixedRows_, rowCount_ - 1));
    updateHorzScrollBar();
    updateVertScrollBar();
    if (editorOn())
        placeEditor();
    viewport()->update();
}

void CustomGrid::updateHorzScrollBar()
{
    QScrollBar* bar = horizontalScrollBar();
    const GridAxis ca = colAxis();
    const int max = std::max(fixedCols_, ca.maxFirst());
    // setValue() can emit valueChanged, and sliderMoved while the thumb is held; unblocked, these
    // would start another scroll from inside this update.
    const QSignalBlocker block(bar);
    // The bar's value is the first visible column itself, so its positions go to setLeftCol()
    // without conversion.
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
    // At least 1, so that paging still moves when not even one row fits completely.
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
        // One past the last row on purpose: setTopRow() clamps it to the last possible first row.
        setTopRow(rowCount_);
        break;
    case GridScrollAction::ThumbTrack:
        // Without ThumbTracking the drag is ignored, and the grid moves once, on the ThumbPosition
        // sent when the thumb is released.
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
    // Qt emits actionTriggered once sliderPosition() has moved but before value() follows. Putting
    // the slider back to value(), which setTopRow() has updated, stops Qt from applying its own
    // step afterwards. A thumb being moved is left where it is.
    vertScroll(toGridAction(action), bar->sliderPosition());
    // The bar shows what the grid decided, not where the action would take it.
    if (!dragging)
        bar->setSliderPosition(bar->value());
}

void CustomGrid::horzScroll(GridScrollAction action, int position)
{
    // Up and down stand for lower and higher column numbers here, and a page is the count of
    // columns that fit completely.
    const int page = std::max(1, visibleColCount());
    switch (action) {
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
        // Past the last column, for setLeftCol() to clamp, as with the rows.
        setLeftCol(colCount());
        break;
    case GridScrollAction::ThumbTrack:
        if (options_ & GridOption::ThumbTracking)
            setLeftCol(position);
        break;
    case GridScrollAction::ThumbPosition:
        setLeftCol(position);
        break;
    }
}

void CustomGrid::onHorzAction(int action)
{
    QScrollBar* bar = horizontalScrollBar();
    const bool dragging = action == QAbstractSlider::SliderMove;
    // The order matters as in onVertAction(): the grid scrolls first, so that value() holds its
    // decision when the slider is set back.
    horzScroll(toGridAction(action), bar->sliderPosition());
    if (!dragging)
        bar->setSliderPosition(bar->value());
}

} // namespace vendrok::ui
