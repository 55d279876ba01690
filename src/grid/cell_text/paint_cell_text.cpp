/*
 * Places and draws a cell's text, level or turned upward. PaintCellText drops an inactive
 * highlight, then takes one of two routes: a single line positioned here by arithmetic, or a
 * wrapped block handed to the text routine. Each route draws the plain text first and then passes
 * the very same position and text to its highlight function, which has to measure from them to
 * land on the letters. PaintVerticalText stands apart and takes no highlight.
 */
#include "grid/cell_text/paint_cell_text.h"

#include "grid/cell_text/search_highlight.h"
#include "grid/cell_text/word_highlight.h"
#include "platform/ui/text/clipped_text.h"
#include "platform/ui/text/rotated_text.h"
#include "platform/ui/text/text_layout.h"
#include "platform/ui/text/text_metrics.h"
#include "platform/ui/text/truncate_with_ellipsis.h"

#include <QPainter>

namespace vendrok::grid {

namespace {

// One line, drawn straight onto the cell.
void paintSingleLine(QPainter& canvas, const ui::TextMeasure& measure, const QRect& rect, int dx, int dy,
                     const QString& text, ui::TAlignment alignment, bool endEllipsis,
                     const SearchHighlight* highlight)
{
    const QString line = ui::textOnOneLine(text);
    // The cut comes after the line breaks are replaced, so the measured text is the one drawn. The
    // highlight also searches this shortened text.
    const QString shown = endEllipsis ? ui::TruncateWithEllipsis(line, measure, rect.width() - dx) : line;
    const qreal width = measure.width(shown);
    const int whole = ui::TextMeasure::pixels(width);
    int x;
    // For a cell at x 10, 100 wide, and a text of 40 pixels, right alignment starts at 67 and ends
    // 3 pixels before the edge; centring starts at 10 + 50 - 20 = 40.
    if (alignment == ui::taRightJustify)
        x = rect.x() + rect.width() - whole - 3;
    else if (alignment == ui::taCenter)
        x = rect.x() + rect.width() / 2 - whole / 2;
    else
        x = rect.x() + dx;
    const int y = rect.y() + dy;
    ui::drawClippedOpaqueText(canvas, measure, rect, x, y, shown, width);
    if (highlight)
        highlightSingleLine(canvas, measure, *highlight, rect, x, y, shown);
}

// Several lines, laid out by the text routine in the cell less its margins.
void paintLaidOut(QPainter& canvas, const ui::TextMeasure& measure, const QRect& rect, int dx, int dy,
                  const QString& text, const ui::TextFormat& format, const SearchHighlight* highlight)
{
    QRect area = rect.adjusted(dx, dy, -dx, -dy);
    // The block's height depends on where lines wrap, so it is measured at the area's width first.
    // With an area at y 2, 30 high, and a block of 14, centring gives a top of 10 and bottom
    // layout a top of 18. A block taller than the area starts above it, and the clip to the cell
    // cuts it off.
    if (format.layout != ui::tlTop) {
        const int block = ui::measureText(measure, area.width(), text, format).height;
        const int bottom = area.y() + area.height();
        const int top =
            format.layout == ui::tlCenter ? area.y() + area.height() / 2 - block / 2 : bottom - block;
        area.setTop(top);
        area.setBottom(bottom - 1);
    }
    // The text may reach one row further down when it is indented.
    if (dx > 0)
        area.setHeight(area.height() + 1);
    // The area already starts where the block belongs, so the text routine must lay out from the
    // top or the offset would be applied twice.
    ui::TextFormat placed = format;
    placed.layout = ui::tlTop;

    if (canvas.brush().style() != Qt::NoBrush)
        canvas.fillRect(rect, canvas.brush());
    // The restore removes only the clip set here. The highlight runs after it, so the colours it
    // sets are not undone.
    canvas.save();
    canvas.setClipRect(rect, Qt::IntersectClip);
    ui::drawText(canvas, area, text, placed);
    canvas.restore();
    if (highlight)
        highlightLaidOut(canvas, measure, *highlight, rect, area, text, placed);
}

} // namespace

void PaintCellText(QPainter& canvas, const QRect& rect, int dx, int dy, const QString& text,
                   ui::TAlignment alignment, ui::TTextLayout layout, bool wordWrap, bool endEllipsis,
                   int leftMarg, int rightMarg, bool rightToLeftReading, const SearchHighlight* highlight)
{
    const ui::TextMeasure measure(canvas);
    if (highlight && !highlight->active())
        highlight = nullptr;
    if (!wordWrap) {
        paintSingleLine(canvas, measure, rect, dx, dy, text, alignment, endEllipsis, highlight);
        return;
    }
    ui::TextFormat format;
    format.alignment = alignment;
    format.layout = layout;
    format.wordBreak = true;
    format.endEllipsis = endEllipsis;
    format.rightToLeftReading = rightToLeftReading;
    format.leftMargin = leftMarg;
    format.rightMargin = rightMarg;
    paintLaidOut(canvas, measure, rect, dx, dy, text, format, highlight);
}

int PaintVerticalText(QPainter& canvas, const QRect& rect, bool fillRect, int dx, int dy, const QString& text,
                      ui::TAlignment alignment, ui::TTextLayout layout, bool calcOnly)
{
    // Even a pure measurement needs the canvas, as the length depends on its font and device.
    const int length = ui::rotatedTextLength(canvas.font(), canvas.device(), text);
    if (calcOnly)
        return length;
    const ui::TextMetrics tm = ui::textMetrics(canvas.font(), canvas.device());
    const int right = rect.x() + rect.width();
    const int bottom = rect.y() + rect.height();
    int x;
    if (alignment == ui::taRightJustify)
        x = right - tm.height;
    else if (alignment == ui::taCenter)
        x = rect.x() + rect.width() / 2 - (tm.height + tm.overhang) / 2;
    else
        x = rect.x() + dx;
    // The text starts at y and runs upward, so tlTop puts the start a full length below the top
    // edge. Centred in a cell from 0 to 100, a length of 40 starts at 70 and ends at 30.
    int y;
    if (layout == ui::tlTop)
        y = rect.y() + length;
    else if (layout == ui::tlBottom)
        y = bottom - dy;
    else
        y = bottom - rect.height() / 2 + length / 2;
    if (fillRect && canvas.brush().style() != Qt::NoBrush)
        canvas.fillRect(rect, canvas.brush());
    ui::drawRotatedText(canvas, rect, x, y, text);
    return length;
}

} // namespace vendrok::grid
