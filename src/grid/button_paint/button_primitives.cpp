/*
 * Draws the grid's buttons and check boxes from filled rectangles and simple frames.
 * paintButtonPrimitive picks the painter by the key's kind; a button painter lays down the face
 * and border first and then its dots, bars or arrow through marks(), which supplies the offset and
 * colour for the enabled or the embossed look. A pressed button shifts its marks one pixel right
 * and down. Sizes are whole pixels derived from the rectangle, so much of the arithmetic is about
 * centring without an uneven rest.
 */
#include "grid/button_paint/button_primitives.h"

#include "grid/button_paint/buttons_bitmap_cache.h"
#include "grid/button_paint/edit_button_paint.h"
#include "platform/ui/canvas.h"

#include <QPainter>

#include <algorithm>

namespace vendrok::grid {

namespace {

using ui::Color;

// The default brush of a fresh picture: the outer ring of a flat check box.
constexpr Color kPictureBrush = ui::clWhite;

void fill(QPainter& p, const QRect& r, Color c)
{
    ui::fillRect(p, r, c);
}

// A one-pixel ring just inside `r`.
void ring(QPainter& p, const QRect& r, Color c)
{
    QRect work = r;
    ui::frame3D(p, work, c, c);
}

// Marks drawn in the text colour, or embossed when disabled: the light copy
// one pixel down and right, the shadow in place.
template <class Draw> void marks(bool enabled, Draw draw)
{
    if (enabled) {
        draw(0, 0, ui::clBtnText);
        return;
    }
    // The order matters: the shadow is drawn second and covers the light copy where the two
    // overlap.
    draw(1, 1, ui::clBtnHighlight);
    draw(0, 0, ui::clBtnShadow);
}

// The face of an ellipsis, plus or minus button; returns the part inside its
// border.
QRect paintFace(QPainter& p, const QRect& r, bool flat, bool pressed)
{
    fill(p, r, ui::clBtnFace);
    // A flat face has no border and looks the same when pressed; the shift of the marks is then
    // the one sign of it. The one-pixel margin is still kept free.
    if (flat)
        return r.adjusted(1, 1, -1, -1);
    QRect face = r;
    ui::drawEdge(p, face, pressed ? ui::Edge::Sunken : ui::Edge::Raised, ui::edgeRect | ui::edgeAdjust);
    return face;
}

void paintEllipsis(QPainter& p, const QRect& r, bool flat, bool pressed, bool enabled)
{
    const QRect face = paintFace(p, r, flat, pressed);
    const int dot = face.width() < 8 ? 1 : 2;
    const int gap = face.width() < 12 ? 1 : 2;
    const int shift = pressed ? 1 : 0;
    // Centres three dots and two gaps. A face 10 wide has dots of 2 and gaps of 1, together 8, and
    // so starts 1 pixel in; a face 7 wide has dots and gaps of 1, together 5, and starts 1 pixel
    // in as well.
    const int x = face.x() + (face.width() - (3 * dot + 2 * gap)) / 2 + shift;
    const int y = face.y() + (face.height() - dot) / 2 + shift;
    marks(enabled, [&](int dx, int dy, Color c) {
        for (int i = 0; i < 3; ++i)
            fill(p, QRect(x + dx + i * (dot + gap), y + dy, dot, dot), c);
    });
}

void paintPlusMinus(QPainter& p, const QRect& r, bool plus, bool flat, bool pressed, bool enabled)
{
    const QRect face = paintFace(p, r, flat, pressed);
    const int m = std::min(face.width(), face.height());
    const int base = std::max(1, m * 4 / 7);
    int length = base - (flat ? 1 : 0);
    // With the same parity as the face's smaller side, the bar leaves equal margins: for a side of
    // 9, base and length are 5 and leave 2 pixels at each end.
    if (length % 2 != m % 2)
        ++length;
    const int thick = std::max(1, base / 3);
    // In a plus, the length must match the parity of the thickness, or the arms would differ in
    // length. For a raised button with a side of 13, base is 7 and the thickness 2, so the length
    // drops from 7 to 6 and each arm is 2 long. A minus keeps 7.
    if (plus && length % 2 != thick % 2)
        length += m < 12 ? 1 : -1;
    const int shift = pressed ? 1 : 0;
    marks(enabled, [&](int dx, int dy, Color c) {
        const int ox = face.x() + dx + shift;
        const int oy = face.y() + dy + shift;
        fill(p, QRect(ox + (face.width() - length) / 2, oy + (face.height() - thick) / 2, length, thick), c);
        if (plus)
            fill(p, QRect(ox + (face.width() - thick) / 2, oy + (face.height() - length) / 2, thick, length),
                 c);
    });
}

enum class Arrow { Up, Down };

// A triangle pointing up or down, centred in `face`: 2n + 1 wide, n + 1 high.
void paintArrow(QPainter& p, const QRect& face, Arrow arrow, bool pressed, bool enabled)
{
    // A side of 13 gives n = 3, a triangle 7 wide and 4 high whose rows, pointing down, are 7, 5,
    // 3 and 1 wide. The lower limit of 1 keeps a triangle of 3 by 2 even in a tiny face.
    const int n = std::max(1, (std::min(face.width(), face.height()) - 1) / 4);
    const int shift = pressed ? 1 : 0;
    const int x = face.x() + (face.width() - (2 * n + 1)) / 2 + shift;
    const int y = face.y() + (face.height() - (n + 1)) / 2 + shift;
    marks(enabled, [&](int dx, int dy, Color c) {
        for (int row = 0; row <= n; ++row) {
            const int half = arrow == Arrow::Down ? n - row : row;
            fill(p, QRect(x + dx + n - half, y + dy + row, 2 * half + 1, 1), c);
        }
    });
}

// A scroll-bar style button with an arrow. Flat, its border falls outside
// the picture, and an active one gets a thin edge of its own.
void paintArrowButton(QPainter& p, const QRect& r, Arrow arrow, bool flat, bool pressed, bool active,
                      bool enabled)
{
    QRect outer = r;
    if (flat) {
        const int grow = active ? 1 : 2;
        outer.adjust(-grow, -grow, grow, grow);
    }
    p.save();
    // Keeps the face and arrow off the outermost pixels of the picture, where the active edge is
    // drawn later.
    if (flat && active)
        p.setClipRect(r.adjusted(1, 1, -1, -1));
    fill(p, outer, ui::clBtnFace);
    QRect face = outer;
    if (flat || pressed)
        ui::frame3D(p, face, ui::clBtnShadow, ui::clBtnShadow);
    else
        ui::drawEdge(p, face, ui::Edge::Raised, ui::edgeRect | ui::edgeAdjust);
    // The inset is taken from the grown rectangle, so it sets the arrow's size too. For a 13 by 13
    // button the arrow gets 13 pixels when flat and idle (n = 3), 11 when flat and active (n = 2),
    // and 9 when not flat (n = 2).
    paintArrow(p, outer.adjusted(2, 2, -2, -2), arrow, pressed, enabled);
    p.restore();
    // Must come after restore(), since the clip set above would cut this edge away.
    if (flat && active) {
        QRect edge = r;
        if (pressed)
            ui::frame3D(p, edge, ui::clBtnShadow, ui::clBtnHighlight);
        else
            ui::frame3D(p, edge, ui::clBtnHighlight, ui::clBtnShadow);
    }
}

// The check mark: 3 parts down, then up, a third of its width thick.
void paintCheckMark(QPainter& p, const QRect& inner, Color c)
{
    // For an inner width of 9, the mark is 7 wide, turns at column 2 and is 3 thick; its column
    // tops are 2, 3, 4, 3, 2, 1 and 0, so it is 7 high in all.
    const int width = std::max(1, inner.width() - 2);
    const int turn = (width - 1) / 3;
    const int peak = width - 1 - turn;
    const int thick = std::max(1, (width * 3 + 3) / 7);
    const int x = inner.x() + (inner.width() - width) / 2;
    const int y = inner.y() + (inner.height() - (peak + thick)) / 2;
    for (int i = 0; i < width; ++i) {
        const int top = i <= turn ? peak - turn + i : peak - (i - turn);
        fill(p, QRect(x + i, y + top, 1, thick), c);
    }
}

void paintCheckBox(QPainter& p, const QRect& r, int state)
{
    QRect inner = r;
    ui::drawEdge(p, inner, ui::Edge::Sunken, ui::edgeRect | ui::edgeAdjust);
    // A grayed box has the button colour inside and a mark in the shadow colour. A state that is
    // neither checked nor grayed leaves the box empty.
    fill(p, inner, state == cbsGrayed ? ui::clBtnFace : ui::clWindow);
    if (state == cbsChecked)
        paintCheckMark(p, inner, ui::clWindowText);
    else if (state == cbsGrayed)
        paintCheckMark(p, inner, ui::clBtnShadow);
}

void paintFlatCheckBox(QPainter& p, const QRect& r, int state)
{
    p.save();
    // The box is drawn one pixel larger on each side but shown just from two pixels inside the
    // rectangle, which hides its outer edge. The two rings fill the pixels left free, and so need
    // the clip removed first.
    p.setClipRect(r.adjusted(2, 2, -2, -2));
    paintCheckBox(p, r.adjusted(-1, -1, 1, 1), state);
    p.restore();
    ring(p, r.adjusted(1, 1, -1, -1), ui::clBtnShadow);
    ring(p, r, kPictureBrush);
}

} // namespace

void paintButtonPrimitive(QPainter& painter, const QRect& rect, const ButtonKey& key)
{
    // For check boxes the same field holds the state, and this flag is not used.
    const bool pressed = key.stateOrPressed != 0;
    switch (key.kind) {
    case ebkDropDown:
        paintArrowButton(painter, rect, Arrow::Down, key.flat, pressed, key.active, key.enabled);
        break;
    case ebkUpDown:
        paintArrowButton(painter, rect, key.arrow == 0 ? Arrow::Up : Arrow::Down, key.flat, pressed,
                         key.active, key.enabled);
        break;
    case ebkEllipsis:
        paintEllipsis(painter, rect, key.flat, pressed, key.enabled);
        break;
    case ebkPlus:
    case ebkMinus:
        paintPlusMinus(painter, rect, key.kind == ebkPlus, key.flat, pressed, key.enabled);
        break;
    case ebkCheckBox:
        if (key.flat)
            paintFlatCheckBox(painter, rect, key.stateOrPressed);
        else
            paintCheckBox(painter, rect, key.stateOrPressed);
        break;
    default:
        break;
    }
}

} // namespace vendrok::grid
