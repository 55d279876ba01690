#pragma once

#include <QRect>
#include <QString>

class QFont;
class QPaintDevice;
class QPainter;

namespace vendrok::ui {

// Text turned a quarter left, running upward. Its reference point (x, y) is
// where an upright text would have its top-left corner: the tops of the
// letters face x, the first letter starts at y and the text ends at
// y - length. The glyphs fill x .. x + line height across.
void drawRotatedText(QPainter& painter, qreal x, qreal y, const QString& text);

// The same, clipped to `clip`.
void drawRotatedText(QPainter& painter, const QRect& clip, qreal x, qreal y, const QString& text);

// The length of the turned text: its width plus the lean of an italic font
// over the em (so an italic text's last letter is not cut).
int rotatedTextLength(const QFont& font, const QPaintDevice* device, const QString& text);

} // namespace vendrok::ui
