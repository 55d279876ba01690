#pragma once

#include "platform/ui/color.h"

#include <QImage>

namespace vendrok::ui {

// A picture the controls draw glyphs from: an image plus the colour that is
// left out when it is drawn transparently. Unless a colour is fixed, that is
// the bottom-left pixel, as glyph strips are drawn on their background colour.
class Bitmap {
public:
    Bitmap() = default;
    explicit Bitmap(QImage image) : image_(std::move(image)) {}

    const QImage& image() const { return image_; }
    void setImage(QImage image) { image_ = std::move(image); }

    bool empty() const { return image_.isNull() || image_.width() == 0 || image_.height() == 0; }
    int width() const { return image_.isNull() ? 0 : image_.width(); }
    int height() const { return image_.isNull() ? 0 : image_.height(); }
    bool monochrome() const;

    // The RGB value of a pixel (0x00BBGGRR).
    Color pixel(int x, int y) const;

    // clDefault means "automatic": the bottom-left pixel (clDefault again for
    // an empty picture).
    Color transparentColor() const;
    void setTransparentColor(Color c) { transparentColor_ = c; }

    bool transparent() const { return transparent_; }
    void setTransparent(bool on) { transparent_ = on; }

private:
    QImage image_;
    Color transparentColor_ = clDefault;
    bool transparent_ = false;
};

} // namespace vendrok::ui
