#include "grid/paint/cell_edges.h"

#include "platform/ui/color.h"

#include <QPainter>

namespace vendrok::grid {

QColor FixedLineColor(bool flat)
{
    return ui::toQColor(flat ? ui::clGray : ui::clBlack);
}

QColor DataLineColor(const QColor& cellColor)
{
    const QColor silver = ui::toQColor(ui::clSilver);
    return cellColor.rgb() == silver.rgb() ? ui::toQColor(ui::clGray) : silver;
}

void DrawCellEdges(QPainter& painter, const QRect& rect, bool pressed, bool highlighted, bool leftEdge,
                   bool rightEdge, bool flat, const QColor& brush)
{
    if (rect.isEmpty())
        return;
    const bool sunken = pressed || highlighted;
    const QColor light = ui::toQColor(ui::clBtnHighlight);
    const QColor dark = ui::toQColor(ui::clBtnShadow);
    const QColor topLeft = sunken ? dark : light;
    const QColor bottomRight = sunken ? light : dark;
    painter.save();
    if (flat) {
        painter.setPen(brush);
        painter.drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());
        if (rightEdge)
            painter.drawLine(rect.right(), rect.bottom(), rect.right(), rect.top());
    } else {
        painter.setPen(bottomRight);
        painter.drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());
        if (rightEdge)
            painter.drawLine(rect.right(), rect.top(), rect.right(), rect.bottom());
    }
    painter.setPen(topLeft);
    painter.drawLine(rect.left(), rect.top(), rect.right(), rect.top());
    if (leftEdge)
        painter.drawLine(rect.left(), rect.top(), rect.left(), rect.bottom());
    painter.restore();
}

void DrawFocusFrame(QPainter& painter, const QRect& rect)
{
    if (rect.width() < 2 || rect.height() < 2)
        return;
    painter.save();
    // Drawn by inverting what lies below, so it shows on any cell colour.
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    painter.restore();
}

} // namespace vendrok::grid
