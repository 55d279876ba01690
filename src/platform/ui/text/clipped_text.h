#pragma once

#include <QRect>
#include <QString>

class QPainter;

namespace vendrok::ui {

class TextMeasure;

// One line of text with its top-left corner at (x, y), clipped to `rect`;
// the rectangle is first filled with the painter's brush (unless the brush is
// empty). Line breaks and tabs are not interpreted. The text's left edge may
// be a fraction of a pixel, so that a part of a text redrawn at its own
// offset lands on the very pixels it had.
void drawClippedOpaqueText(QPainter& painter, const QRect& rect, qreal x, int y, const QString& text);
// `width`, when the caller has measured the text already, saves measuring
// it again.
void drawClippedOpaqueText(QPainter& painter, const TextMeasure& measure, const QRect& rect, qreal x, int y,
                           const QString& text, qreal width = -1);

} // namespace vendrok::ui
