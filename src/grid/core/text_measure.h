#pragma once

#include <QFont>
#include <QString>

namespace vendrok::grid {

// Every measurement of text in the grid core goes through here, so the core
// can move onto the shared text engine in one place.
struct GridFontMetrics {
    int height = 0;          // ascent + descent
    int externalLeading = 0; // extra room between lines the font asks for
    int internalLeading = 0; // room for accents inside the height
    int overhang = 0;        // extra width of synthesized styles (none here)
    int averageCharWidth = 0;
};

GridFontMetrics gridFontMetrics(const QFont& font);
int gridTextWidth(const QFont& font, const QString& text);
// Height of the text word-wrapped into the width (at least one line).
int gridWrappedTextHeight(const QFont& font, const QString& text, int width);

} // namespace vendrok::grid
