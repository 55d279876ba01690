/*
 * Fills a cell and draws one line of text in it, setting a clip only when the text may stick out.
 * The short overload measures with the painter's own font and leaves the width to be found by the
 * other.
 */
#include "platform/ui/text/clipped_text.h"

#include "platform/ui/text/text_layout.h"

#include <QPainter>

namespace vendrok::ui {

void drawClippedOpaqueText(QPainter& painter, const QRect& rect, qreal x, int y, const QString& text)
{
    drawClippedOpaqueText(painter, TextMeasure(painter), rect, x, y, text);
}

void drawClippedOpaqueText(QPainter& painter, const TextMeasure& measure, const QRect& rect, qreal x, int y,
                           const QString& text, qreal width)
{
    if (rect.isEmpty())
        return;
    // The fill comes before the test for empty text, so an empty cell is still painted over.
    if (painter.brush().style() != Qt::NoBrush)
        painter.fillRect(rect, painter.brush());
    if (text.isEmpty())
        return;
    // drawText() takes the baseline, so a top of 4 with an ascent of 12 draws at 16.
    const QPointF origin(x, y + measure.ascent());
    // Most cells hold their text whole: no clip to set up then.
    const bool inside = x >= rect.x() && y >= rect.y() &&
                        y + measure.lineHeight() <= rect.y() + rect.height() &&
                        x + (width >= 0 ? width : measure.width(text)) <= rect.x() + rect.width();
    if (inside) {
        painter.drawText(origin, text);
        return;
    }
    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);
    painter.drawText(origin, text);
    painter.restore();
}

} // namespace vendrok::ui
