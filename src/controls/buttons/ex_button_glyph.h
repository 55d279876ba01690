#pragma once

#include "platform/ui/bitmap.h"
#include "platform/ui/enums.h"

#include <QPixmap>
#include <QSize>

#include <array>
#include <functional>

namespace vendrok::controls {

// The face states of a speed button, in the order of the cells of a glyph
// strip.
enum class ButtonState { Up = 0, Disabled = 1, Down = 2, Exclusive = 3, Inactive = 4 };

// The glyph of a speed button: a strip of 1 to 5 cells, one per state, and
// the pictures of each state made from it on first use (the missing ones
// derived: an embossed disabled picture, a grey inactive one).
class TExButtonGlyph {
public:
    static constexpr int maxCells = 5;

    const ui::Bitmap& Glyph() const { return glyph_; }
    // Takes a copy of the picture; the state pictures are made again. A strip
    // whose width is a whole multiple of its height is cut into that many
    // cells (one when that would be more than five).
    void setGlyph(const QImage& image);

    int NumGlyphs() const { return numGlyphs_; }
    // Above five counts as five; 0 is ignored.
    void setNumGlyphs(int count);

    bool WordWrap = false;
    ui::TAlignment Alignment = ui::taCenter;

    // The colour left out of every picture (an RGB value).
    ui::Color transparentColor() const { return transparentColor_; }

    // Size of one cell; empty without a glyph.
    QSize glyphSize() const;

    // The picture of one state; a null pixmap without a glyph.
    const QPixmap& statePicture(ButtonState state);

    // Drops every state picture (a new glyph, new system colours).
    void dropPictures();

    // Called when the glyph changed.
    std::function<void()> OnChange;

private:
    QImage cell(int index) const;
    QPixmap makeStatePicture(ButtonState state) const;

    ui::Bitmap glyph_;
    ui::Color transparentColor_ = ui::clFuchsia;
    int numGlyphs_ = 1;
    std::array<QPixmap, maxCells> pictures_;
    std::array<bool, maxCells> made_{};
};

} // namespace vendrok::controls
