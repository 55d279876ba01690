/*
 * Draws text running upward by turning the painter, and measures the length such text takes.
 */
#include "platform/ui/text/rotated_text.h"

#include "platform/ui/text/text_layout.h"
#include "platform/ui/text/text_metrics.h"

#include <QPainter>

#include <cmath>

namespace vendrok::ui {

void drawRotatedText(QPainter& painter, qreal x, qreal y, const QString& text)
{
    if (text.isEmpty())
        return;
    const TextMeasure measure(painter);
    painter.save();
    // Moving first makes (x, y) the pivot of the turn. Afterwards a local point (a, b) lands at (x
    // + b, y - a), so with an ascent of 12 the baseline runs up from (x + 12, y).
    painter.translate(x, y);
    painter.rotate(-90);
    painter.drawText(QPointF(0, measure.ascent()), text);
    painter.restore();
}

void drawRotatedText(QPainter& painter, const QRect& clip, qreal x, qreal y, const QString& text)
{
    painter.save();
    // Set before the turn, so the clip is an upright rectangle in the caller's coordinates.
    painter.setClipRect(clip, Qt::IntersectClip);
    drawRotatedText(painter, x, y, text);
    painter.restore();
}

int rotatedTextLength(const QFont& font, const QPaintDevice* device, const QString& text)
{
    const TextMeasure measure(font, device);
    const TextMetrics tm = textMetrics(font, device);
    int allowance = tm.overhang;
    // The lean replaces the overhang instead of adding to it: height 20, leading 4 and slant 0.2
    // give 3.2, rounded to 3.
    if (font.italic())
        allowance = static_cast<int>(std::lround((tm.height - tm.internalLeading) * italicSlant(font)));
    return TextMeasure::pixels(measure.width(text)) + allowance;
}

} // namespace vendrok::ui
