/*
 * Finds search words in a cell's text and draws them again over it in the highlight colours.
 * Matching runs on an upper-cased copy of equal length, so a position found there is used directly
 * to cut and measure the original text. The single-line function measures the text before the
 * word, while the laid-out one repeats the layout to learn which line holds it. Both need the
 * position, text and format of the first drawing.
 */
#include "grid/cell_text/word_highlight.h"

#include "grid/cell_text/search_highlight.h"
#include "platform/ui/text/clipped_text.h"
#include "platform/ui/text/text_layout.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace vendrok::grid {

namespace {

// The longest run of a word that is written again.
constexpr int kMaxWordLength = 255;

// A colour that is switched off leaves the canvas's pen or brush as it was.
void takeHighlightColours(QPainter& canvas, const SearchHighlight& h)
{
    if (h.HighlightFontOn)
        canvas.setPen(ui::toQColor(h.HighlightFontColor));
    if (h.HighlightBackOn)
        canvas.setBrush(ui::toQColor(h.HighlightBackColor));
}

// The box of a word from x1 to x2 within `bounds`.
QRect wordBox(const QRect& bounds, qreal x1, qreal x2)
{
    // Both edges are rounded, then held within the bounds: with bounds from 10 to 60, a word from
    // 5.4 to 30.6 gets a box from 10 to 31.
    const int left = std::max(bounds.x(), static_cast<int>(std::lround(x1)));
    const int right = std::min(bounds.x() + bounds.width(), static_cast<int>(std::lround(x2)));
    return QRect(left, bounds.y(), right - left, bounds.height());
}

} // namespace

void highlightSingleLine(QPainter& canvas, const ui::TextMeasure& measure, const SearchHighlight& highlight,
                         const QRect& cell, qreal x, int y, const QString& text)
{
    const QString upper = upperCaseKeepingLength(text);
    for (const QString& word : highlight.HighlightWords()) {
        const int p = static_cast<int>(upper.indexOf(word));
        if (p < 0)
            continue;
        const int length = std::min(static_cast<int>(word.size()), kMaxWordLength);
        const QString shown = text.mid(p, length);
        // The box is clamped to the cell but the text still starts at x1, so a word partly outside
        // is clipped and not shifted.
        const qreal x1 = x + measure.width(text, 0, p);
        const qreal w = measure.width(shown);
        takeHighlightColours(canvas, highlight);
        ui::drawClippedOpaqueText(canvas, measure, wordBox(cell, x1, x1 + w), x1, y, shown, w);
    }
}

void highlightLaidOut(QPainter& canvas, const ui::TextMeasure& measure, const SearchHighlight& highlight,
                      const QRect& cell, const QRect& area, const QString& text, const ui::TextFormat& format)
{
    std::vector<ui::TextLine> lines;
    // Must be given the same area and format as the drawing, or the lines would break or sit
    // elsewhere than the visible ones.
    ui::layoutText(measure, area, text, format,
                   [&lines](const ui::TextLine& line) { lines.push_back(line); });
    const QString upper = upperCaseKeepingLength(text);
    const QRect visible = cell & area;
    for (const QString& word : highlight.HighlightWords()) {
        const int p = static_cast<int>(upper.indexOf(word));
        if (p < 0)
            continue;
        const int end = p + std::min(static_cast<int>(word.size()), kMaxWordLength);
        // The word has to lie wholly in one line: with a line of start 10 and length 8, a word
        // from 15 to 19 fails because 19 is past 18.
        const auto line = std::find_if(lines.begin(), lines.end(), [p, end](const ui::TextLine& l) {
            return p >= l.start && end <= l.start + l.length;
        });
        if (line == lines.end())
            continue;
        const qreal x1 = line->x + ui::textLineOffset(measure, text, *line, p, format);
        const qreal x2 = line->x + ui::textLineOffset(measure, text, *line, end, format);
        const QRect box =
            wordBox(QRect(visible.x(), line->top, visible.width(), measure.lineHeight()), x1, x2) & visible;
        // Nothing is left when the word's line or its span falls outside the visible part; the
        // colours are then not touched either.
        if (box.isEmpty())
            continue;
        // Set before the save, so the restore below takes back only the clip.
        takeHighlightColours(canvas, highlight);
        canvas.save();
        if (canvas.brush().style() != Qt::NoBrush)
            canvas.fillRect(box, canvas.brush());
        canvas.setClipRect(box, Qt::IntersectClip);
        ui::drawTextLine(canvas, measure, text, *line, format, p, end);
        canvas.restore();
    }
}

} // namespace vendrok::grid
