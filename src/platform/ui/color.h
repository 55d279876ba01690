#pragma once

#include <QColor>
#include <QPalette>

#include <cstdint>

namespace vendrok::ui {

// A colour as the controls store and publish it: 0x00BBGGRR for an RGB value,
// 0x80000000 + index for a system colour, or one of the two special values.
// Stored as a signed 32-bit integer, so a system colour reads negative in a
// settings file.
using Color = std::int32_t;

constexpr Color systemColor(int index)
{
    return static_cast<Color>(0x80000000u | static_cast<std::uint32_t>(index));
}

constexpr Color rgbColor(int red, int green, int blue)
{
    return static_cast<Color>((static_cast<std::uint32_t>(blue & 0xFF) << 16) |
                              (static_cast<std::uint32_t>(green & 0xFF) << 8) |
                              static_cast<std::uint32_t>(red & 0xFF));
}

constexpr Color clNone = 0x1FFFFFFF;
constexpr Color clDefault = 0x20000000;

constexpr Color clBlack = rgbColor(0, 0, 0);
constexpr Color clMaroon = rgbColor(0x80, 0, 0);
constexpr Color clGreen = rgbColor(0, 0x80, 0);
constexpr Color clNavy = rgbColor(0, 0, 0x80);
constexpr Color clPurple = rgbColor(0x80, 0, 0x80);
constexpr Color clGray = rgbColor(0x80, 0x80, 0x80);
constexpr Color clSilver = rgbColor(0xC0, 0xC0, 0xC0);
constexpr Color clRed = rgbColor(0xFF, 0, 0);
constexpr Color clBlue = rgbColor(0, 0, 0xFF);
constexpr Color clFuchsia = rgbColor(0xFF, 0, 0xFF);
constexpr Color clWhite = rgbColor(0xFF, 0xFF, 0xFF);
constexpr Color clOlive = rgbColor(0x80, 0x80, 0);
constexpr Color clTeal = rgbColor(0, 0x80, 0x80);
constexpr Color clLime = rgbColor(0, 0xFF, 0);
constexpr Color clYellow = rgbColor(0xFF, 0xFF, 0);
constexpr Color clAqua = rgbColor(0, 0xFF, 0xFF);
constexpr Color clLtGray = clSilver;
constexpr Color clDkGray = clGray;
constexpr Color clMoneyGreen = rgbColor(0xC0, 0xDC, 0xC0);
constexpr Color clSkyBlue = rgbColor(0xA6, 0xCA, 0xF0);
constexpr Color clCream = rgbColor(0xFF, 0xFB, 0xF0);
constexpr Color clMedGray = rgbColor(0xA0, 0xA0, 0xA4);

// System colours by their index.
constexpr Color clScrollBar = systemColor(0);
constexpr Color clBackground = systemColor(1);
constexpr Color clActiveCaption = systemColor(2);
constexpr Color clInactiveCaption = systemColor(3);
constexpr Color clMenu = systemColor(4);
constexpr Color clWindow = systemColor(5);
constexpr Color clWindowFrame = systemColor(6);
constexpr Color clMenuText = systemColor(7);
constexpr Color clWindowText = systemColor(8);
constexpr Color clCaptionText = systemColor(9);
constexpr Color clActiveBorder = systemColor(10);
constexpr Color clInactiveBorder = systemColor(11);
constexpr Color clAppWorkSpace = systemColor(12);
constexpr Color clHighlight = systemColor(13);
constexpr Color clHighlightText = systemColor(14);
constexpr Color clBtnFace = systemColor(15);
constexpr Color clBtnShadow = systemColor(16);
constexpr Color clGrayText = systemColor(17);
constexpr Color clBtnText = systemColor(18);
constexpr Color clInactiveCaptionText = systemColor(19);
constexpr Color clBtnHighlight = systemColor(20);
constexpr Color cl3DDkShadow = systemColor(21);
constexpr Color cl3DLight = systemColor(22);
constexpr Color clInfoText = systemColor(23);
constexpr Color clInfoBk = systemColor(24);
constexpr Color clHotLight = systemColor(26);
constexpr Color clGradientActiveCaption = systemColor(27);
constexpr Color clGradientInactiveCaption = systemColor(28);
constexpr Color clMenuHighlight = systemColor(29);
constexpr Color clMenuBar = systemColor(30);

constexpr bool isSystemColor(Color c)
{
    return (static_cast<std::uint32_t>(c) & 0xFF000000u) == 0x80000000u;
}

// The RGB value (0x00BBGGRR) of a colour; a system colour is looked up in the
// palette. clNone and clDefault have no RGB value and come back unchanged.
Color colorToRgb(Color c, const QPalette& palette);
Color colorToRgb(Color c);

// The colour to paint with. clNone gives a transparent colour; clDefault gives
// `fallback`.
QColor toQColor(Color c, const QPalette& palette, QColor fallback = QColor());
QColor toQColor(Color c);

// The colour value of an opaque QColor (alpha is dropped).
Color fromQColor(const QColor& c);

} // namespace vendrok::ui
