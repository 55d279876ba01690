/*
 * Draws an editor's small button and turns mouse input on it into callbacks. A left press records
 * which half was hit, then calls OnMouseDown and, if a half was hit, OnDown; the release calls
 * OnMouseUp and then, if it counts as a click, OnClick. OnDown may ask for repeats, and a timer
 * made on first need calls it again until the button comes up or the handler declines. Painting
 * and repeating read down_ together with downButton_: a half repeats only while both are set.
 */
#include "grid/edit_buttons/edit_button_control.h"

#include "grid/button_paint/edit_button_paint.h"
#include "platform/ui/color.h"
#include "platform/ui/timer.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace vendrok::grid {

namespace {
constexpr int kFirstRepeatMs = 400;
constexpr int kNextRepeatMs = 100;
} // namespace

// paintEvent passes a kind of 0 or more to PaintEditButton and takes a negative one as the sign to
// draw the glyph face itself, so a style without a case here is drawn as a glyph button.
int EditButtonPaintKind(TEditButtonStyleEx style)
{
    switch (style) {
    case ebsDropDownEx:
        return ebkDropDown;
    case ebsEllipsisEx:
        return ebkEllipsis;
    case ebsUpDownEx:
        return ebkUpDown;
    case ebsPlusEx:
        return ebkPlus;
    case ebsMinusEx:
        return ebkMinus;
    case ebsGlyphEx:
        break;
    }
    return -1;
}

TEditButtonControlEx::TEditButtonControlEx(QWidget* parent) : QWidget(parent)
{
    resize(10, 17);
    // Qt then skips clearing the background, so paintEvent has to cover the whole rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Defined here, where timer.h is included: the header only declares Timer, and unique_ptr needs
// the full type to delete it.
TEditButtonControlEx::~TEditButtonControlEx() = default;

void TEditButtonControlEx::SetStyle(TEditButtonStyleEx style)
{
    if (style != style_) {
        style_ = style;
        update();
    }
}

void TEditButtonControlEx::SetActive(bool active)
{
    if (active != active_) {
        active_ = active;
        update();
    }
}

void TEditButtonControlEx::SetFlat(bool flat)
{
    if (flat != flat_) {
        flat_ = flat;
        update();
    }
}

// Also sets the pressed part: 1 when kept down, which on an up-down button means the top half, and
// 0 when let go.
void TEditButtonControlEx::SetAlwaysDown(bool value)
{
    alwaysDown_ = value;
    down_ = value;
    downButton_ = value ? 1 : 0;
    update();
}

void TEditButtonControlEx::SetDown(bool down)
{
    if (alwaysDown_ && !down) {
        return;
    }
    if (down != down_) {
        down_ = down;
        update();
    }
}

void TEditButtonControlEx::SetGlyph(const QPixmap& glyph)
{
    glyph_ = glyph;
    update();
}

void TEditButtonControlEx::SetNumGlyphs(int count)
{
    // At least 1, because paintEvent divides the picture's width by it; 0 becomes 1 and 9 becomes
    // 4.
    numGlyphs_ = std::clamp(count, 1, 4);
    update();
}

// With a height of 17, h / 2 is 8: rows 0 to 7 are the top half, row 8 is neither and rows from 9
// on are the bottom. A y outside the widget still counts as the nearer half, so a drag off the top
// edge keeps the top half pressed.
int TEditButtonControlEx::halfAt(int y) const
{
    if (style_ != ebsUpDownEx) {
        return 1;
    }
    const int h = height();
    if (y < h / 2) {
        return 1;
    }
    // The bottom half is painted from h - h / 2 down, so its first row counts.
    if (y >= h - h / 2) {
        return 2;
    }
    return 0; // the middle row of an odd height belongs to neither half
}

void TEditButtonControlEx::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QWidget* parent = parentWidget();
    const ui::Color parentColor = ui::fromQColor(
        parent != nullptr ? parent->palette().color(parent->backgroundRole()) : palette().window().color());
    const int kind = EditButtonPaintKind(style_);
    if (kind >= 0) {
        PaintEditButton(p, rect(), parentColor, 0, isEnabled(), active_, flat_, down_ ? downButton_ : 0,
                        kind);
        return;
    }
    // A glyph button: a face with the picture centred; the first of the
    // picture's states is the normal one.
    p.fillRect(rect(), palette().button());
    p.setPen(palette().color(down_ ? QPalette::Dark : QPalette::Light));
    p.drawLine(0, 0, width() - 1, 0);
    p.drawLine(0, 0, 0, height() - 1);
    p.setPen(palette().color(down_ ? QPalette::Light : QPalette::Dark));
    p.drawLine(width() - 1, 0, width() - 1, height() - 1);
    p.drawLine(0, height() - 1, width() - 1, height() - 1);
    if (!glyph_.isNull()) {
        // The states lie side by side: a picture 64 wide with 4 states gives a source 16 wide,
        // taken from the left.
        const int w = glyph_.width() / numGlyphs_;
        const QRect source(0, 0, w, glyph_.height());
        QRect target(QPoint(0, 0), source.size());
        target.moveCenter(rect().center() + (down_ ? QPoint(1, 1) : QPoint()));
        p.drawPixmap(target, glyph_, source);
    }
}

// Runs for the press itself and again for each repeat, and obeys what OnDown leaves in autoRepeat,
// so the handler can end the repeat at any step.
void TEditButtonControlEx::raiseDown()
{
    bool autoRepeat = style_ == ebsUpDownEx;
    bool handled = false;
    if (OnDown) {
        OnDown(this, downButton_ == 1, autoRepeat, handled);
    }
    if (!autoRepeat) {
        stopRepeat();
        return;
    }
    if (!repeat_) {
        repeat_ = ui::createTimer();
        repeat_->setCallback([this] { repeatTick(); });
    }
    // A running timer is left alone; starting it again on each tick would bring back the 400 ms
    // wait.
    if (!repeat_->isActive()) {
        repeat_->start(kFirstRepeatMs);
    }
}

void TEditButtonControlEx::repeatTick()
{
    // The button may have come up since the last tick, for example through SetDown(false) in a
    // handler.
    if (!down_ || downButton_ == 0) {
        stopRepeat();
        return;
    }
    if (repeat_->interval() == kFirstRepeatMs) {
        repeat_->setInterval(kNextRepeatMs);
    }
    raiseDown();
}

void TEditButtonControlEx::stopRepeat()
{
    if (repeat_) {
        repeat_->stop();
    }
}

void TEditButtonControlEx::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) {
        mouseHeld_ = true;
        SetDown(true);
        downButton_ = halfAt(e->position().toPoint().y());
        // SetDown repaints only when down_ changes, so a button kept down needs this to show a
        // newly pressed half.
        update();
        if (OnMouseDown) {
            OnMouseDown(*this, *e);
        }
        if (downButton_ > 0) {
            raiseDown();
        }
    } else if (OnMouseDown) {
        OnMouseDown(*this, *e);
    }
    e->accept();
}

void TEditButtonControlEx::mouseMoveEvent(QMouseEvent* e)
{
    // Because down_ is tested, a button that came up stays up for the rest of the hold, even if
    // the pointer returns to its half.
    if (mouseHeld_ && style_ == ebsUpDownEx && down_ && !alwaysDown_) {
        // Crossing the middle leaves the pressed half: the button comes up.
        const int half = halfAt(e->position().toPoint().y());
        if (half != downButton_) {
            SetDown(false);
            stopRepeat();
        }
    }
    if (OnMouseMove) {
        OnMouseMove(*this, *e);
    }
}

void TEditButtonControlEx::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton || !mouseHeld_) {
        if (OnMouseUp) {
            OnMouseUp(*this, *e);
        }
        return;
    }
    mouseHeld_ = false;
    stopRepeat();
    // Read before SetDown(false) clears it; the click test below needs the state during the hold.
    const bool wasDown = down_;
    const bool inside = rect().contains(e->position().toPoint());
    SetDown(false);
    if (!alwaysDown_) {
        downButton_ = down_ ? halfAt(e->position().toPoint().y()) : 0;
    }
    update();
    if (OnMouseUp) {
        OnMouseUp(*this, *e);
    }
    // An up-down button let go while shown up (the pointer left its half)
    // makes no click.
    const bool clicks = inside && (style_ != ebsUpDownEx || wasDown);
    if (clicks && OnClick) {
        OnClick(this);
    }
}

} // namespace vendrok::grid
