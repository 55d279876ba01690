/*
 * Paints what belongs to the grid as a whole rather than to one cell: the empty area past the
 * cells and the focus frame of a row-select grid. Both work in logical, left-to-right coordinates
 * and leave mirroring to the painter's transform.
 */
#include "grid/paint/fill_strips.h"

#include "grid/core/db_grid_ex.h"
#include "grid/paint/cell_edges.h"

#include <QPainter>

namespace vendrok::grid {

void PaintFillStrips(TCustomDBGridEx& grid, const QRect& update)
{
    QWidget* vp = grid.viewport();
    const int right = grid.colAxis().gridBoundary();
    const int bottom = grid.rowAxis().gridBoundary();
    const QColor color = ui::toQColor(grid.Color(), grid.palette());
    QPainter painter(vp);
    painter.setClipRect(update);
    painter.setTransform(grid.mirrorTransform());
    // The right strip stops at the last row's end and the bottom strip spans the full width, so
    // they do not overlap.
    if (right < vp->width())
        painter.fillRect(QRect(right, 0, vp->width() - right, std::min(bottom, vp->height())), color);
    if (bottom < vp->height())
        painter.fillRect(QRect(0, bottom, vp->width(), vp->height() - bottom), color);
}

void PaintRowSelectFocus(TCustomDBGridEx& grid)
{
    if (!(grid.Options() & dgRowSelect) || !grid.hasFocus() || grid.row() < grid.TitleOffset())
        return;
    QRect first = grid.logicalCellRect(grid.IndicatorOffset(), grid.row());
    if (first.isEmpty()) // scrolled out: the frame starts at the first column shown
        first = grid.logicalCellRect(grid.leftCol(), grid.row());
    // At least the first data column is used, even when no column fits completely.
    const int lastCol = grid.colAxis().lastFullyVisible();
    const QRect last = grid.logicalCellRect(std::max(lastCol, grid.IndicatorOffset()), grid.row());
    if (first.isEmpty() || last.isEmpty())
        return;
    QPainter painter(grid.viewport());
    painter.setTransform(grid.mirrorTransform());
    DrawFocusFrame(painter, QRect(first.topLeft(), last.bottomRight()));
}

} // namespace vendrok::grid
