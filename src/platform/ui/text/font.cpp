/*
 * Keeps a QFont together with a height in pixels and the density that links the two. Taking a
 * QFont derives the height from the face; setting a height or density works the other way, through
 * applyHeight(). Setters return early on an equal value and otherwise finish their fields before
 * changed() calls the owner, so the notice finds a consistent font.
 */
#include "platform/ui/text/font.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <cmath>
#include <cstdlib>

namespace vendrok::ui {

namespace {

int screenPixelsPerInch()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? static_cast<int>(std::lround(screen->logicalDotsPerInchY())) : 96;
}

// a * b / c, rounded half away from zero.
int mulDiv(int a, int b, int c)
{
    // The product is formed as a double, so a * b cannot overflow an int; c must not be zero.
    return static_cast<int>(std::lround(static_cast<double>(a) * b / c));
}

int heightOf(const QFont& font, int ppi)
{
    // A QFont sized in points reports a pixel size of -1. Then 10 points at 96 ppi make 13.33
    // pixels, held as -13.
    if (font.pixelSize() > 0)
        return -font.pixelSize();
    return -static_cast<int>(std::lround(font.pointSizeF() * ppi / 72.0));
}

} // namespace

Font::Font() : Font(QGuiApplication::font()) {}

// Members are initialised in the order of their declaration, and pixelsPerInch_ comes after
// height_. The height therefore starts at 0 and is worked out in the body, once the density is
// known.
Font::Font(const QFont& font, Color color)
    : font_(font), height_(0), color_(color), pixelsPerInch_(screenPixelsPerInch())
{
    // The face is kept exactly as given: the height in pixels is read from
    // it, and only a change of height or density sets the point size anew.
    height_ = heightOf(font, pixelsPerInch_);
    pitch_ = font.fixedPitch() ? fpFixed : fpDefault;
}

Font::Font(const Font& other)
    : font_(other.font_), height_(other.height_), color_(other.color_), pitch_(other.pitch_),
      charset_(other.charset_), pixelsPerInch_(other.pixelsPerInch_)
{
}

Font& Font::operator=(const Font& other)
{
    Assign(other);
    return *this;
}

bool Font::sameLook(const Font& other) const
{
    // The notice is not compared, so two fonts with different owners can look the same.
    return font_ == other.font_ && height_ == other.height_ && color_ == other.color_ &&
           pitch_ == other.pitch_ && charset_ == other.charset_ && pixelsPerInch_ == other.pixelsPerInch_;
}

void Font::Assign(const Font& other)
{
    if (this == &other || sameLook(other))
        return;
    font_ = other.font_;
    height_ = other.height_;
    color_ = other.color_;
    pitch_ = other.pitch_;
    charset_ = other.charset_;
    pixelsPerInch_ = other.pixelsPerInch_;
    // One notice after the last field, not one for each as the setters would give.
    changed();
}

void Font::setQFont(const QFont& font)
{
    const int height = heightOf(font, pixelsPerInch_);
    // The height is compared too: after setHeight(16) it is positive, while heightOf() gives a
    // negative one, so the same face still counts as a change.
    if (font == font_ && height == height_)
        return;
    font_ = font;
    height_ = height;
    pitch_ = font.fixedPitch() ? fpFixed : fpDefault;
    changed();
}

void Font::setName(const QString& name)
{
    if (name == font_.family())
        return;
    font_.setFamily(name);
    changed();
}

void Font::setHeight(int height)
{
    // A height set here is held as a point size, so that it keeps its
    // physical size on a printer; a face that came with a pixel size takes
    // it even at the same height.
    if (height == 0 || (height == height_ && font_.pixelSize() <= 0))
        return;
    height_ = height;
    applyHeight();
    changed();
}

int Font::Size() const
{
    // At 96 ppi a height of -13 is 9.75 points and reads as size 10.
    return mulDiv(std::abs(height_), 72, pixelsPerInch_);
}

void Font::setSize(int size)
{
    // Sizes of zero or less are ignored. At 96 ppi size 10 becomes height -13, and the face then
    // holds 9.75 points, not 10, because the height is rounded to whole pixels first.
    if (size > 0)
        setHeight(-mulDiv(size, pixelsPerInch_, 72));
}

int Font::Style() const
{
    return (font_.bold() ? fsBold : 0) | (font_.italic() ? fsItalic : 0) |
           (font_.underline() ? fsUnderline : 0) | (font_.strikeOut() ? fsStrikeOut : 0);
}

void Font::setStyle(int style)
{
    if (style == Style())
        return;
    font_.setBold((style & fsBold) != 0);
    font_.setItalic((style & fsItalic) != 0);
    font_.setUnderline((style & fsUnderline) != 0);
    font_.setStrikeOut((style & fsStrikeOut) != 0);
    changed();
}

void Font::setColor(Color color)
{
    if (color == color_)
        return;
    color_ = color;
    changed();
}

void Font::setPitch(Pitch pitch)
{
    if (pitch == pitch_)
        return;
    pitch_ = pitch;
    // fpDefault and fpVariable give the same face; only pitch_ tells them apart.
    font_.setFixedPitch(pitch == fpFixed);
    changed();
}

void Font::setCharset(int charset)
{
    if (charset == charset_)
        return;
    // The charset is only recorded; the QFont does not change with it.
    charset_ = charset;
    changed();
}

void Font::setPixelsPerInch(int ppi)
{
    if (ppi <= 0 || ppi == pixelsPerInch_)
        return;
    // The density must be stored first, as applyHeight() divides by it. A height of -16 is 12
    // points at 96 ppi and 1.92 at 600.
    pixelsPerInch_ = ppi;
    applyHeight();
    changed();
}

void Font::applyHeight()
{
    // A height of zero leaves the face alone, as Qt accepts only point sizes above zero. Setting
    // the point size also replaces any pixel size the face came with.
    if (height_ != 0)
        font_.setPointSizeF(std::abs(height_) * 72.0 / pixelsPerInch_);
}

void Font::applyTo(QPainter& painter) const
{
    painter.setFont(font_);
    // The painter's earlier font and pen are not restored; a caller that needs them saves the
    // painter first.
    painter.setPen(toQColor(color_));
}

void Font::changed()
{
    if (onChange_)
        onChange_();
}

} // namespace vendrok::ui
