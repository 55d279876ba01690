/*
 * Paints a cell's edit button or check box from cached pictures and works out default button
 * widths. PaintEditButton turns its arguments into a ButtonKey, and check boxes branch off to fill
 * a key of their own. Both routes end in copyPiece, which fetches the picture for the key and
 * draws it at the piece's corner. The key's size must be that of the piece drawn, so any shrinking
 * for a frame comes before the lookup.
 */
#include "grid/button_paint/edit_button_paint.h"

#include "grid/button_paint/buttons_bitmap_cache.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text/text_layout.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace vendrok::grid {

namespace {

void copyPiece(QPainter& canvas, const QRect& piece, const ButtonKey& key)
{
    const QPixmap& pixmap = ButtonsBitmapCache().get(key);
    if (!pixmap.isNull())
        canvas.drawPixmap(piece.topLeft(), pixmap);
}

void parentFrame(QPainter& canvas, const QRect& r, ui::Color parentColor)
{
    QRect work = r;
    ui::frame3D(canvas, work, parentColor, parentColor);
}

void paintCheckBox(QPainter& canvas, const QRect& rect, ui::Color parentColor, int state, bool flat)
{
    const int side = std::min(rect.width(), rect.height());
    // In a 20 by 17 cell the side is 17 and 3 pixels are left over across: 3 / 2 puts 1 on the
    // left and 2 on the right.
    QRect square(rect.x() + (rect.width() - side) / 2, rect.y() + (rect.height() - side) / 2, side, side);
    ButtonKey key;
    key.kind = ebkCheckBox;
    key.flat = flat;
    // The active, enabled and arrow fields keep their defaults, so check boxes of equal size,
    // state and flatness share one picture.
    key.stateOrPressed = state;
    const QRect piece = flat ? square.adjusted(1, 1, -1, -1) : square;
    key.width = piece.width();
    key.height = piece.height();
    copyPiece(canvas, piece, key);
    if (flat)
        parentFrame(canvas, square, parentColor);
}

} // namespace

void PaintEditButton(QPainter& canvas, const QRect& rect, ui::Color parentColor, int checkState, bool enabled,
                     bool active, bool flat, int downButton, int kind)
{
    if (kind < ebkDropDown || kind > ebkMinus)
        return; // a glyph button draws its own picture
    if (kind == ebkCheckBox) {
        paintCheckBox(canvas, rect, parentColor, checkState, flat);
        return;
    }
    const bool flatIdle = flat && !active;
    ButtonKey key;
    key.kind = kind;
    key.flat = flat;
    key.active = active;
    key.enabled = enabled;
    // The key is captured by reference and reused: each call overwrites the size, pressed state
    // and arrow, while kind and look stay as set above.
    const auto piece = [&](const QRect& r, bool pressed, int arrow) {
        const QRect inner = flatIdle ? r.adjusted(1, 1, -1, -1) : r;
        key.width = inner.width();
        key.height = inner.height();
        key.stateOrPressed = pressed ? 1 : 0;
        key.arrow = arrow;
        copyPiece(canvas, inner, key);
        if (flatIdle)
            parentFrame(canvas, r, parentColor);
    };
    if (kind != ebkUpDown) {
        piece(rect, downButton != 0, 0);
        return;
    }
    // With a height of 21 each half is 10 high: the lower one starts at offset 11, and the row at
    // offset 10 is filled below.
    const int half = rect.height() / 2;
    piece(QRect(rect.x(), rect.y(), rect.width(), half), downButton == 1, 0);
    piece(QRect(rect.x(), rect.y() + rect.height() - half, rect.width(), half), downButton == 2, 1);
    if (rect.height() % 2 != 0 || flatIdle)
        ui::fillRect(canvas, QRect(rect.x(), rect.y() + half, rect.width(), rect.height() - 2 * half),
                     parentColor);
}

int FlatButtonWidth()
{
    // Worked out on the first call and kept, so a later change of font or style does not alter it.
    // A line height of 16 gives 10.67, rounded to 11; a height of 15 gives 10, made odd as 9.
    static const int width = [] {
        const int height = ui::TextMeasure(QApplication::font(), nullptr).lineHeight();
        int w = static_cast<int>(std::lround(height * 2 / 3.0));
        if (w % 2 == 0)
            --w;
        return std::min(w, QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    }();
    return width;
}

int DefaultEditButtonWidth(bool flat)
{
    return flat ? FlatButtonWidth() + 1 : QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

} // namespace vendrok::grid
