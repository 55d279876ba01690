#pragma once

#include "platform/ui/color.h"

#include <QFont>

#include <functional>

class QPainter;

namespace vendrok::ui {

// A font as the grid and its printing hold one: the face, its height in
// pixels (negative: the em; positive: the whole character cell, taken as the
// em here), its style and its colour, with a notice to the owner on every
// change. A Qt font is taken as it stands; a height set through the object
// is turned into a point size at `PixelsPerInch`, so the font keeps its
// physical size on a printer.
class Font {
public:
    enum Style { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
    enum Pitch { fpDefault, fpVariable, fpFixed };

    Font();
    // The Qt font exactly as it stands.
    explicit Font(const QFont& font, Color color = clWindowText);
    // A copy takes the look, not the owner's notice.
    Font(const Font& other);
    Font& operator=(const Font& other);

    // Takes the other font's look (and keeps its own notice); one change
    // notice when anything differs.
    void Assign(const Font& other);

    // The owner's notice, called after every change.
    void setOnChange(std::function<void()> onChange) { onChange_ = std::move(onChange); }

    const QFont& qfont() const { return font_; }
    // The face, size and style of a Qt font, exactly as it stands (its point
    // size is not rounded to whole pixels); the colour stays.
    void setQFont(const QFont& font);

    QString Name() const { return font_.family(); }
    void setName(const QString& name);
    int Height() const { return height_; }
    void setHeight(int height);
    int Size() const;
    void setSize(int size);
    int Style() const;
    void setStyle(int style);
    Color color() const { return color_; }
    void setColor(Color color);
    Pitch pitch() const { return pitch_; }
    void setPitch(Pitch pitch);
    int Charset() const { return charset_; }
    void setCharset(int charset);
    int PixelsPerInch() const { return pixelsPerInch_; }
    // Keeps the height in pixels: the point size follows.
    void setPixelsPerInch(int ppi);

    // The painter draws text in this font and colour from now on.
    void applyTo(QPainter& painter) const;

    bool sameLook(const Font& other) const;

private:
    void applyHeight();
    void changed();

    QFont font_;
    int height_;
    Color color_;
    Pitch pitch_ = fpDefault;
    int charset_ = 1;
    int pixelsPerInch_;
    std::function<void()> onChange_;
};

} // namespace vendrok::ui
