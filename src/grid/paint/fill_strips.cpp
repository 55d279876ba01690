#include "grid/paint/fill_strips.h"

#include "grid/core/db_grid_ex.h"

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

} // namespace vendrok::grid
