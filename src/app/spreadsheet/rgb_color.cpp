/*
 * Converts a ui::Color to the number files carry, settling system colours first because they name
 * a palette entry and hold no channels themselves.
 */
#include "app/spreadsheet/rgb_color.h"

#include <QGuiApplication>

namespace vendrok::app {

std::uint32_t rgbOf(ui::Color color)
{
    ui::Color value = color;
    if (ui::isSystemColor(color)) {
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            value = ui::colorToRgb(color);
        } else {
            const bool text = color == ui::clWindowText || color == ui::clBtnText ||
                              color == ui::clMenuText || color == ui::clInfoText;
            value = text ? ui::clBlack : ui::clWhite;
        }
    }
    const auto v = static_cast<std::uint32_t>(value);
    // Swaps the outer bytes: 0x0000FF becomes 0xFF0000. Anything above 24 bits is dropped.
    return ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF);
}

} // namespace vendrok::app
