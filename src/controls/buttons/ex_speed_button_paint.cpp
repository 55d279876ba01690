// Layout and painting of TExSpeedButton.
#include "controls/buttons/ex_speed_button.h"

#include "controls/common/graphic_utils.h"
#include "platform/ui/canvas.h"

#include <QMenu>
#include <QPainter>

namespace vendrok::controls {

namespace {

// Caption lines shortened to the width, without trailing blanks and breaks.
QString fittedCaption(const QString& caption, const QFontMetrics& metrics, int width)
{
    // Both kinds of line break become one, so each line is shortened on its own. A trailing break
    // leaves an empty last line, which the loop below removes: "Open\r\n" ends as "Open".
    QStringList lines = QString(caption).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n');
    for (QString& line : lines)
        line = ShortenTextToWidth(line, metrics, width);
    QString text = lines.join(u'\n');
    while (!text.isEmpty() && (text.back() == u' ' || text.back() == u'\n' || text.back() == u'\r'))
        text.chop(1);
    return text.left(255);
}

} // namespace

// Works in coordinates that start at 0 and adds the client's corner at the end. The "room" sizes
// include space for the drop-down mark and steer the positions, while the returned rectangles have
// the plain sizes, so the mark's space stays free to the right of the glyph or text.
TExSpeedButton::GlyphLayout TExSpeedButton::LayoutGlyphAndText(const QRect& client, bool drawMark) const
{
    GlyphLayout result;
    const QSize glyphSize = glyph_.glyphSize();
    const bool vertical = layout_ == blGlyphTop || layout_ == blGlyphBottom;
    int margin = margin_;
    int spacing = spacing_;
    // -1 means "work it out later", so it must not count as a length here.
    const int fixedParts = (margin != -1 ? margin : 0) + (spacing != -1 ? spacing : 0);

    int areaW = client.width();
    int areaH = client.height();
    if (vertical)
        areaH -= glyphSize.height() + fixedParts;
    else
        areaW -= glyphSize.width() + fixedParts + (drawMark ? 9 : 0);
    // A glyph larger than the button would otherwise give the text a negative size.
    areaW = std::max(areaW, 0);
    areaH = std::max(areaH, 0);

    const QFontMetrics metrics(font());
    result.caption = glyph_.WordWrap ? caption() : fittedCaption(caption(), metrics, areaW);
    QSize textSize(0, 0);
    if (!result.caption.isEmpty()) {
        const int flags = Qt::AlignHCenter | Qt::AlignVCenter | (glyph_.WordWrap ? Qt::TextWordWrap : 0);
        // The height is practically unlimited, so wrapping depends on the width alone; the result
        // is then cut to the area left.
        const QRect calc = metrics.boundingRect(QRect(0, 0, areaW, 100000), flags, result.caption);
        textSize = QSize(std::min(calc.width(), areaW), std::min(calc.height(), areaH));
    }

    // Room for the drop-down mark widens the text or the glyph.
    QSize textRoom = textSize;
    QSize glyphRoom = glyphSize;
    if (drawMark) {
        // The mark stands beside the text when the glyph is on the left or absent, otherwise
        // beside the glyph. PaintGlyph() has to make a matching choice.
        if (glyphSize.width() == 0 || layout_ == blGlyphLeft)
            textRoom.rwidth() += 9;
        else
            glyphRoom.rwidth() += 6;
    }

    QPoint glyphPos;
    QPoint textPos;
    if (vertical) {
        glyphPos.setX(client.width() / 2 - glyphRoom.width() / 2);
        textPos.setX(client.width() / 2 - textRoom.width() / 2);
    } else {
        glyphPos.setY(client.height() / 2 - glyphRoom.height() / 2);
        textPos.setY(client.height() / 2 - textRoom.height() / 2);
    }

    // With just one part to place there is no gap. A 16 by 16 glyph alone on a 25 by 25 button,
    // without a mark and with margin -1, gets (25 - 16) / 2 = 4 on both axes.
    if (textRoom.width() == 0 || glyphRoom.width() == 0)
        spacing = 0;
    const int clientExt = vertical ? client.height() : client.width();
    const int glyphExt = vertical ? glyphRoom.height() : glyphRoom.width();
    const int textExt = vertical ? textRoom.height() : textRoom.width();
    // Take a width of 80, a glyph of 16 and a text of 30, side by side. With both values at -1 the
    // free 34 is split in three, so margin and spacing are 11. With spacing 1 the block is centred
    // and the margin is 33 / 2 = 16. With margin 4 and spacing -1 the text is centred in what
    // remains, at a spacing of 30 / 2 = 15.
    if (margin == -1) {
        if (spacing == -1) {
            margin = (clientExt - glyphExt - textExt) / 3;
            spacing = margin;
        } else {
            margin = (clientExt - (glyphExt + spacing + textExt)) / 2;
        }
    } else if (spacing == -1) {
        spacing = (clientExt - (margin + glyphExt) - textExt) / 2;
    }

    switch (layout_) {
    case blGlyphLeft:
        glyphPos.setX(margin);
        textPos.setX(margin + glyphExt + spacing);
        break;
    case blGlyphRight:
        // Right and bottom layouts measure from the far edge, so the glyph is placed first and the
        // text is set back from it.
        glyphPos.setX(client.width() - margin - glyphExt);
        textPos.setX(glyphPos.x() - spacing - textExt);
        break;
    case blGlyphTop:
        glyphPos.setY(margin);
        textPos.setY(margin + glyphExt + spacing);
        break;
    case blGlyphBottom:
        glyphPos.setY(client.height() - margin - glyphExt);
        textPos.setY(glyphPos.y() - spacing - textExt);
        break;
    }
    result.glyph = QRect(glyphPos + client.topLeft(), glyphSize);
    result.text = QRect(textPos + client.topLeft(), textSize);
    return result;
}

void TExSpeedButton::DrawDropDownMark(QPainter& painter, int x, int y, bool enabled)
{
    // Draws a triangle pointing down, in four rows of 7, 5, 3 and 1 pixels. It starts at x and
    // runs from y - 1 to y + 2.
    const auto draw = [&](int dx, int dy, ui::Color c) {
        for (int row = 0; row < 4; ++row)
            ui::fillRect(painter, QRect(x + row + dx, y - 1 + row + dy, 7 - 2 * row, 1), c);
    };
    if (enabled) {
        draw(0, 0, ui::clBtnText);
    } else {
        // The light copy, one pixel down and right, goes first so that the dark one covers it and
        // leaves an engraved edge.
        draw(1, 1, ui::clBtnHighlight);
        draw(0, 0, ui::clBtnShadow);
    }
}

QRect TExSpeedButton::PaintGlyph(QPainter& painter, const QRect& rect, ButtonState state, bool drawMark)
{
    const GlyphLayout layout = LayoutGlyphAndText(rect, drawMark);
    // The reference points into the glyph's cache and is good until the pictures are dropped.
    const QPixmap& picture = glyph_.statePicture(state);
    if (!picture.isNull())
        painter.drawPixmap(layout.glyph.topLeft(), picture);

    if (!layout.caption.isEmpty()) {
        painter.setFont(font());
        const int flags =
            Qt::AlignVCenter | ui::toQtAlignment(glyph_.Alignment) | (glyph_.WordWrap ? Qt::TextWordWrap : 0);
        if (state == ButtonState::Disabled) {
            painter.setPen(ui::toQColor(ui::clBtnHighlight));
            // The disabled caption is engraved the same way as the mark: light and shifted first,
            // dark on top.
            painter.drawText(layout.text.translated(1, 1), flags, layout.caption);
            painter.setPen(ui::toQColor(ui::clBtnShadow));
        } else {
            painter.setPen(ui::toQColor(fontColor_));
        }
        painter.drawText(layout.text, flags, layout.caption);
    }

    if (drawMark) {
        const bool enabled = state != ButtonState::Disabled;
        const int textMiddle = layout.text.y() + layout.text.height() / 2;
        // These cases follow the room reserved in LayoutGlyphAndText(). With neither picture nor
        // caption the mark is centred in the rectangle: a width of 25 gives x = (25 - 7) / 2 = 9.
        if (layout_ != blGlyphLeft && !picture.isNull())
            DrawDropDownMark(painter, layout.glyph.x() + layout.glyph.width() + 1,
                             layout.glyph.y() + layout.glyph.height() / 2, enabled);
        else if (!layout.caption.isEmpty())
            DrawDropDownMark(painter, layout.text.x() + layout.text.width() + 3, textMiddle, enabled);
        else
            DrawDropDownMark(painter, (rect.x() + rect.x() + rect.width() - 7) / 2, textMiddle, enabled);
    }
    return layout.text;
}

void TExSpeedButton::DrawButtonFace(QPainter& painter, QRect& rect, bool down) const
{
    using namespace ui;
    // Every style except bsWin31 takes the newer frames, bsAutoDetect included.
    const bool newer = newLook();
    if (!down) {
        if (newer && !flat_) {
            frame3D(painter, rect, clBtnHighlight, clWindowFrame);
            frame3D(painter, rect, clBtnFace, clBtnShadow);
        } else if (newer) {
            frame3D(painter, rect, clBtnHighlight, clBtnShadow);
        } else if (!flat_) {
            frame3D(painter, rect, clWindowFrame, clWindowFrame);
            frame3D(painter, rect, clBtnHighlight, clBtnShadow);
        } else {
            frame3D(painter, rect, clBtnHighlight, clWindowFrame);
        }
    } else {
        // A pressed face swaps the light and dark edges of the raised one.
        if (newer && !flat_) {
            frame3D(painter, rect, clWindowFrame, clBtnHighlight);
            frame3D(painter, rect, clBtnShadow, clBtnFace);
        } else if (newer) {
            frame3D(painter, rect, clBtnShadow, clBtnHighlight);
        } else if (!flat_) {
            frame3D(painter, rect, clWindowFrame, clWindowFrame);
            // The older pressed look has a shadow along the left and top edges only, inside the
            // dark frame.
            fillRect(painter, QRect(rect.x(), rect.y(), 1, rect.height()), clBtnShadow);
            fillRect(painter, QRect(rect.x(), rect.y(), rect.width(), 1), clBtnShadow);
        } else {
            frame3D(painter, rect, clWindowFrame, clBtnHighlight);
        }
    }
    // paint() undoes this last pixel when it fills the dithered background, so the two have to
    // change together.
    rect.adjust(1, 1, -1, -1);
}

void TExSpeedButton::paint(QPainter& painter)
{
    // state_ is matched to the enabled flag here. Clearing dragging_ means that a release arriving
    // after the button was disabled no longer clicks.
    if (!isEnabled()) {
        state_ = ButtonState::Disabled;
        dragging_ = false;
    } else if (state_ == ButtonState::Disabled) {
        // Disabled had replaced the former state, so it is rebuilt from the group state.
        state_ = down_ && groupIndex_ != 0 ? ButtonState::Exclusive : ButtonState::Up;
    }
    // A flat button without the mouse over it is drawn as Inactive, while state_ keeps the real
    // state for the frame and the shift below.
    const ButtonState paintState = flat_ && !mouseInside_ ? ButtonState::Inactive : state_;

    QRect face = rect();
    ui::fillRect(painter, face, ui::clBtnFace);
    // The parent's background goes over the face colour and has to come before the frame and
    // glyph.
    if (transparent_)
        PaintParentBackground(this, painter);

    const bool pressed = state_ == ButtonState::Down || state_ == ButtonState::Exclusive;
    // A flat button shows no frame at rest, unless its group holds it down.
    if (paintState != ButtonState::Inactive || state_ == ButtonState::Exclusive)
        DrawButtonFace(painter, face, pressed);
    else if (flat_)
        face.adjust(2, 2, -2, -2);

    // The dither marks a button held down. A flat one loses it under the mouse, and a transparent
    // one never has it, as it would cover the parent's background.
    if (state_ == ButtonState::Exclusive && !transparent_ && (!flat_ || paintState == ButtonState::Inactive))
        painter.fillRect(face.adjusted(-1, -1, 1, 1), ui::ditherBrush(ui::clBtnFace, ui::clBtnHighlight));

    // Disabled wins over Inactive, so a disabled flat button shows its disabled picture and not
    // the grey one.
    ButtonState glyphState = state_ == ButtonState::Disabled || !grayedInactive_ ? state_ : paintState;
    if (flatStandard_ && glyphState == ButtonState::Inactive)
        glyphState = ButtonState::Exclusive;
    // The content moves one pixel down and right with a pressed face.
    const QRect content = pressed ? rect().translated(1, 1) : rect();
    PaintGlyph(painter, content, glyphState, markDropDown_ && dropDownMenu_);
}

} // namespace vendrok::controls
