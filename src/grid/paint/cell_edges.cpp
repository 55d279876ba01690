/*
 * Supplies the line colours, 3D edges and focus frame that the cell painters share. Nothing is
 * kept between calls: colours come from the arguments and the system colours, and drawing goes
 * straight to the painter given. Edges are laid as filled strips over the border pixels of a
 * rectangle, while the focus frame inverts what is already there, so it belongs after the cell's
 * content.
 */
#include "grid/paint/cell_edges.h"
#include "grid/paint/unmirrored_drawing.h"

#include "platform/ui/color.h"

#include <QPainter>

#include <algorithm>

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
    // One-pixel strips rather than lines: they land on the same pixels in a
    // mirrored (right-to-left) painter.
    const auto hline = [&](int x1, int x2, int y, const QColor& c) {
        painter.fillRect(QRect(QPoint(std::min(x1, x2), y), QPoint(std::max(x1, x2), y)), c);
    };
    const auto vline = [&](int x, int y1, int y2, const QColor& c) {
        painter.fillRect(QRect(QPoint(x, std::min(y1, y2)), QPoint(x, std::max(y1, y2))), c);
    };
    if (flat) {
        hline(rect.left(), rect.right(), rect.bottom(), brush);
        if (rightEdge)
            vline(rect.right(), rect.bottom(), rect.top(), brush);
    } else {
        hline(rect.left(), rect.right(), rect.bottom(), bottomRight);
        if (rightEdge)
            vline(rect.right(), rect.top(), rect.bottom(), bottomRight);
    }
    // Drawn after the bottom and right strips, so the shared corner pixels at the top right and
    // bottom left take the top-left colour.
    hline(rect.left(), rect.right(), rect.top(), topLeft);
    if (leftEdge)
        vline(rect.left(), rect.top(), rect.bottom(), topLeft);
}

void DrawFocusFrame(QPainter& painter, const QRect& cell)
{
    if (cell.width() < 2 || cell.height() < 2)
        return;
    QRect rect = cell;
    // Declared before the save, so the painter is restored first and this helper ends last.
    UnmirroredDrawing plain(painter, rect);
    painter.save();
    // Drawn by inverting what lies below, so it shows on any cell colour.
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    // White XORed with a pixel gives its inverse, so a second frame on the same pixels would wipe
    // out the first.
    painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    painter.restore();
}

} // namespace vendrok::grid
