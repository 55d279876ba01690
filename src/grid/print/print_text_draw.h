#pragma once

#include "platform/ui/text/text_format.h"

#include <QRect>
#include <QString>

class QPainter;

namespace vendrok::grid {

// The one place where printed text meets the painter: every text of a printed
// page is measured and drawn through the shared text routine here, on the
// painter's device, so that a height measured for the page is the height the
// text takes when drawn. Ampersands print as themselves; tabs expand.

// Height of the text laid out in `width` with the format's line breaking
// (an empty text has no lines).
int measureTextHeight(const QPainter& painter, int width, const QString& text, const ui::TextFormat& format);
// Width of the longest line, tabs expanded.
int measureTextWidth(const QPainter& painter, const QString& text);
// The font's external leading (room between lines the font asks for).
int fontExternalLeading(const QPainter& painter);
// The font's full line height.
int fontHeight(const QPainter& painter);

// Lays the text out in `layout` (its margins, alignment and block placement
// taken from the format) and draws what falls inside `clip`.
void drawTextIn(QPainter& painter, const QRect& layout, const QRect& clip, const QString& text,
                const ui::TextFormat& format);

} // namespace vendrok::grid
