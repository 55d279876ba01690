/*
 * Drawing helpers for bitmaps, backgrounds, gradients and text. Transparent drawing goes from
 * DrawBitmapTransparent through StretchBitmapTransparent, which settles default sizes and the key
 * colour, to TransparentStretchBlt, which removes that colour and scales. The disabled looks share
 * one scheme: a mask marks the pixels to keep, and paintedMask colours it once as a highlight and
 * once as a shadow. The functions keep no state between calls, and those that change a painter's
 * settings save and restore them.
 */
#include "controls/common/graphic_utils.h"
#include "platform/mul_div.h"

#include "platform/ui/canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

namespace vendrok::controls {

using platform::mulDiv;

namespace {

// The top byte is cleared so that colours compare by red, green and blue alone.
QRgb rgbOf(ui::Color c)
{
    return ui::toQColor(c).rgb() & 0xFFFFFFu;
}

// A picture of `colour` wherever `mask` holds true, transparent elsewhere.
QImage paintedMask(const std::vector<bool>& mask, int w, int h, QRgb colour)
{
    // The mask is read row by row and must hold w * h entries: with w = 16, pixel (3, 2) is entry
    // 2 * 16 + 3 = 35.
    QImage out(w, h, QImage::Format_ARGB32);
    out.fill(Qt::transparent);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (mask[static_cast<size_t>(y * w + x)])
                out.setPixel(x, y, 0xFF000000u | colour);
    return out;
}

} // namespace

void CopyBitmapCell(const ui::Bitmap& source, ui::Bitmap& dest, int cols, int rows, int index)
{
    // At least one column and row, as both are divided by below.
    cols = std::max(cols, 1);
    rows = std::max(rows, 1);
    index = std::max(index, 0);
    const int cellW = source.width() / cols;
    const int cellH = source.height() / rows;
    // Cells count along the rows: in a 64 by 32 bitmap of 4 columns and 2 rows, index 5 is column
    // 1, row 1, the 16 by 16 cell at (16, 16). An index past the last cell is not clamped and
    // copies an area outside the image.
    const int col = index % cols;
    const int row = index / cols;
    dest.setImage(source.image().copy(col * cellW, row * cellH, cellW, cellH));
    dest.setTransparentColor(source.transparentColor());
    dest.setTransparent(source.transparent());
}

void PaintParentBackground(QWidget* control, QPainter& canvas)
{
    if (control == nullptr || control->parentWidget() == nullptr)
        return;
    QWidget* parent = control->parentWidget();
    const QRect bounds = control->geometry();
    canvas.save();
    // The parent's own background, without any of its children.
    parent->render(canvas.device(), QPoint(), QRegion(bounds), QWidget::DrawWindowBackground);
    // Then the siblings below the control, bottom first.
    for (QObject* child : parent->children()) {
        // Children are kept in stacking order, so those from here on lie above the control and are
        // not part of its background.
        if (child == control)
            break;
        auto* sibling = qobject_cast<QWidget*>(child);
        if (sibling == nullptr || !sibling->isVisible() || sibling->isWindow() ||
            !sibling->geometry().intersects(bounds))
            continue;
        // The overlap is in the parent's coordinates and is shifted twice. With the control at
        // (10, 10), 50 by 50, and a sibling at (30, 0), 100 by 20, it is 30 by 10 at (30, 10):
        // drawn at (20, 0) in the control, taken from (0, 10) in the sibling.
        const QRect overlap = sibling->geometry().intersected(bounds);
        sibling->render(canvas.device(), overlap.topLeft() - bounds.topLeft(),
                        QRegion(overlap.translated(-sibling->pos())), QWidget::DrawChildren);
    }
    canvas.restore();
}

void TransparentStretchBlt(QPainter& dest, const QRect& destRect, const QImage& source,
                           const QRect& sourceRect, ui::Color transparent)
{
    // The key colour is removed before scaling, while the pixels still have their exact colours.
    // Unsmoothed scaling then keeps edge pixels from being blended.
    const QImage part = ui::withoutColor(source.copy(sourceRect), transparent);
    dest.save();
    dest.setRenderHint(QPainter::SmoothPixmapTransform, false);
    dest.drawImage(destRect, part);
    dest.restore();
}

void StretchBitmapTransparent(QPainter& canvas, const ui::Bitmap& bitmap, ui::Color transparentColor,
                              QRect sourceRect, QRect destRect)
{
    if (bitmap.empty())
        return;
    // An empty target side takes the bitmap's own size, each side by itself, but a source
    // rectangle with either side empty becomes the whole bitmap.
    if (destRect.width() < 1)
        destRect.setWidth(bitmap.width());
    if (destRect.height() < 1)
        destRect.setHeight(bitmap.height());
    if (sourceRect.width() < 1 || sourceRect.height() < 1)
        sourceRect = QRect(0, 0, bitmap.width(), bitmap.height());
    // clNone means no transparency at all, so the bitmap is drawn opaque.
    if (transparentColor == ui::clNone) {
        canvas.save();
        canvas.setRenderHint(QPainter::SmoothPixmapTransform, false);
        canvas.drawImage(destRect, bitmap.image(), sourceRect);
        canvas.restore();
        return;
    }
    // By default the bottom left pixel gives the transparent colour, (0, 15) in a bitmap 16 high.
    if (transparentColor == ui::clDefault)
        transparentColor = bitmap.pixel(0, bitmap.height() - 1);
    // A monochrome bitmap has white as its transparent colour, whatever colour was asked for.
    const ui::Color key = bitmap.monochrome() ? ui::clWhite : ui::colorToRgb(transparentColor);
    TransparentStretchBlt(canvas, destRect, bitmap.image(), sourceRect, key);
}

void DrawBitmapTransparent(QPainter& canvas, int x, int y, const ui::Bitmap& bitmap,
                           ui::Color transparentColor)
{
    StretchBitmapTransparent(canvas, bitmap, transparentColor, QRect(0, 0, bitmap.width(), bitmap.height()),
                             QRect(x, y, bitmap.width(), bitmap.height()));
}

ui::Bitmap MakeDisabledBitmap(const ui::Bitmap& source, ui::Color outlineColor, ui::Color backColor,
                              bool drawHighlight, ui::Color shadowColor, ui::Color highlightColor)
{
    const int w = source.width();
    const int h = source.height();
    QImage result(w, h, QImage::Format_RGB32);
    result.fill(ui::toQColor(backColor));
    // An empty source gives an empty bitmap, as there is no image to paint on.
    if (w > 0 && h > 0) {
        // Without alpha, every pixel can be compared with the outline colour by its colour alone.
        const QImage work = source.image().convertToFormat(QImage::Format_RGB32);
        const QRgb outline = rgbOf(outlineColor);
        std::vector<bool> mask(static_cast<size_t>(w * h));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                mask[static_cast<size_t>(y * w + x)] = (work.pixel(x, y) & 0xFFFFFFu) == outline;
        // The highlight goes first, one pixel right and down, and the shadow over it. An outline
        // pixel at (3, 3) becomes shadow there and highlight at (4, 4), unless (4, 4) is an
        // outline pixel too. Highlight falling past the right or bottom edge is cut off.
        QPainter p(&result);
        if (drawHighlight)
            p.drawImage(1, 1, paintedMask(mask, w, h, rgbOf(highlightColor)));
        p.drawImage(0, 0, paintedMask(mask, w, h, rgbOf(shadowColor)));
    }
    ui::Bitmap out(result);
    return out;
}

ui::Bitmap MakeDisabledGlyph(const ui::Bitmap& source, ui::Color outlineColor)
{
    return MakeDisabledBitmap(source, outlineColor, ui::clBtnFace, true, ui::clBtnShadow, ui::clBtnHighlight);
}

void DrawImageDisabled(const QImage& image, QPainter& canvas, int x, int y, bool drawHighlight,
                       ui::Color shadowColor, ui::Color highlightColor)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    const int w = argb.width();
    const int h = argb.height();
    std::vector<bool> mask(static_cast<size_t>(w * h));
    // Here opacity, not colour, decides: pixels at least half opaque are kept, so soft edges turn
    // hard.
    for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px)
            mask[static_cast<size_t>(py * w + px)] = qAlpha(argb.pixel(px, py)) >= 128;
    // The highlight needs one more pixel to the right of and below the image's own size.
    if (drawHighlight)
        canvas.drawImage(x + 1, y + 1, paintedMask(mask, w, h, rgbOf(highlightColor)));
    canvas.drawImage(x, y, paintedMask(mask, w, h, rgbOf(shadowColor)));
}

void FillGradientRect(QPainter& canvas, const QRect& r, ui::Color beginColor, ui::Color endColor,
                      int direction, std::uint8_t colors)
{
    if (r.width() <= 0 || r.height() <= 0)
        return;
    // One colour makes no gradient; the begin colour fills the area whatever the direction.
    if (colors < 2) {
        ui::fillRect(canvas, r, beginColor);
        return;
    }
    // Swapping the end colours for the two backward directions lets the loop run top to bottom or
    // left to right in every case.
    const bool reversed = direction == gdBottomToTop || direction == gdRightToLeft;
    const QColor first = ui::toQColor(reversed ? endColor : beginColor);
    const QColor last = ui::toQColor(reversed ? beginColor : endColor);
    const bool vertical = direction == gdTopToBottom || direction == gdBottomToTop;
    const int extent = vertical ? r.height() : r.width();
    // No more bands than pixels, but at least two, since the colour steps divide by n - 1.
    const int n = std::max(2, std::min<int>(colors, extent));
    // Whole pixels per band: an extent of 100 with 32 colours gives bands of 3 pixels, 96 in all,
    // and leaves 4 for the tail. An extent of 1 gives size 0, and the tail alone fills it.
    const int size = extent / n;
    const int dr = last.red() - first.red();
    const int dg = last.green() - first.green();
    const int db = last.blue() - first.blue();
    if (size > 0) {
        for (int i = 0; i < n; ++i) {
            // Band 0 has exactly the first colour and band n - 1 exactly the last. The differences
            // may be negative, for a channel that gets darker.
            const QColor band(first.red() + mulDiv(i, dr, n - 1), first.green() + mulDiv(i, dg, n - 1),
                              first.blue() + mulDiv(i, db, n - 1));
            const QRect part = vertical ? QRect(r.x(), r.y() + i * size, r.width(), size)
                                        : QRect(r.x() + i * size, r.y(), size, r.height());
            canvas.fillRect(part, band);
        }
    }
    const int rest = extent - size * n;
    if (rest > 0) {
        // The pixels left by the rounding continue the last band's colour, so no strip stays
        // unpainted.
        const QColor tail = ui::toQColor(reversed ? beginColor : endColor);
        const QRect part = vertical ? QRect(r.x(), r.y() + extent - rest, r.width(), rest)
                                    : QRect(r.x() + extent - rest, r.y(), rest, r.height());
        canvas.fillRect(part, tail);
    }
}

QString ShortenTextToWidth(const QString& text, const QFontMetrics& metrics, int maxWidth)
{
    QString result = text;
    // The first try already drops two characters for the dots: "Calendar" becomes "Calend...",
    // then "Calen...", until it fits or only the dots remain. Those are returned even when they
    // are too wide themselves.
    for (qsizetype keep = text.size() - 2; metrics.horizontalAdvance(result) > maxWidth && keep >= 0;
         --keep) {
        result = text.left(keep) + QStringLiteral("...");
        if (keep == 0)
            break;
    }
    // A text of one character never enters the loop, so its replacement by dots is made here.
    if (metrics.horizontalAdvance(result) > maxWidth && text.size() < 2)
        result = QStringLiteral("...");
    return result;
}

ui::Color PaletteRelativeColor(ui::Color c)
{
    // The colour is resolved to plain RGB before the bit is set in its top byte: 0x000000FF
    // becomes 0x020000FF.
    return static_cast<ui::Color>(static_cast<std::uint32_t>(ui::colorToRgb(c)) | 0x02000000u);
}

} // namespace vendrok::controls
