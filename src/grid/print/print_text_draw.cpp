/*
 * Hands printed text to the shared text routines together with the painter, so sizes come from its
 * font and device.
 */
#include "grid/print/print_text_draw.h"

#include "platform/ui/text/text_layout.h"
#include "platform/ui/text/text_metrics.h"

#include <QPainter>

namespace vendrok::grid {

int measureTextHeight(const QPainter& painter, int width, const QString& text, const ui::TextFormat& format)
{
    return ui::measureText(ui::TextMeasure(painter), width, text, format).height;
}

int measureTextWidth(const QPainter& painter, const QString& text)
{
    // The layout width is passed as 0 because the text's own width is the result wanted.
    return ui::measureText(ui::TextMeasure(painter), 0, text, ui::TextFormat{}).width;
}

int fontExternalLeading(const QPainter& painter)
{
    return ui::textMetrics(painter.font(), painter.device()).externalLeading;
}

int fontHeight(const QPainter& painter)
{
    return ui::textMetrics(painter.font(), painter.device()).height;
}

void drawTextIn(QPainter& painter, const QRect& layout, const QRect& clip, const QString& text,
                const ui::TextFormat& format)
{
    if (text.isEmpty() || clip.isEmpty())
        return;
    // Negative margins widen the layout past the cell; the cell still clips.
    painter.save();
    // A clip already set on the painter is narrowed, not replaced, so text cannot spill outside an
    // enclosing area; restore brings the former clip back.
    painter.setClipRect(clip, painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    ui::drawText(painter, layout, text, format);
    painter.restore();
}

} // namespace vendrok::grid
