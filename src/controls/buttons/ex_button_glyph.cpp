/*
 * Cuts a strip of state cells into one picture per button state and caches the results. A new
 * strip or cell count drops the cache and calls OnChange; statePicture() then builds each picture
 * when it is next asked for, through makeStatePicture() and cell(). numGlyphs_ decides both the
 * cell width and whether a state has its own cell or borrows another.
 */
#include "controls/buttons/ex_button_glyph.h"

#include "controls/common/graphic_utils.h"
#include "platform/ui/canvas.h"

namespace vendrok::controls {

namespace {

QPixmap maskedBy(const QImage& image, ui::Color key)
{
    return QPixmap::fromImage(ui::withoutColor(image, key));
}

// The grey picture of an inactive flat button: the transparent colour and the
// button face stay as they are.
QImage greyed(const QImage& image, ui::Color transparent)
{
    // The top byte is masked off here and on each pixel, so red, green and blue alone decide a
    // match.
    const QRgb keep1 = ui::toQColor(transparent).rgb() & 0xFFFFFFu;
    const QRgb keep2 = ui::toQColor(ui::clBtnFace).rgb() & 0xFFFFFFu;
    QImage out = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb c = line[x] & 0xFFFFFFu;
            if (c == keep1 || c == keep2)
                continue;
            // The weights add up to 256, so the shift keeps the level within 0 to 255: (200, 100,
            // 50) gives 31850 >> 8 = 124.
            const int level = (77 * qRed(c) + 150 * qGreen(c) + 29 * qBlue(c)) >> 8;
            line[x] = qRgb(level, level, level);
        }
    }
    return out;
}

} // namespace

void TExButtonGlyph::setGlyph(const QImage& image)
{
    glyph_ = ui::Bitmap(image);
    transparentColor_ = glyph_.empty() ? ui::clFuchsia : glyph_.transparentColor();
    dropPictures();
    // An 80 by 16 strip gives 5 cells; 96 by 16 would give 6 and so counts as one. A width that is
    // no multiple of the height keeps the earlier count.
    if (!glyph_.empty() && glyph_.width() % glyph_.height() == 0) {
        const int cells = glyph_.width() / glyph_.height();
        numGlyphs_ = cells > maxCells ? 1 : cells;
    }
    if (OnChange)
        OnChange();
}

void TExButtonGlyph::setNumGlyphs(int count)
{
    if (count <= 0)
        return;
    count = std::min(count, maxCells);
    if (count == numGlyphs_)
        return;
    numGlyphs_ = count;
    dropPictures();
    if (OnChange)
        OnChange();
}

QSize TExButtonGlyph::glyphSize() const
{
    if (glyph_.empty())
        return QSize(0, 0);
    return QSize(glyph_.width() / numGlyphs_, glyph_.height());
}

void TExButtonGlyph::dropPictures()
{
    for (int i = 0; i < maxCells; ++i) {
        pictures_[static_cast<size_t>(i)] = QPixmap();
        made_[static_cast<size_t>(i)] = false;
    }
}

QImage TExButtonGlyph::cell(int index) const
{
    const QSize size = glyphSize();
    // A state beyond the end of the strip borrows the first cell.
    if (index >= numGlyphs_)
        index = 0;
    return glyph_.image().copy(index * size.width(), 0, size.width(), size.height());
}

const QPixmap& TExButtonGlyph::statePicture(ButtonState state)
{
    if (state == ButtonState::Down && numGlyphs_ < 3)
        state = ButtonState::Up;
    const auto slot = static_cast<size_t>(state);
    // The flag is separate from the pixmap because a null pixmap is a valid cached result.
    if (!made_[slot]) {
        pictures_[slot] = glyph_.empty() ? QPixmap() : makeStatePicture(state);
        made_[slot] = true;
    }
    return pictures_[slot];
}

QPixmap TExButtonGlyph::makeStatePicture(ButtonState state) const
{
    switch (state) {
    case ButtonState::Disabled:
        if (numGlyphs_ >= 2)
            return maskedBy(cell(1), transparentColor_);
        // The derived picture is masked by the button face colour, not by the strip's transparent
        // colour.
        return maskedBy(MakeDisabledGlyph(ui::Bitmap(cell(0)), ui::clBlack).image(),
                        ui::colorToRgb(ui::clBtnFace));
    case ButtonState::Inactive:
        if (numGlyphs_ == maxCells)
            return maskedBy(cell(4), transparentColor_);
        return maskedBy(greyed(cell(0), transparentColor_), transparentColor_);
    default:
        return maskedBy(cell(static_cast<int>(state)), transparentColor_);
    }
}

} // namespace vendrok::controls
