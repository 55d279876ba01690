#include "grid/print/print_cell_text.h"

#include "grid/print/print_text_draw.h"

#include <QPainter>

#include <utility>

namespace vendrok::grid {

int PrintCellText(QPainter& Canvas, QRect Rect, const QString& Text, const PrintTextParams& params)
{
    ui::TAlignment alignment = params.Alignment;
    int leftMarg = params.LeftMarg;
    int rightMarg = params.RightMarg;
    if (params.RightToLeftAlignment) {
        if (alignment == ui::taLeftJustify)
            alignment = ui::taRightJustify;
        else if (alignment == ui::taRightJustify)
            alignment = ui::taLeftJustify;
        std::swap(leftMarg, rightMarg);
    }
    TextDrawFormat format;
    format.alignment = alignment == ui::taCenter         ? Qt::AlignHCenter
                       : alignment == ui::taRightJustify ? Qt::AlignRight
                                                         : Qt::AlignLeft;
    format.wordBreak = params.MultiLine;
    format.rightToLeft = params.RightToLeftReading;

    if (params.CalcRect) {
        const QRect inner = Rect.adjusted(params.DX, params.DY, -params.DX, -params.DY);
        return measureTextHeight(Canvas, inner.width(), Text, format) + fontExternalLeading(Canvas) +
               2 * params.DY;
    }

    if (params.FillRect)
        Canvas.fillRect(Rect, Canvas.brush());
    format.endEllipsis = params.EndEllipsis;
    QRect r = Rect.adjusted(params.DX, params.DY, -params.DX, -params.DY);
    const QRect layout = r.adjusted(leftMarg, 0, -rightMarg, 0);
    if (params.Layout != tlTop) {
        const int th = measureTextHeight(Canvas, layout.width(), Text, format);
        if (params.Layout == tlCenter)
            r.setTop(r.top() + r.height() / 2 - th / 2);
        else
            r.setTop(r.bottom() + 1 - th);
    }
    if (params.DX > 0)
        r.setBottom(r.bottom() + 1);
    QRect shifted = layout;
    shifted.setTop(r.top());
    shifted.setBottom(r.bottom());
    drawTextIn(Canvas, shifted, r, Text, format);
    return 0;
}

int PrintTextWidth(const QPainter& Canvas, const QString& Text)
{
    return measureTextWidth(Canvas, Text);
}

} // namespace vendrok::grid
