/*
 * Paints the grid's viewport and queues repaints of parts of it. paintEvent lays out the visible
 * columns and rows once, then for each pair hands the cell to drawCell and draws the lines after
 * it; drawOverlay comes last, on top of the cells. The invalidate methods paint nothing
 * themselves: they pass a rectangle to the viewport's update, which leads to a later paintEvent.
 */
#include "platform/ui/grid_base/custom_grid.h"

#include "platform/ui/grid_base/inplace_edit.h"

#include <QPainter>

namespace vendrok::ui {

// ---- painting ----

void CustomGrid::drawCell(QPainter& painter, int, int, const QRect& rect, GridDrawState state)
{
    // Only the Fixed flag counts here; Selected and Focused do not change the fill.
    painter.fillRect(rect,
                     (state & GridDrawStateFlag::Fixed) ? fixedColor_ : palette().color(QPalette::Base));
}

void CustomGrid::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.setTransform(mirrorTransform());
    const GridAxis ca = colAxis();
    const GridAxis ra = rowAxis();
    struct Span {
        int index, start, extent;
    };
    // Lays out one axis until the client extent is filled. With one fixed cell, first 5, extents
    // of 50 and a line width of 1, cell 0 starts at 0, cell 5 at 51 and cell 6 at 102.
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
        // Taking the larger index keeps a fixed cell from being listed twice when first is below
        // fixedCount.
        for (int i = std::max(a.first, a.fixedCount); i < a.count && pos < a.clientExtent; ++i)
            take(i);
        return out;
    };
    const std::vector<Span> cols = spans(ca);
    const std::vector<Span> rows = spans(ra);
    const bool focused = hasFocus() || editorHasFocus();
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
            // Keeps a pen, clip or transform set in drawCell from reaching the lines and the next
            // cell.
            painter.save();
            drawCell(painter, c.index, r.index, rect, state);
            painter.restore();
            // Both lines run on over the width of the line they cross, so the corner has no gap;
            // the horizontal one is painted second and takes it.
            if (ca.lineWidth > 0 && (options_ & (fixed ? GridOption::FixedVertLine : GridOption::VertLine)))
                painter.fillRect(QRect(c.start + c.extent, r.start, ca.lineWidth, r.extent + ra.lineWidth),
                                 cellLineColor(c.index, r.index, true, fixed));
            if (ra.lineWidth > 0 && (options_ & (fixed ? GridOption::FixedHorzLine : GridOption::HorzLine)))
                painter.fillRect(QRect(c.start, r.start + r.extent, c.extent + ca.lineWidth, ra.lineWidth),
                                 cellLineColor(c.index, r.index, false, fixed));
        }
    }
    drawOverlay(painter);
}

void CustomGrid::drawOverlay(QPainter& painter)
{
    if (overlayPos_ < 0 || (state_ == GridState::ColSizing && !drawsColSizingLine()))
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
    // The lines lie outside the cell's extent, so the rectangle grows to take them in.
    if (!r.isEmpty())
        viewport()->update(r.adjusted(0, 0, gridLineWidth_, gridLineWidth_));
}

void CustomGrid::invalidateRow(int row)
{
    // The strip covers the full width, so it needs no mirroring, unlike the one in invalidateCol.
    const int y = rowAxis().position(row);
    if (y >= 0)
        viewport()->update(QRect(0, y, viewport()->width(), rowHeight(row) + gridLineWidth_));
}

void CustomGrid::invalidateCol(int col)
{
    const int x = colAxis().position(col);
    if (x >= 0)
        viewport()->update(mirrorRect(QRect(x, 0, colWidth(col) + gridLineWidth_, viewport()->height())));
}

} // namespace vendrok::ui
