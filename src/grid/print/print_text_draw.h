#pragma once

#include <QRect>
#include <QString>

class QPainter;

namespace vendrok::grid {

// The one place where printed text meets the painter: every text of a printed
// page is measured and drawn through these, so that the text engine can take
// them over in one step. Ampersands print as themselves; tabs expand.
struct TextDrawFormat {
    Qt::Alignment alignment = Qt::AlignLeft; // horizontal only
    bool wordBreak = false;
    bool endEllipsis = false;
    bool rightToLeft = false;
};

// Height of the text laid out in `width` (every line when word breaking; each
// line break starts a new line).
int measureTextHeight(const QPainter& painter, int width, const QString& text, const TextDrawFormat& format);
// Width of the longest line.
int measureTextWidth(const QPainter& painter, const QString& text);
// The font's external leading (room between lines the font asks for).
int fontExternalLeading(const QPainter& painter);
// The font's full line height.
int fontHeight(const QPainter& painter);

// Lays the text out in `layout` from its top and draws what falls inside `clip`.
void drawTextIn(QPainter& painter, const QRect& layout, const QRect& clip, const QString& text,
                const TextDrawFormat& format);

} // namespace vendrok::grid
