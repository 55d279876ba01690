/*
 * Writes or measures one text on a painter whose font, pen and brush the caller has already set.
 * Mirroring for right-to-left is settled here, by swapping alignment and margins, before the
 * layout goes to the text drawing functions.
 */
#include "grid/print/print_cell_text.h"

#include "grid/print/print_text_draw.h"

#include <QPainter>

#include <utility>

namespace vendrok::grid {

int PrintCellText(QPainter& Canvas, QRect Rect, const QString& Text, const PrintTextParams& params)
{
    ui::TextFormat format;
    format.alignment = params.Alignment;
    format.leftMargin = params.LeftMarg;
    format.rightMargin = params.RightMarg;
    if (params.RightToLeftAlignment) {
        if (format.alignment == ui::taLeftJustify)
            format.alignment = ui::taRightJustify;
        else if (format.alignment == ui::taRightJustify)
            format.alignment = ui::taLeftJustify;
        std::swap(format.leftMargin, format.rightMargin);
    }
    format.wordBreak = params.MultiLine;
    format.rightToLeftReading = params.RightToLeftReading;

    // The inset also narrows the width in which wrapped text is measured, so a measured height
    // only holds for drawing when both use the same text width.
    QRect r = Rect.adjusted(params.DX, params.DY, -params.DX, -params.DY);
    if (params.CalcRect) {
        // Measuring: neither alignment, layout nor margins take part.
        ui::TextFormat measure;
        measure.wordBreak = format.wordBreak;
        measure.rightToLeftReading = format.rightToLeftReading;
        return measureTextHeight(Canvas, r.width(), Text, measure) + fontExternalLeading(Canvas) +
               2 * params.DY;
    }

    // The fill covers Rect itself, with the DX and DY border, in the canvas's current brush.
    if (params.FillRect)
        Canvas.fillRect(Rect, Canvas.brush());
    format.endEllipsis = params.EndEllipsis;
    format.layout = params.Layout;
    if (params.DX > 0)
        r.setBottom(r.bottom() + 1);
    drawTextIn(Canvas, r, r, Text, format);
    return 0;
}

int PrintTextWidth(const QPainter& Canvas, const QString& Text)
{
    return measureTextWidth(Canvas, Text);
}

} // namespace vendrok::grid
