#pragma once

#include "platform/ui/bitmap.h"
#include "platform/ui/color.h"

#include <QRect>
#include <QString>

#include <cstdint>

class QFontMetrics;
class QPainter;
class QWidget;

// Glyph and picture drawing shared by the controls.
namespace vendrok::controls {

// Direction of FillGradientRect.
enum GradientDirection { gdTopToBottom = 0, gdBottomToTop = 1, gdLeftToRight = 2, gdRightToLeft = 3 };

// Dest becomes cell `index` of a strip of cols x rows cells (cells counted
// along the rows); Dest takes Source's transparent colour and flag.
void CopyBitmapCell(const ui::Bitmap& source, ui::Bitmap& dest, int cols, int rows, int index);

// Paints what lies behind `control` (its parent's own background and the
// sibling controls below it) onto `canvas`, in the control's coordinates.
void PaintParentBackground(QWidget* control, QPainter& canvas);

// A stretched copy of part of `source`, leaving out every pixel of the
// transparent colour (an RGB value).
void TransparentStretchBlt(QPainter& dest, const QRect& destRect, const QImage& source,
                           const QRect& sourceRect, ui::Color transparent);

// A source or destination size below 1 means the bitmap's own; clNone draws
// every pixel; clDefault leaves out the bitmap's bottom-left colour.
void StretchBitmapTransparent(QPainter& canvas, const ui::Bitmap& bitmap, ui::Color transparentColor,
                              QRect sourceRect, QRect destRect);
void DrawBitmapTransparent(QPainter& canvas, int x, int y, const ui::Bitmap& bitmap,
                           ui::Color transparentColor);

// The disabled look of a glyph: a picture of BackColor with the pixels of
// OutlineColor embossed (HighlightColor one pixel down and right when
// DrawHighlight, ShadowColor in place).
ui::Bitmap MakeDisabledBitmap(const ui::Bitmap& source, ui::Color outlineColor, ui::Color backColor,
                              bool drawHighlight, ui::Color shadowColor, ui::Color highlightColor);
ui::Bitmap MakeDisabledGlyph(const ui::Bitmap& source, ui::Color outlineColor);

// One image (with its alpha as mask) in the disabled look: its opaque pixels
// embossed onto the canvas.
void DrawImageDisabled(const QImage& image, QPainter& canvas, int x, int y, bool drawHighlight,
                       ui::Color shadowColor, ui::Color highlightColor);

void FillGradientRect(QPainter& canvas, const QRect& r, ui::Color beginColor, ui::Color endColor,
                      int direction, std::uint8_t colors);

// The text shortened with "..." until it is at most maxWidth pixels wide.
QString ShortenTextToWidth(const QString& text, const QFontMetrics& metrics, int maxWidth);

constexpr int RectWidth(const QRect& r)
{
    return r.width();
}
constexpr int RectHeight(const QRect& r)
{
    return r.height();
}

// An RGB colour with the palette-relative flag.
ui::Color PaletteRelativeColor(ui::Color c);

} // namespace vendrok::controls
