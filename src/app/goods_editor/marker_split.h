#pragma once

#include <QString>

namespace vendrok::app {

// What typing the line marker into the goods name does. The text before the
// caret becomes the first name line and the rest the second, each without
// older markers and trimmed, joined as "first | second"; a first line longer
// than the line width is refused (the text then loses every marker).
struct MarkerSplit {
    bool refused = false;
    QString text;
    int caret = 0;
    bool secondLineCut = false; // accepted, but the second line is longer than the width
};

MarkerSplit splitAtMarker(const QString& text, int caret, const QString& marker, int lineWidth);

// The text without any marker and without the one blank that follows each.
QString stripMarker(const QString& text, const QString& marker);

} // namespace vendrok::app
