/*
 * Reads pixels and format from the wrapped image and settles which colour is transparent.
 */
#include "platform/ui/bitmap.h"

namespace vendrok::ui {

bool Bitmap::monochrome() const
{
    return image_.format() == QImage::Format_Mono || image_.format() == QImage::Format_MonoLSB;
}

Color Bitmap::pixel(int x, int y) const
{
    return fromQColor(QColor(image_.pixel(x, y)));
}

Color Bitmap::transparentColor() const
{
    // The empty check keeps pixel() from reading row -1.
    if (transparentColor_ != clDefault || empty())
        return transparentColor_;
    return pixel(0, height() - 1);
}

} // namespace vendrok::ui
