#pragma once

class QFont;
class QPaintDevice;

namespace vendrok::ui {

// The metrics of a font on a device in whole device pixels, with the
// meanings the grid's layout rules use: `height` is ascent + descent (the
// routine's line height), `internalLeading` the part of it above the em
// (accents), `externalLeading` the gap the font suggests between lines.
struct TextMetrics {
    int height = 0;
    int ascent = 0;
    int descent = 0;
    int internalLeading = 0;
    int externalLeading = 0;
    int averageCharWidth = 0;
    int maxCharWidth = 0;
    // Extra width some synthesised fonts need beyond their advance; outline
    // fonts have none.
    int overhang = 0;
};

TextMetrics textMetrics(const QFont& font, const QPaintDevice* device);

// The em of the font on the device, in pixels.
double emPixels(const QFont& font, const QPaintDevice* device);

// How far an italic font leans: horizontal run per unit of rise (0 for an
// upright font).
double italicSlant(const QFont& font);

} // namespace vendrok::ui
