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
    if (right < vp->width())
        painter.fillRect(QRect(right, 0, vp->width() - right, std::min(bottom, vp->height())), color);
    if (bottom < vp->height())
        painter.fillRect(QRect(0, bottom, vp->width(), vp->height() - bottom), color);
}

void PaintRowSelectFocus(TCustomDBGridEx& grid)
{
    if (!(grid.Options() & dgRowSelect) || !grid.hasFocus() || grid.row() < grid.TitleOffset())
        return;
    QRect first = grid.CellRect(grid.IndicatorOffset(), grid.row());
    if (first.isEmpty()) // scrolled out: the frame starts at the first column shown
        first = grid.CellRect(grid.leftCol(), grid.row());
    const int lastCol = grid.colAxis().lastFullyVisible();
    const QRect last = grid.CellRect(std::max(lastCol, grid.IndicatorOffset()), grid.row());
    if (first.isEmpty() || last.isEmpty())
        return;
    QPainter painter(grid.viewport());
    DrawFocusFrame(painter, QRect(first.topLeft(), last.bottomRight()));
}

} // namespace vendrok::grid
