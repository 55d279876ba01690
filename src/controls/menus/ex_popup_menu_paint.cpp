// Measuring and drawing the items of a menu that draws itself.
#include "controls/menus/ex_popup_menu.h"

#include "controls/common/graphic_utils.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image_list.h"

#include <QApplication>
#include <QMetaMethod>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace vendrok::controls {

namespace {

// The menu check mark's width at the usual screen resolution.
constexpr int checkMarkWidth = 13;
// The gap before and after a picture.
const int menuMarginOffset = static_cast<int>(std::lround(0.3 * checkMarkWidth));
constexpr int marginColours = 32;

// Takes out every ampersand, so "&Open" is measured as "Open". Drawing keeps the mark, because the
// text flags there turn it into an underline.
QString withoutAccelerators(const QString& caption)
{
    return QString(caption).remove(u'&');
}

QString shortcutText(const QAction* item)
{
    return item->shortcut().toString(QKeySequence::NativeText);
}

// The room between the caption and short-cut columns.
int columnGap(const QFontMetrics& fm)
{
    // Four spaces in the item's own font, so the gap grows with the text.
    return fm.horizontalAdvance(QStringLiteral("    "));
}

bool sameColour(ui::Color a, ui::Color b)
{
    // Compares the converted RGB values, so two differently named colours count as equal when they
    // come out the same on screen.
    return ui::colorToRgb(a) == ui::colorToRgb(b);
}

// A tick, or a bullet for a radio item, centred in the rectangle.
void drawCheck(QPainter& canvas, const QRect& r, bool radio, ui::Color ink)
{
    // The saved state keeps the pen, brush and smoothing set here from leaking into the pictures
    // and text painted afterwards.
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing, true);
    const QColor colour = ui::toQColor(ink);
    const QPointF c = QRectF(r).center();
    if (radio) {
        canvas.setPen(Qt::NoPen);
        canvas.setBrush(colour);
        canvas.drawEllipse(c, 3, 3);
    } else {
        QPainterPath tick;
        tick.moveTo(c.x() - 3.5, c.y());
        tick.lineTo(c.x() - 1, c.y() + 2.5);
        tick.lineTo(c.x() + 3.5, c.y() - 2.5);
        canvas.setPen(QPen(colour, 1.6));
        canvas.setBrush(Qt::NoBrush);
        canvas.drawPath(tick);
    }
    canvas.restore();
}

// The sunken, dithered frame round the picture of a ticked item when the
// menu shows no tick marks.
void drawCheckLook(QPainter& canvas, QRect r, bool selected, ui::Color grey)
{
    // Leaves a pixel free above and below, so the frames of neighbouring ticked items do not
    // touch.
    r.adjust(0, 1, 0, -1);
    if (selected)
        ui::fillRect(canvas, r, ui::clMenu);
    else
        canvas.fillRect(r, ui::ditherBrush(ui::clMenu, ui::clBtnHighlight));
    ui::frame3D(canvas, r, grey, ui::clBtnHighlight);
}

// An icon as a picture at its own size.
QImage iconPicture(const QIcon& icon)
{
    // A null image is how callers recognise an item without a picture.
    if (icon.isNull())
        return QImage();
    // Takes the first size the icon lists, or 16 by 16 for an icon that lists none.
    const QList<QSize> sizes = icon.availableSizes();
    return icon.pixmap(sizes.isEmpty() ? QSize(16, 16) : sizes.front()).toImage();
}

} // namespace

// Starts from the application's font for QMenu and makes the default action bold. The null test
// matters because defaultAction() is null too when none is set, and a null item would otherwise
// match it.
QFont TExPopupMenu::menuFont(const QAction* item) const
{
    QFont f = QApplication::font("QMenu");
    f.setBold(item != nullptr && defaultAction() == item);
    return f;
}

// Collects the look of one item: defaults first, then whatever the handlers change. Signals are
// emitted on the root menu, so a handler connected there also serves the sub-menus. Measuring
// calls this with an empty state and drawing with the real one, so handlers run for both.
TExPopupMenu::ItemParams TExPopupMenu::itemParams(const QAction* item, TOwnerDrawState state) const
{
    auto* top = const_cast<TExPopupMenu*>(root());
    auto* action = const_cast<QAction*>(item);
    ItemParams p;
    p.font = menuFont(item);
    // In the button styles a selected item keeps the plain menu background, since drawMenuItem()
    // marks it with a frame instead.
    p.color = (state & odSelected) && !buttonStyle() ? ui::clHighlight : ui::clMenu;
    if (top->isSignalConnected(QMetaMethod::fromSignal(&TExPopupMenu::OnGetItemParams))) {
        int colour = p.color;
        emit top->OnGetItemParams(action, state, p.font, colour, p.graphic, p.numGlyphs);
        p.color = colour;
    }
    // A separator loses even a picture that a handler supplied. For other items the icon is used
    // when no handler gave a graphic.
    if (item->isSeparator())
        p.graphic = QImage();
    else if (p.graphic.isNull())
        p.graphic = iconPicture(item->icon());
    // Begins with the item's own index, or -1 for a plain QAction. The handler is asked only if
    // the root has an image list and the item is no separator.
    p.imageIndex = TMenuItem::imageIndexOf(item);
    if (top->images_ && !item->isSeparator())
        emit top->OnGetImageIndex(action, state, p.imageIndex);
    return p;
}

// An item with a short cut gets the widest value among the non-separator items, so that the
// columns line up. One without a short cut needs just its own width: with captions 40 and 90 wide,
// the first item gets 90 if it has a short cut and 40 if not.
int TExPopupMenu::columnWidth(const QAction* item, const std::function<int(const QAction*)>& width) const
{
    int w = width(item);
    if (!item->shortcut().isEmpty())
        for (const QAction* a : actions())
            if (!a->isSeparator())
                w = std::max(w, width(a));
    return w;
}

int TExPopupMenu::captionColumnWidth(const QAction* item, const QFontMetrics& fm) const
{
    return columnWidth(item, [&](const QAction* a) {
        return fm.horizontalAdvance(withoutAccelerators(a->text())) + columnGap(fm);
    });
}

// The added space leaves a little room at the right, and gives an item without a short cut a
// column one space wide.
int TExPopupMenu::shortcutColumnWidth(const QAction* item, const QFontMetrics& fm) const
{
    return columnWidth(item, [&](const QAction* a) { return fm.horizontalAdvance(shortcutText(a) + u' '); });
}

// Adds up the parts that drawMenuItem() lays out from left to right: margins, tick column,
// picture, caption and short cut. A change to the layout there, or in pictureSlot(), has to be
// matched here or the text will not fit.
QSize TExPopupMenu::measureItem(const QAction* item) const
{
    const TExPopupMenu* top = root();
    const ItemParams p = itemParams(item, {});
    const QFontMetrics fm(p.font);
    int height = fm.height() + 4;
    int width = 2 * menuMarginOffset + captionColumnWidth(item, fm) + shortcutColumnWidth(item, fm);
    if (item->menu() != nullptr)
        width += columnGap(fm);
    if (top->showCheckMarks_)
        width += checkMarkWidth;
    // Separators leave before the picture and OnMeasureItem are considered. They are half a text
    // line high but at least 9 pixels: a font height of 16 gives 9, one of 24 gives 12.
    if (item->isSeparator())
        return QSize(width + (top == this ? leftMargin_ + 1 : 0), std::max(fm.height() / 2, 9));
    const ui::ImageList* images = top->images_;
    // The same offset is worked out in pictureSlot(). With a minimum of 10 and images 16 wide it
    // is 18.
    const int pictureOffset =
        images ? std::max(top->minTextOffset_, images->Width() + 2) : top->minTextOffset_;
    if (images) {
        width += std::max(images->Width() + 2, pictureOffset);
        // The width is reserved even for an item without a valid image, which keeps captions
        // aligned, but the height grows only for a real image.
        if (images->validIndex(p.imageIndex))
            height = std::max(height, images->Height() + 4);
    } else if (!p.graphic.isNull()) {
        // A glyph count from 2 to 5 means a strip of equal cells; anything else is one picture. A
        // strip 64 wide with 4 glyphs takes 64 / 4 + 2 = 18 pixels.
        const int cells = p.numGlyphs >= 2 && p.numGlyphs <= 5 ? p.numGlyphs : 1;
        width += std::max(p.graphic.width() / cells + 2, pictureOffset);
        height = std::max(height, p.graphic.height() + 4);
    } else {
        width += pictureOffset;
    }
    // The handler sees and changes the size without the root's left margin, which is added
    // afterwards.
    emit const_cast<TExPopupMenu*>(top)->OnMeasureItem(const_cast<QAction*>(item), width, height);
    if (top == this)
        width += leftMargin_ + 1;
    return QSize(width, height);
}

void TExPopupMenu::DrawItem(QPainter& canvas, QAction* item, const QRect& rect, TOwnerDrawState state)
{
    const ItemParams p = itemParams(item, state);
    QRect r = rect;
    // Moves past the margin band and a one-pixel gap, matching the width added in measureItem().
    if (root() == this)
        r.setLeft(r.left() + leftMargin_ + 1);
    canvas.setFont(p.font);
    // clNone leaves the background as it is.
    if (p.color != ui::clNone)
        ui::fillRect(canvas, r, p.color);
    auto* top = const_cast<TExPopupMenu*>(root());
    // A connected handler replaces the built-in drawing entirely, but finds the font set and the
    // background filled. The connection is tested first because emitting does not tell whether
    // anyone listened.
    if (top->isSignalConnected(QMetaMethod::fromSignal(&TExPopupMenu::OnDrawItem))) {
        emit top->OnDrawItem(&canvas, item, r, state);
        return;
    }
    drawMenuItem(canvas, item, p, state, r);
}

// Works out where the picture and caption go, relative to the left of the item's rectangle after
// the margin. With menuMarginOffset at 4, no tick marks, images 16 wide and no larger minimum
// offset, the slot starts at 4 and is 18 wide, so the caption starts at 4 + 4 + 18 = 26. Without
// any slot it starts at 2 * 4 + 2 = 10.
TExPopupMenu::PictureSlot TExPopupMenu::pictureSlot(const ItemParams& p) const
{
    const TExPopupMenu* top = root();
    const ui::ImageList* images = top->images_;
    PictureSlot slot;
    slot.left = 2 * menuMarginOffset + (top->showCheckMarks_ ? checkMarkWidth : 2);
    const int pictureOffset =
        images ? std::max(top->minTextOffset_, images->Width() + 2) : top->minTextOffset_;
    if (!top->showCheckMarks_ && (!p.graphic.isNull() || pictureOffset > 0))
        slot.left = menuMarginOffset;
    if (images && images->validIndex(p.imageIndex)) {
        slot.width = std::max(images->Width() + 2, pictureOffset);
    } else if (!p.graphic.isNull()) {
        const int cells = p.numGlyphs >= 2 && p.numGlyphs <= 5 ? p.numGlyphs : 1;
        slot.width = std::max(p.graphic.width() / cells + 2, pictureOffset);
    } else {
        slot.width = pictureOffset;
    }
    slot.captionX = slot.width > 0 ? slot.left + menuMarginOffset + slot.width : slot.left;
    return slot;
}

// Adds the shift that DrawItem() applies, so the result counts from the item's outer left edge.
int TExPopupMenu::textOffset(const QAction* item) const
{
    return pictureSlot(itemParams(item, {})).captionX + (root() == this ? leftMargin_ + 1 : 0);
}

// Paints from the frame through tick and picture to the text. It expects DrawItem() to have set
// the canvas font and filled the background, and r to exclude the left margin.
void TExPopupMenu::drawMenuItem(QPainter& canvas, const QAction* item, const ItemParams& p,
                                TOwnerDrawState state, QRect r) const
{
    const TExPopupMenu* top = root();
    const bool selected = state & odSelected;
    const bool disabled = state & odDisabled;
    const bool checked = item->isChecked();
    const bool button = buttonStyle();
    // Without a tick column, a ticked item is shown by a sunken frame round its picture.
    const bool glyphCheck = checked && !top->showCheckMarks_ && !button;
    // Disabled text gets a light copy behind it, which is left out on the selection bar. It stays
    // there if grey text has the bar's own colour, as the text would vanish otherwise.
    const bool highlight = !selected || button || sameColour(ui::clGrayText, ui::clHighlight);
    const ui::Color grey = selected && !button ? ui::clGrayText : ui::clBtnShadow;
    const ui::Color ink = selected && !button ? ui::clHighlightText : ui::clMenuText;

    const PictureSlot slot = pictureSlot(p);
    // The frame works on a copy, so r remains the full rectangle for everything placed below.
    if (selected && top->style_ == msBtnLowered) {
        QRect f = r;
        ui::frame3D(canvas, f, ui::clBtnShadow, ui::clBtnHighlight);
    } else if (selected && top->style_ == msBtnRaised) {
        QRect f = r;
        ui::frame3D(canvas, f, ui::clBtnHighlight, ui::clBtnShadow);
    }
    const bool radio =
        qobject_cast<const TMenuItem*>(item) && static_cast<const TMenuItem*>(item)->RadioItem();
    if (checked && top->showCheckMarks_)
        drawCheck(canvas, QRect(r.left(), r.top(), 2 * menuMarginOffset + checkMarkWidth, r.height()), radio,
                  ink);

    const ui::ImageList* images = top->images_;
    const int w = slot.width;
    const QRect glyph(r.left() + slot.left - 1, r.top(), w + 2, r.height());
    // Centres the picture in the slot. The disabled look is applied here only if the caller has no
    // ready-made disabled cell.
    const auto drawPicture = [&](const QImage& picture, bool embossDisabled) {
        const int px = r.left() + slot.left + (w - picture.width()) / 2;
        const int py = r.top() + (r.height() - picture.height()) / 2;
        if (disabled && embossDisabled)
            DrawImageDisabled(picture, canvas, px, py, highlight, grey, ui::clBtnHighlight);
        else
            canvas.drawImage(px, py, picture);
    };
    if (images && images->validIndex(p.imageIndex)) {
        if (glyphCheck)
            drawCheckLook(canvas, glyph, selected, grey);
        drawPicture(images->image(p.imageIndex), true);
    } else if (!p.graphic.isNull()) {
        const int cells = p.numGlyphs >= 2 && p.numGlyphs <= 5 ? p.numGlyphs : 1;
        const int cellWidth = p.graphic.width() / cells;
        if (glyphCheck)
            drawCheckLook(canvas, glyph, selected, grey);
        // Cells: normal, disabled, selected, ticked.
        int cell = 0;
        // Disabled wins over ticked, and ticked over selected. A state whose cell the strip lacks
        // falls back to the first: a ticked item with 3 glyphs asks for cell 3 and gets cell 0.
        if (cells > 1)
            cell = disabled ? 1 : (checked ? 3 : (selected ? 2 : 0));
        if (cell >= cells)
            cell = 0;
        drawPicture(p.graphic.copy(cell * cellWidth, 0, cellWidth, p.graphic.height()), cells == 1);
    } else if (w > 0 && glyphCheck) {
        // With no picture to frame, the empty slot holds the tick itself.
        drawCheckLook(canvas, glyph, selected, grey);
        drawCheck(canvas, glyph.translated(0, 1), radio, ink);
    }

    if (item->isSeparator()) {
        // Two one-pixel lines, dark above light, look like an engraved groove. For a height of 9
        // they lie 3 and 4 pixels below the top.
        const int y = r.top() + r.height() / 2 - 1;
        ui::fillRect(canvas, QRect(r.left(), y, r.width(), 1), ui::clBtnShadow);
        ui::fillRect(canvas, QRect(r.left(), y + 1, r.width(), 1), ui::clBtnHighlight);
        return;
    }
    const QFontMetrics fm(canvas.font());
    const int flags = Qt::TextShowMnemonic | Qt::AlignVCenter |
                      (layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft);
    const auto text = [&](int left, const QString& s) {
        const QRect area(r.left() + left, r.top(), std::max(0, r.width() - left), r.height());
        // The light copy must come first, one pixel down and right, so that the grey text covers
        // it.
        if (disabled) {
            if (highlight) {
                canvas.setPen(ui::toQColor(ui::clBtnHighlight));
                canvas.drawText(area.translated(1, 1), flags, s);
            }
            canvas.setPen(ui::toQColor(grey));
        } else {
            canvas.setPen(ui::toQColor(ink));
        }
        canvas.drawText(area, flags, s);
    };
    text(slot.captionX, item->text());
    if (item->menu() != nullptr) {
        // The sub-menu's arrow, as the desktop draws it beside any item.
        const int ax = r.right() - 8;
        const int ay = r.top() + r.height() / 2;
        const QColor arrow = ui::toQColor(disabled ? grey : ink);
        // Four columns 7, 5, 3 and 1 pixels high form a triangle pointing right.
        for (int i = 0; i < 4; ++i)
            canvas.fillRect(ax + i, ay - 3 + i, 1, 7 - 2 * i, arrow);
    }
    // The column starts where measureItem() assumed it. An item with a sub-menu shows the arrow
    // and no short cut.
    if (item->menu() == nullptr && !item->shortcut().isEmpty())
        text(slot.captionX + captionColumnWidth(item, fm), shortcutText(item));
}

void TExPopupMenu::DrawMargin(QPainter& canvas, const QRect& rect)
{
    if (isSignalConnected(QMetaMethod::fromSignal(&TExPopupMenu::OnDrawMargin))) {
        emit OnDrawMargin(&canvas, rect);
        return;
    }
    // Divides the three low bytes by four separately, so that no channel spills into the next: 200
    // becomes 50.
    const auto quarter = [](ui::Color c) {
        const auto v = static_cast<std::uint32_t>(c);
        return static_cast<ui::Color>(((v & 0xFF) / 4) | ((((v >> 8) & 0xFF) / 4) << 8) |
                                      ((((v >> 16) & 0xFF) / 4) << 16));
    };
    QRect band = rect;
    // Leaves three columns free at the right. For a margin 20 wide the band covers 0 to 16, and
    // the dark and light lines go to 18 and 19.
    band.setWidth(rect.width() - 3);
    FillGradientRect(canvas, band, defaultMarginColor, quarter(defaultMarginColor), gdTopToBottom,
                     marginColours);
    const int right = rect.left() + rect.width();
    ui::fillRect(canvas, QRect(right - 2, rect.top(), 1, rect.height()), ui::clBtnShadow);
    ui::fillRect(canvas, QRect(right - 1, rect.top(), 1, rect.height()), ui::clBtnHighlight);
}

// The margin is painted after the base class, since it would otherwise be covered. It is drawn as
// one band over the menu's height, and only for a root menu that draws itself.
void TExPopupMenu::paintEvent(QPaintEvent* e)
{
    QMenu::paintEvent(e);
    if (!ownerDraw_ || root() != this || leftMargin_ <= 0)
        return;
    int left = style()->pixelMetric(QStyle::PM_MenuPanelWidth, nullptr, this);
    int top = left;
    int bottom = height() - left;
    // The first visible item gives the true left edge; with none, the panel width stands in.
    for (QAction* item : actions())
        if (item->isVisible()) {
            const QRect g = actionGeometry(item);
            left = g.left();
            top = std::min(top, g.top());
            break;
        }
    QPainter canvas(this);
    DrawMargin(canvas, QRect(left, top, leftMargin_, bottom - top));
}

} // namespace vendrok::controls
