#pragma once

#include <QRect>
#include <QString>

class QPainter;

namespace vendrok::ui {
class TextMeasure;
struct TextFormat;
} // namespace vendrok::ui

// The search words written again over a cell's text, in the highlight
// colours, at the very place the text put their letters.
namespace vendrok::grid {

class SearchHighlight;

// For text written as one line with its top-left corner at (x, y) in the
// cell: each word's box spans the cell's height.
void highlightSingleLine(QPainter& canvas, const ui::TextMeasure& measure, const SearchHighlight& highlight,
                         const QRect& cell, qreal x, int y, const QString& text);

// For text laid out by the text routine in `area`: each word's box spans its
// line. A word cut by the ellipsis or split over two lines is not boxed.
void highlightLaidOut(QPainter& canvas, const ui::TextMeasure& measure, const SearchHighlight& highlight,
                      const QRect& cell, const QRect& area, const QString& text,
                      const ui::TextFormat& format);

} // namespace vendrok::grid
