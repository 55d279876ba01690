/*
 * Translates between a QFont and the font values of settings files. Getters read the current font
 * through getFont_, and setters change a copy and put it back through setFont_, so the same code
 * serves a widget's font and a QFont property. Values Qt cannot hold are stored as dynamic
 * properties on the holder, and so outlive this object. Pitch and a widget's colour are stored
 * with the Qt state they belonged to and are ignored once that state has changed.
 */
#include "controls/form_storage/font_properties.h"
#include "platform/mul_div.h"

#include "controls/form_storage/screen_info.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

#include <cstdint>
#include <cstdlib>

namespace vendrok::controls {

using platform::mulDiv;

namespace {

constexpr int kDefaultCharset = 1;
// The system's window text colour: a system colour, as settings files hold it.
constexpr int kWindowTextColor = static_cast<int>(0x80000008u);

bool isRgb(int color)
{
    // Plain colours have an empty top byte: 0x0000FF passes, while 0x80000008 does not.
    return (static_cast<std::uint32_t>(color) & 0xFF000000u) == 0;
}

int rgbOf(const QColor& c)
{
    // Red sits in the lowest byte: pure red gives 255 and pure blue 255 << 16 = 16711680. Alpha is
    // dropped.
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

} // namespace

FontProperties::FontProperties(QObject* holder, QByteArray memoryKey)
    : holder_(holder), memoryKey_(std::move(memoryKey))
{
}

std::unique_ptr<FontProperties> FontProperties::forWidget(QWidget* widget)
{
    // The constructor is private, so std::make_unique cannot reach it. The widget is captured as a
    // bare pointer and must outlive the returned object.
    std::unique_ptr<FontProperties> f(new FontProperties(widget, "vendrok.Font"));
    f->widget_ = widget;
    f->getFont_ = [widget] { return widget->font(); };
    f->setFont_ = [widget](const QFont& font) { widget->setFont(font); };
    return f;
}

std::unique_ptr<FontProperties> FontProperties::forProperty(QObject* holder, const QMetaProperty& property)
{
    // The property's name is part of the key, so two font properties of one holder keep separate
    // memories.
    std::unique_ptr<FontProperties> f(new FontProperties(holder, QByteArray("vendrok.") + property.name()));
    f->getFont_ = [holder, property] { return property.read(holder).value<QFont>(); };
    f->setFont_ = [holder, property](const QFont& font) { property.write(holder, font); };
    return f;
}

void FontProperties::changeFont(const std::function<void(QFont&)>& change)
{
    QFont f = font();
    change(f);
    setFont_(f);
}

// What Qt has no place for is kept as (value, the Qt state it stood for); it
// counts only while that state is still there.
QVariant FontProperties::remembered(const char* what) const
{
    // A value that was not stored comes back as an invalid QVariant, which toList turns into an
    // empty list.
    return holder_->property(memoryKey_ + "." + what);
}

void FontProperties::remember(const char* what, const QVariant& value)
{
    holder_->setProperty(memoryKey_ + "." + what, value);
}

int FontProperties::Charset() const
{
    const QVariant v = remembered("Charset");
    return v.isValid() ? v.toInt() : kDefaultCharset;
}

void FontProperties::setCharset(int charset)
{
    remember("Charset", charset);
}

int FontProperties::Color() const
{
    const QVariantList memory = remembered("Color").toList();
    if (!widget_)
        return memory.isEmpty() ? kWindowTextColor : memory[0].toInt();
    const QPalette::ColorRole role = widget_->foregroundRole();
    const QColor current = widget_->palette().color(role);
    // The stored value counts only while the palette still shows the colour set with it; if the
    // text has since been made red, the answer is 255.
    if (memory.size() == 2 && memory[1].toInt() == rgbOf(current))
        return memory[0].toInt();
    if (!widget_->palette().isBrushSet(QPalette::Active, role))
        return kWindowTextColor;
    return rgbOf(current);
}

void FontProperties::setColor(int color)
{
    if (!widget_) {
        remember("Color", QVariantList{color});
        return;
    }
    const QPalette::ColorRole role = widget_->foregroundRole();
    QColor wanted;
    if (isRgb(color)) {
        wanted = QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
        // An invalid QVariant removes the dynamic property, so an earlier system colour is not
        // reported any more.
        remember("Color", QVariant());
    } else {
        // A system colour, "none" or "default": the colour the widget would
        // have had of itself.
        wanted = QApplication::palette(widget_).color(role);
        remember("Color", QVariantList{color, rgbOf(wanted)});
    }
    // An equal colour leaves the widget's palette as it is, without adding a colour of its own.
    if (widget_->palette().color(role) != wanted) {
        QPalette palette = widget_->palette();
        palette.setColor(role, wanted);
        widget_->setPalette(palette);
    }
}

int FontProperties::Height() const
{
    const QFont f = font();
    // The negative sign marks a pixel size. A font set in points has pixelSize -1 and is
    // converted: 12 points at 96 pixels per inch give -(12 * 96 / 72) = -16.
    return f.pixelSize() > 0 ? -f.pixelSize() : -mulDiv(f.pointSize(), screenPixelsPerInch(), 72);
}

void FontProperties::setHeight(int height)
{
    // The sign is dropped, so 16 and -16 both mean 16 pixels; zero leaves the font alone. Qt keeps
    // one unit at a time, so of setHeight and setSize the later call wins.
    if (height != 0)
        changeFont([height](QFont& f) { f.setPixelSize(std::abs(height)); });
}

QString FontProperties::Name() const
{
    return font().family();
}

void FontProperties::setName(const QString& name)
{
    changeFont([&name](QFont& f) { f.setFamily(name); });
}

FontProperties::TFontPitch FontProperties::Pitch() const
{
    const bool fixed = font().fixedPitch();
    const QVariantList memory = remembered("Pitch").toList();
    // After setPitch(fpVariable) the memory is (fpVariable, false), which holds until something
    // makes the font fixed; then the font's own state answers.
    if (memory.size() == 2 && memory[1].toBool() == fixed)
        return static_cast<TFontPitch>(memory[0].toInt());
    return fixed ? fpFixed : fpDefault;
}

void FontProperties::setPitch(TFontPitch pitch)
{
    const bool fixed = pitch == fpFixed;
    changeFont([fixed](QFont& f) { f.setFixedPitch(fixed); });
    remember("Pitch", QVariantList{static_cast<int>(pitch), fixed});
}

int FontProperties::Size() const
{
    const QFont f = font();
    // The reverse of Height: a font of 16 pixels at 96 per inch gives 16 * 72 / 96 = 12 points.
    return f.pointSize() > 0 ? f.pointSize() : mulDiv(f.pixelSize(), 72, screenPixelsPerInch());
}

void FontProperties::setSize(int size)
{
    if (size > 0)
        changeFont([size](QFont& f) { f.setPointSize(size); });
}

FontProperties::TFontStyles FontProperties::Style() const
{
    const QFont f = font();
    TFontStyles style;
    // Qt counts weights above medium as bold, so a demi-bold font reports fsBold as well.
    style.setFlag(fsBold, f.bold());
    style.setFlag(fsItalic, f.italic());
    style.setFlag(fsUnderline, f.underline());
    style.setFlag(fsStrikeOut, f.strikeOut());
    return style;
}

void FontProperties::setStyle(TFontStyles style)
{
    // Flags missing from the set are switched off, and all four changes reach the holder in one
    // write.
    changeFont([style](QFont& f) {
        f.setBold(style.testFlag(fsBold));
        f.setItalic(style.testFlag(fsItalic));
        f.setUnderline(style.testFlag(fsUnderline));
        f.setStrikeOut(style.testFlag(fsStrikeOut));
    });
}

} // namespace vendrok::controls
