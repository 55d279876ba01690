#pragma once

#include <QRect>
#include <QString>

class QPainter;

namespace vendrok::grid {

struct TPageColontitle;
class PageMacros;

struct ColontitleContext {
    QString printFontName; // replaces the font's face name when not empty
    int dpiY = 600;        // vertical resolution of the printer
    int pageNumber = 1;
    bool rightToLeft = false;
};

// Measures (measureOnly) or draws a page header or footer in `rect`, a band
// across the page whose top (header) or bottom (footer) lies on the margin.
// Returns its height: the tallest of its three texts plus 1/20 inch, and the
// room of its rule. An empty one with no rule takes no room.
int DrawPageColontitle(QPainter& canvas, const QRect& rect, const TPageColontitle& colontitle, bool IsHeader,
                       bool MeasureOnly, PageMacros& macros, const ColontitleContext& context);

} // namespace vendrok::grid
