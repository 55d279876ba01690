/*
 * Lays out and paints the header or footer of a printed page. Each text that is not empty has its
 * page macros replaced and is measured, and unless only measuring is asked for also drawn, in the
 * same rectangle with its own alignment. The tallest text fixes the height, to which a gap and the
 * room of the rule are added.
 */
#include "grid/print/page_colontitle_draw.h"

#include "grid/print/page_colontitle.h"
#include "grid/print/print_cell_text.h"
#include "grid/print/print_macros.h"

#include <QPainter>

#include <algorithm>

namespace vendrok::grid {

int DrawPageColontitle(QPainter& canvas, const QRect& rect, const TPageColontitle& colontitle, bool IsHeader,
                       bool MeasureOnly, PageMacros& macros, const ColontitleContext& context)
{
    // At 600 dpi u20 is 30 pixels and u30 is 20, by integer division.
    const int u20 = context.dpiY / 20;
    const int u30 = context.dpiY / 30;
    QFont font = colontitle.Font;
    if (!context.printFontName.isEmpty())
        font.setFamily(context.printFontName);
    canvas.setFont(font);

    const std::pair<const QStringList*, ui::TAlignment> texts[] = {
        {&colontitle.LeftText, ui::taLeftJustify},
        {&colontitle.CenterText, ui::taCenter},
        {&colontitle.RightText, ui::taRightJustify}};
    int h = 0;
    for (const auto& [lines, alignment] : texts) {
        const QString whole = TrimmedStringsText(*lines);
        if (whole.isEmpty())
            continue;
        PrintTextParams params;
        params.Alignment = alignment;
        params.Layout = IsHeader ? ui::tlTop : ui::tlBottom;
        params.CalcRect = MeasureOnly;
        params.RightToLeftAlignment = context.rightToLeft;
        params.RightToLeftReading = context.rightToLeft;
        const QString text = macros.ApplyPageMacros(whole, context.pageNumber);
        // Drawing returns no height: a measured one is needed either way.
        PrintTextParams measure = params;
        measure.CalcRect = true;
        h = std::max(h, PrintCellText(canvas, rect, text, measure));
        if (!MeasureOnly)
            PrintCellText(canvas, rect, text, params);
    }
    // h is still 0 when all three texts are empty, so a rule on its own gets no text gap.
    if (h != 0)
        h += u20;

    int lineSpace = 0;
    if (colontitle.LineType != TPageColontitleLineType::pcltNon)
        lineSpace = u20;
    if (colontitle.LineType == TPageColontitleLineType::pcltDoubleLine)
        lineSpace += u30;
    if (!MeasureOnly && lineSpace != 0) {
        const bool dbl = colontitle.LineType == TPageColontitleLineType::pcltDoubleLine;
        const auto rule = [&](int y) { canvas.drawLine(rect.left(), y, rect.x() + rect.width(), y); };
        // Windows-style edges: the bottom is one past the last line.
        const int bottom = rect.y() + rect.height();
        // At 600 dpi a double rule keeps 30 + 20 = 50 pixels free: the header's lines lie 30 and
        // 50 above the band's bottom, the footer's 30 and 50 below its top.
        if (IsHeader) {
            rule(bottom - u20);
            if (dbl)
                rule(bottom - u20 - u30);
        } else {
            rule(rect.top() + u20);
            if (dbl)
                rule(rect.top() + u20 + u30);
        }
    }
    return h + lineSpace;
}

} // namespace vendrok::grid
