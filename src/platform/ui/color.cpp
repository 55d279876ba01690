/*
 * Translates between the controls' 32-bit colour values and QColor, with a Qt palette supplying
 * the system colours. toQColor() settles the two special values itself and sends the rest through
 * colorToRgb(), which looks up a system index or strips a plain value to its RGB bytes. The
 * overloads without a palette ask the application's palette at each call, so a widget's own
 * palette has no effect on them.
 */
#include "platform/ui/color.h"

#include <QApplication>

namespace vendrok::ui {

namespace {

// Where each system colour comes from in a Qt palette.
QColor systemColorOf(int index, const QPalette& p)
{
    // Several indices share one palette role. Those not listed, such as 0, 4 and 30, fall back to
    // the window colour.
    switch (index) {
    case 5:
        return p.color(QPalette::Base);
    case 6:
    case 21:
        return p.color(QPalette::Shadow);
    case 8:
        return p.color(QPalette::Text);
    case 13:
        return p.color(QPalette::Highlight);
    case 14:
        return p.color(QPalette::HighlightedText);
    case 15:
        return p.color(QPalette::Button);
    case 16:
        return p.color(QPalette::Dark);
    case 17:
        return p.color(QPalette::Disabled, QPalette::Text);
    case 18:
        return p.color(QPalette::ButtonText);
    case 20:
        return p.color(QPalette::Light);
    case 22:
        return p.color(QPalette::Midlight);
    case 23:
        return p.color(QPalette::ToolTipText);
    case 24:
        return p.color(QPalette::ToolTipBase);
    case 7:
    case 9:
        return p.color(QPalette::WindowText);
    case 2:
    case 27:
    case 29:
        return p.color(QPalette::Highlight);
    case 3:
    case 11:
    case 28:
        return p.color(QPalette::Inactive, QPalette::Highlight);
    case 19:
        return p.color(QPalette::Inactive, QPalette::HighlightedText);
    case 26:
        return p.color(QPalette::Link);
    case 12:
        return p.color(QPalette::Dark);
    default:
        return p.color(QPalette::Window);
    }
}

QColor rgbToQColor(Color c)
{
    const auto v = static_cast<std::uint32_t>(c);
    return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
}

} // namespace

Color colorToRgb(Color c, const QPalette& palette)
{
    // This must precede the mask below, which would turn clNone (0x1FFFFFFF) into white and
    // clDefault (0x20000000) into black.
    if (c == clNone || c == clDefault)
        return c;
    if (isSystemColor(c))
        return fromQColor(systemColorOf(static_cast<int>(static_cast<std::uint32_t>(c) & 0xFF), palette));
    return static_cast<Color>(static_cast<std::uint32_t>(c) & 0x00FFFFFFu);
}

Color colorToRgb(Color c)
{
    return colorToRgb(c, QApplication::palette());
}

QColor toQColor(Color c, const QPalette& palette, QColor fallback)
{
    if (c == clNone)
        return QColor(Qt::transparent);
    if (c == clDefault)
        return fallback;
    return rgbToQColor(colorToRgb(c, palette));
}

QColor toQColor(Color c)
{
    return toQColor(c, QApplication::palette());
}

Color fromQColor(const QColor& c)
{
    // The result is a plain RGB value, so a system colour sent through QColor and back no longer
    // follows the palette.
    return rgbColor(c.red(), c.green(), c.blue());
}

} // namespace vendrok::ui
