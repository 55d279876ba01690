/*
 * Turns a press on one of two halves into OnTopClick or OnBottomClick, once at the press and then
 * repeatedly from a timer while the button is held. down_ is the half shown pressed, lastDown_ the
 * half where the press began, and dragging_ spans the time from press to release. Painting only
 * copies one of three cached pictures, chosen by down_; redraw() marks them stale, and a change of
 * size also rebuilds them.
 */
#include "controls/edits/ex_spin_button.h"

#include "controls/common/graphic_utils.h"
#include "platform/ui/canvas.h"

#include <QGuiApplication>
#include <QPainter>

#include <cmath>

namespace vendrok::controls {

namespace {

constexpr int firstRepeatMs = 400;
constexpr int repeatMs = 100;

// The default arrows: 7 x 4 pixels pointing up or down, on a background row
// that marks the transparent colour.
ui::Bitmap defaultArrow(bool up)
{
    QImage image(7, 5, QImage::Format_RGB32);
    image.fill(ui::toQColor(ui::clFuchsia));
    const QColor ink = ui::toQColor(ui::clBlack);
    // Each row is two pixels wider than the one before, from column 3 alone to columns 0 to 6. The
    // down arrow uses the same rows from the bottom up, and row 4 stays background in both.
    for (int row = 0; row < 4; ++row) {
        const int y = up ? row : 3 - row;
        for (int x = 3 - row; x <= 3 + row; ++x)
            image.setPixel(x, y, ink.rgb());
    }
    return ui::Bitmap(image);
}

int roundHalfEven(double v)
{
    // In the default rounding mode ties go to the even number: 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(v));
}

} // namespace

TExSpinButton::TExSpinButton(QWidget* parent) : ui::CustomControl(parent, true)
{
    resize(20, 20);
    setCursor(Qt::ArrowCursor);
}

TExSpinButton::~TExSpinButton() = default;

void TExSpinButton::setButtonStyle(TrSpinButtonStyle style)
{
    if (style != style_) {
        style_ = style;
        redraw();
    }
}

void TExSpinButton::setDownGlyph(const QImage& image)
{
    downGlyph_ = ui::Bitmap(image);
    redraw();
}

void TExSpinButton::setUpGlyph(const QImage& image)
{
    upGlyph_ = ui::Bitmap(image);
    redraw();
}

void TExSpinButton::redraw()
{
    // A change of look needs this flag, as update() alone would paint the cached pictures again. A
    // change of down_ does not, since each pressed state has its own picture.
    invalid_ = true;
    update();
}

void TExSpinButton::enabledChanged()
{
    redraw();
}

TExSpinButton::Half TExSpinButton::halfAt(QPoint pos) const
{
    const int w = width();
    const int h = height();
    if (style_ == sbsClassic)
        return pos.y() > h / 2 ? Half::Lower : Half::Upper;
    if (w == 0)
        return Half::Upper;
    // The dividing line runs from the bottom left to the top right corner. In a 20 by 20 button at
    // x = 5 it lies at y = 15, so y = 16 is the lower half and y = 15 still the upper.
    const double diagonal = h - (static_cast<double>(h) / w) * pos.x();
    return pos.y() > diagonal ? Half::Lower : Half::Upper;
}

void TExSpinButton::clickHalf(Half half)
{
    if (half == Half::Upper)
        emit OnTopClick();
    else if (half == Half::Lower)
        emit OnBottomClick();
    // A click whose handler swallowed the release (a message box, say)
    // leaves nothing pressed.
    if (!(QGuiApplication::mouseButtons() & Qt::LeftButton) && down_ != Half::None) {
        down_ = Half::None;
        update();
    }
}

void TExSpinButton::mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, QPoint pos, bool)
{
    if (button != Qt::LeftButton || !isEnabled())
        return;
    if (focusControl_ && (focusControl_->focusPolicy() & Qt::TabFocus) && focusControl_->isEnabled() &&
        focusControl_->isVisible() && !focusControl_->hasFocus())
        focusControl_->setFocus(Qt::MouseFocusReason);
    if (down_ == Half::None) {
        const Half hit = halfAt(pos);
        // Set before clickHalf(), which clears it if the mouse button is already up when the
        // handler returns; set afterwards, the half would stay drawn as pressed.
        down_ = hit;
        lastDown_ = hit;
        clickHalf(hit);
        repaint();
        if (!repeatTimer_) {
            repeatTimer_ = ui::createTimer();
            repeatTimer_->setCallback([this] { timerTick(); });
        }
        repeatTimer_->start(firstRepeatMs);
    }
    dragging_ = true;
}

void TExSpinButton::mouseMove(Qt::KeyboardModifiers, QPoint pos)
{
    if (!dragging_)
        return;
    // Only the half where the press began can be shown pressed again. Sliding onto the other half
    // or outside releases the picture, and timerTick() then emits nothing until the pointer
    // returns.
    Half shown = Half::None;
    if (rect().contains(pos) && halfAt(pos) == lastDown_)
        shown = lastDown_;
    if (shown != down_) {
        down_ = shown;
        repaint();
    }
}

void TExSpinButton::mouseUp(Qt::MouseButton, Qt::KeyboardModifiers, QPoint pos)
{
    if (!dragging_)
        return;
    dragging_ = false;
    if (repeatTimer_)
        repeatTimer_->stop();
    if (rect().contains(pos)) {
        down_ = Half::None;
        lastDown_ = Half::None;
        repaint();
    }
}

void TExSpinButton::timerTick()
{
    // The first tick comes after 400 ms, and from then on the ticks are 100 ms apart.
    repeatTimer_->setInterval(repeatMs);
    if (down_ != Half::None && mouseCaptured()) {
        try {
            clickHalf(down_);
        } catch (...) {
            // A handler that throws would otherwise be called again at the next tick for as long
            // as the button is held.
            repeatTimer_->stop();
            throw;
        }
    }
}

void TExSpinButton::paint(QPainter& painter)
{
    if (!isEnabled())
        dragging_ = false;
    // The three pictures are drawn together, so the size of one stands for all.
    if (invalid_ || pictures_[0].size() != size()) {
        for (Half h : {Half::None, Half::Upper, Half::Lower})
            pictures_[static_cast<size_t>(h)] = drawPicture(h);
        invalid_ = false;
    }
    painter.drawPixmap(0, 0, pictures_[static_cast<size_t>(down_)]);
}

QPixmap TExSpinButton::drawPicture(Half pressed) const
{
    QPixmap picture(size());
    picture.fill(ui::toQColor(ui::clBtnFace));
    // A pixmap without area cannot be painted on, so it is returned before a painter is opened.
    if (width() <= 0 || height() <= 0)
        return picture;
    QPainter painter(&picture);
    const ui::Bitmap up = upGlyph_.empty() ? defaultArrow(true) : upGlyph_;
    const ui::Bitmap down = downGlyph_.empty() ? defaultArrow(false) : downGlyph_;
    if (style_ == sbsClassic)
        drawClassic(painter, pressed, up, down);
    else
        drawDiagonal(painter, pressed, up, down);
    return picture;
}

void TExSpinButton::drawDiagonal(QPainter& painter, Half pressed, const ui::Bitmap& up,
                                 const ui::Bitmap& down) const
{
    using ui::Edge;
    QRect r = rect();
    ui::drawEdge(painter, r, pressed == Half::Upper ? Edge::Sunken : Edge::Raised,
                 ui::edgeSoft | ui::edgeTopLeft);
    ui::drawEdge(painter, r, pressed == Half::Lower ? Edge::Sunken : Edge::Raised,
                 ui::edgeSoft | ui::edgeBottomRight);
    r.adjust(1, 1, -1, -1);
    ui::Color a = ui::clBtnShadow;
    ui::Color b = ui::clBtnHighlight;
    ui::Color c = ui::clWindowFrame;
    if (pressed == Half::Upper) {
        a = ui::clBtnFace;
        c = ui::clBtnHighlight;
    } else if (pressed == Half::Lower) {
        b = ui::clWindowFrame;
        c = ui::clBtnShadow;
    }
    // The right and bottom edges are computed as one past the last pixel, because QRect::right()
    // and QRect::bottom() return the last pixel itself.
    const int left = r.x();
    const int top = r.y();
    const int right = r.x() + r.width();
    const int bottom = r.y() + r.height();
    ui::lineTo(painter, {left, bottom - 2}, {right - 1, top - 1}, a);
    ui::lineTo(painter, {right - 1, top}, {left, bottom - 1}, c);
    ui::lineTo(painter, {left + 1, bottom - 1}, {right, top}, b);

    const double w = width();
    const double h = height();
    // The arrows are centred on the quarter points of the button. For a width of 20 and a 7-pixel
    // glyph the up arrow starts at 5 - 3.5 = 1.5, rounded to 2, plus 1 = 3, or 4 when pressed; the
    // down arrow starts at 11 in either state.
    const int d = pressed == Half::Upper ? 2 : 1;
    DrawBitmapTransparent(painter, roundHalfEven(w / 4 - up.width() / 2.0) + d,
                          roundHalfEven(h / 4 - up.height() / 2.0) + d, up, up.transparentColor());
    DrawBitmapTransparent(painter, roundHalfEven(3 * w / 4 - down.width() / 2.0) - 1,
                          roundHalfEven(3 * h / 4 - down.height() / 2.0) - 1, down, down.transparentColor());
}

void TExSpinButton::drawClassic(QPainter& painter, Half pressed, const ui::Bitmap& up,
                                const ui::Bitmap& down) const
{
    using ui::Edge;
    const int w = width();
    const int h = height();
    // Unpressed, the upper half overlaps the lower one by a row: at height 20 it covers rows 0 to
    // 10 and the lower half rows 10 to 19. Pressed, it gives that row up. With an odd height the
    // spare row goes to the lower half.
    QRect upper(0, 0, w, h / 2 + (pressed == Half::Upper ? 0 : 1));
    QRect lower(0, h / 2, w, h - h / 2);
    const int flags = ui::edgeRect | ui::edgeSoft | ui::edgeAdjust;
    ui::drawEdge(painter, upper, pressed == Half::Upper ? Edge::Sunken : Edge::Raised, flags);
    ui::drawEdge(painter, lower, pressed == Half::Lower ? Edge::Sunken : Edge::Raised, flags);
    const int a1 = upper.height() - 1;
    const int a2 = lower.height() - 1;

    painter.save();
    // The clip keeps a glyph taller than its half from painting over the other one; such a glyph
    // is aligned to the top edge instead of being centred.
    painter.setClipRect(upper);
    const int upY = up.height() > a2 ? upper.y() : (h / 2 - up.height()) / 2;
    DrawBitmapTransparent(painter, (w - up.width()) / 2, upY, up, up.transparentColor());
    painter.restore();

    QRect box = lower;
    if (pressed == Half::Upper)
        box.translate(0, 1);
    // Taken before setHeight() moves the bottom edge, because an oversized down glyph is aligned
    // to the original bottom and loses its upper rows to the clip.
    const int boxBottom = box.y() + box.height();
    box.setHeight(a1);
    int downY = box.y() + (a1 - down.height()) / 2;
    if (down.height() > a1) {
        downY = boxBottom - down.height();
        box.setTop(box.y() - 1);
    }
    painter.save();
    painter.setClipRect(box);
    DrawBitmapTransparent(painter, (w - down.width()) / 2, downY, down, down.transparentColor());
    painter.restore();
}

} // namespace vendrok::controls
