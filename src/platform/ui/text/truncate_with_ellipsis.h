#pragma once

#include <QString>

namespace vendrok::ui {

class TextMeasure;

// The text if it fits in maxWidth; otherwise the longest of its starts that
// fits with "..." after it, dropping at least two characters (ABCDEF: ABCD...,
// then ABC..., down to "..." alone, which is returned even when it does not
// fit either).
QString TruncateWithEllipsis(const QString& text, const TextMeasure& measure, int maxWidth);

} // namespace vendrok::ui
