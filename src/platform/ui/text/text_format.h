#pragma once

#include "platform/ui/enums.h"

namespace vendrok::ui {

// Where a block of text sits up and down in its rectangle.
enum TTextLayout { tlTop, tlCenter, tlBottom };

// How the text routine lays a text out (see text_layout.h). The defaults are
// one line per line break, left-aligned at the top, tabs expanded, nothing
// cut.
struct TextFormat {
    TAlignment alignment = taLeftJustify;
    TTextLayout layout = tlTop;
    // Lines are broken between words to fit the width.
    bool wordBreak = false;
    // A line too wide for the width ends in "..." instead.
    bool endEllipsis = false;
    // A tab moves on to the next tab stop; otherwise it is drawn as a glyph.
    bool expandTabs = true;
    // The text runs right to left (placement stays as `alignment` says).
    bool rightToLeftReading = false;
    // The text's width is the rectangle's less these, in the painter's units;
    // negative margins widen it beyond the rectangle.
    int leftMargin = 0;
    int rightMargin = 0;
    // A tab stop every this many average character widths.
    int tabStopChars = 8;
};

} // namespace vendrok::ui
