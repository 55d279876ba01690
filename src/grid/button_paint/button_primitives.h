#pragma once

#include <QRect>

class QPainter;

namespace vendrok::grid {

struct ButtonKey;

// Paints one button or check box, as the key describes it, filling `rect`:
// our own drawing in the system's button colours, so it looks the same under
// every Qt style and in print.
void paintButtonPrimitive(QPainter& painter, const QRect& rect, const ButtonKey& key);

} // namespace vendrok::grid
