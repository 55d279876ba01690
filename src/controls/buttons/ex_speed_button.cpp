/*
 * Runs the behaviour of the button: mouse, keyboard, group, menu and action. Mouse events move
 * state_ between Up, Down and Exclusive, and a release inside the button normally ends in Click(),
 * which the shortcut, PressAndClick() and the repeat timer also call. down_ holds the lasting
 * group state while state_ is what gets drawn, so code that changes one has to bring the other
 * into line. Buttons of a group find each other among the direct children of their parent.
 * menuTracking_ is set while a drop-down menu is open and holds back further presses and clicks.
 */
#include "controls/buttons/ex_speed_button.h"

#include "controls/common/window_utils.h"
#include "platform/ui/dialog_keys.h"
#include "platform/ui/error_reporter.h"

#include <QAction>
#include <QElapsedTimer>
#include <QMenu>
#include <QPainter>
#include <QShortcutEvent>

namespace vendrok::controls {

namespace {

// How long a key press keeps the button visibly down.
constexpr int pressAndClickPauseMs = 20;

// A menu's horizontal alignment, as a pop-up menu control publishes it
// (0 left, 1 right, 2 centred); left when it publishes none.
int menuAlignment(const QMenu* menu)
{
    const QVariant v = menu->property("Alignment");
    return v.isValid() ? v.toInt() : 0;
}

} // namespace

TExSpeedButton::TExSpeedButton(QWidget* parent) : ui::CustomControl(parent, true)
{
    resize(25, 25);
    // A press that closes this button's own menu must not open it again.
    setAttribute(Qt::WA_NoMouseReplay);
    glyph_.OnChange = [this] { update(); };
}

TExSpeedButton::~TExSpeedButton() = default;

void TExSpeedButton::setFlatStandard(bool on)
{
    if (on != flatStandard_) {
        flatStandard_ = on;
        update();
    }
}

void TExSpeedButton::setAlignment(ui::TAlignment a)
{
    if (a != glyph_.Alignment) {
        glyph_.Alignment = a;
        update();
    }
}

void TExSpeedButton::setWordWrap(bool on)
{
    if (on != glyph_.WordWrap) {
        glyph_.WordWrap = on;
        update();
    }
}

void TExSpeedButton::setFlat(bool on)
{
    if (on != flat_) {
        flat_ = on;
        update();
    }
}

void TExSpeedButton::setGlyph(const QImage& image)
{
    glyph_.setGlyph(image);
}

void TExSpeedButton::setGrayedInactive(bool on)
{
    if (on != grayedInactive_) {
        grayedInactive_ = on;
        update();
    }
}

void TExSpeedButton::setLayout(TButtonLayout layout)
{
    if (layout != layout_) {
        layout_ = layout;
        update();
    }
}

void TExSpeedButton::setMargin(int margin)
{
    // -1 is the lowest value accepted; it asks the layout to work out the margin itself.
    if (margin != margin_ && margin >= -1) {
        margin_ = margin;
        update();
    }
}

void TExSpeedButton::setMarkDropDown(bool on)
{
    if (on != markDropDown_) {
        markDropDown_ = on;
        update();
    }
}

void TExSpeedButton::setSpacing(int spacing)
{
    if (spacing != spacing_) {
        spacing_ = spacing;
        update();
    }
}

void TExSpeedButton::setStyle(TButtonStyle style)
{
    if (style != style_) {
        style_ = style;
        update();
    }
}

void TExSpeedButton::setTransparent(bool on)
{
    if (on != transparent_) {
        transparent_ = on;
        update();
    }
}

void TExSpeedButton::setFontColor(ui::Color c)
{
    if (c != fontColor_) {
        fontColor_ = c;
        update();
    }
}

void TExSpeedButton::setAllowTimer(bool on)
{
    allowTimer_ = on;
    // Switching the timer off destroys it, which also ends a repeat in progress; the next press
    // with the timer allowed creates a new one.
    if (!on)
        repeatTimer_.reset();
}

void TExSpeedButton::setDropDownMenu(QMenu* menu)
{
    if (menu == dropDownMenu_)
        return;
    dropDownMenu_ = menu;
    if (markDropDown_)
        update();
}

// ---- groups

void TExSpeedButton::setDown(bool down)
{
    // A button outside any group cannot stay down.
    if (groupIndex_ == 0)
        down = false;
    if (down == down_)
        return;
    // Without allowAllUp_ the down button of a group refuses to come up by itself; it comes up
    // when another member goes down, through receiveGroupChange().
    if (down_ && !allowAllUp_)
        return;
    down_ = down;
    // A disabled button keeps its Disabled state here; paint() derives the right state from down_
    // once it is enabled again.
    if (isEnabled())
        state_ = down ? ButtonState::Exclusive : ButtonState::Up;
    update();
    if (down)
        groupChanged();
}

void TExSpeedButton::setGroupIndex(int index)
{
    if (index != groupIndex_) {
        groupIndex_ = index;
        groupChanged();
    }
}

void TExSpeedButton::setAllowAllUp(bool on)
{
    if (on != allowAllUp_) {
        allowAllUp_ = on;
        groupChanged();
    }
}

void TExSpeedButton::groupChanged()
{
    if (parentWidget() == nullptr)
        return;
    // Every sibling button is told, whatever its group; the receiver compares the group index.
    for (auto* other : parentWidget()->findChildren<TExSpeedButton*>(QString(), Qt::FindDirectChildrenOnly))
        if (other != this)
            other->receiveGroupChange(this);
}

void TExSpeedButton::receiveGroupChange(TExSpeedButton* sender)
{
    if (sender->groupIndex_ != groupIndex_)
        return;
    // The fields are set directly because setDown(false) would refuse when allowAllUp_ is off.
    // Nothing is sent on from here, so one change cannot bounce between the members.
    if (sender->down_ && down_) {
        down_ = false;
        state_ = ButtonState::Up;
        repaint();
    }
    // The members share one setting, so the latest sender's value wins.
    allowAllUp_ = sender->allowAllUp_;
}

// ---- mouse

bool TExSpeedButton::autoPopup() const
{
    if (!dropDownMenu_)
        return false;
    // A menu that publishes no such property counts as opening by itself.
    const QVariant v = dropDownMenu_->property("AutoPopup");
    return !v.isValid() || v.toBool();
}

QPoint TExSpeedButton::DropDownMenuPoint() const
{
    // The result is the corner the menu is aligned to, not yet its left edge. For a 25 by 25
    // button and the bottom position this is (-1, 25) for left, (26, 25) for right and (12, 25)
    // for centred, which ignores the menu position.
    const int alignment = dropDownMenu_ ? menuAlignment(dropDownMenu_) : 0;
    if (alignment == 2)
        return QPoint(width() / 2, height());
    if (menuPosition_ == dmpBottom)
        return alignment == 1 ? QPoint(width() + 1, height()) : QPoint(-1, height());
    return alignment == 1 ? QPoint(-1, -1) : QPoint(width(), -1);
}

void TExSpeedButton::popupMenu()
{
    // The caller has to make sure that a menu is set.
    QMenu* menu = dropDownMenu_;
    // The menu's items can ask which control they were opened for.
    if (menu->metaObject()->indexOfProperty("PopupComponent") >= 0)
        menu->setProperty("PopupComponent", QVariant::fromValue<QObject*>(this));
    // exec() takes the menu's top left corner, so a right-aligned menu moves left by its whole
    // width and a centred one by half. A menu 100 wide, right-aligned at 26, starts at -74 in the
    // button's coordinates.
    QPoint at = mapToGlobal(DropDownMenuPoint());
    const int alignment = menuAlignment(menu);
    const int menuWidth = menu->sizeHint().width();
    if (alignment == 1)
        at.rx() -= menuWidth;
    else if (alignment == 2)
        at.rx() -= menuWidth / 2;
    menu->exec(at);
}

void TExSpeedButton::mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint, bool)
{
    if (menuTracking_)
        return;
    // A press proves that the mouse is over the button, even if no enter event was accepted
    // before, for instance while the application was inactive.
    if (isEnabled() && !mouseInside_) {
        mouseInside_ = true;
        repaint();
    }
    if (button == Qt::RightButton)
        UpdateHoverState();
    if (button != Qt::LeftButton || !isEnabled())
        return;
    // A button held down by its group stays Exclusive during the press.
    if (state_ == ButtonState::Up) {
        state_ = ButtonState::Down;
        repaint();
    }
    dragging_ = true;
    menuTracking_ = true;
    if (dropDownMenu_ && autoPopup()) {
        // The flag is cleared even when the menu or a handler throws; otherwise the button would
        // ignore every later press.
        struct Clear {
            bool& flag;
            ~Clear() { flag = false; }
        } clear{menuTracking_};
        // This returns after the menu has closed. menuTracking_ is still set during the mouseUp()
        // that follows, and the point (-1, -1) lies outside, so neither a click nor a group toggle
        // results.
        popupMenu();
        // The release that ended the menu is handled now, outside the button,
        // and a press queued meanwhile is dropped.
        mouseUp(Qt::LeftButton, shift, QPoint(-1, -1));
        DiscardPendingMessage(this, QEvent::MouseButtonPress);
        DiscardPendingMessage(this, QEvent::MouseButtonDblClick);
    }
    menuTracking_ = false;
    if (allowTimer_) {
        if (!repeatTimer_) {
            repeatTimer_ = ui::createTimer();
            repeatTimer_->setCallback([this] { timerTick(); });
        }
        // The first tick comes after the longer initial pause; timerTick() then switches to the
        // repeat interval.
        repeatTimer_->start(initPause_);
    }
}

void TExSpeedButton::mouseMove(Qt::KeyboardModifiers, QPoint pos)
{
    if (!dragging_)
        return;
    // While dragging, the button looks pressed only with the mouse inside it. A button held down
    // by its group keeps its look wherever the mouse goes.
    ButtonState next = down_ ? ButtonState::Exclusive : ButtonState::Up;
    if (rect().contains(pos) && !down_)
        next = ButtonState::Down;
    if (next != state_) {
        state_ = next;
        repaint();
    }
}

void TExSpeedButton::mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers, QPoint pos)
{
    stopTimer();
    if (dragging_) {
        dragging_ = false;
        // Releasing outside the button cancels the click.
        const bool click = rect().contains(pos);
        if (groupIndex_ == 0) {
            state_ = ButtonState::Up;
            mouseInside_ = false;
            if (click)
                repaint();
            else
                update();
        } else {
            if (click)
                setDown(!down_);
            // setDown() can refuse the change, so the state is taken from down_ rather than
            // assumed. This also clears the Down look left by a drag.
            state_ = down_ ? ButtonState::Exclusive : ButtonState::Up;
            repaint();
        }
        if (click && !menuTracking_)
            Click();
    }
    if (button == Qt::LeftButton || button == Qt::RightButton)
        UpdateHoverState();
}

void TExSpeedButton::stopTimer()
{
    if (repeatTimer_)
        repeatTimer_->stop();
}

void TExSpeedButton::timerTick()
{
    repeatTimer_->setInterval(repeatInterval_);
    // Ticks are ignored while the mouse is dragged off the button, and the repeat resumes when it
    // returns. A button in the Exclusive state does not repeat.
    if (state_ == ButtonState::Down && mouseCaptured()) {
        try {
            Click();
        } catch (...) {
            // The timer stops before the exception goes on, so a failing handler is not called
            // again at every interval.
            stopTimer();
            throw;
        }
    }
}

void TExSpeedButton::dblClick()
{
    if (down_ && !menuTracking_)
        emit OnDblClick();
}

void TExSpeedButton::mouseEnter()
{
    if (!isEnabled() || !IsAppWindowActive())
        return;
    mouseInside_ = true;
    if (flat_)
        repaint();
    emit OnMouseEnter();
}

void TExSpeedButton::mouseLeave()
{
    // Leaving during a drag is not reported at once; mouseUp() works out the hover state again
    // when the drag ends.
    if (dragging_)
        return;
    mouseInside_ = false;
    if (flat_)
        update();
    emit OnMouseLeave();
}

void TExSpeedButton::UpdateHoverState()
{
    // Asks for the actual mouse position instead of waiting for an enter or leave event, and emits
    // a signal only when the answer differs from mouseInside_.
    const bool inside = isEnabled() && underMouse() && IsAppWindowActive();
    if (inside == mouseInside_)
        return;
    mouseInside_ = inside;
    if (flat_)
        repaint();
    if (inside)
        emit OnMouseEnter();
    else
        emit OnMouseLeave();
}

// ---- clicks

void TExSpeedButton::Click()
{
    // The modal result is set before the handlers run. action_ is read after the signal, so an
    // action deleted by a handler is skipped.
    ui::setModalResult(this, modalResult_);
    emit OnClick();
    if (action_)
        action_->trigger();
}

void TExSpeedButton::PressAndClick()
{
    if (menuTracking_ || !isEnabled() || (dropDownMenu_ && autoPopup()))
        return;
    if (state_ == ButtonState::Up) {
        // repaint() draws at once, which matters because the wait below does not process events.
        state_ = ButtonState::Down;
        repaint();
    }
    QElapsedTimer shown;
    shown.start();
    while (shown.elapsed() < pressAndClickPauseMs) {
    }
    if (groupIndex_ == 0) {
        // The button comes up again even when Click() throws.
        struct Release {
            TExSpeedButton* button;
            ~Release()
            {
                button->state_ = ButtonState::Up;
                button->repaint();
            }
        } release{this};
        Click();
    } else {
        setDown(!down_);
        state_ = down_ ? ButtonState::Exclusive : ButtonState::Up;
        Click();
    }
}

// ---- other notifications

bool TExSpeedButton::event(QEvent* e)
{
    if (e->type() == QEvent::Shortcut) {
        auto* shortcut = static_cast<QShortcutEvent*>(e);
        if (shortcut->shortcutId() == shortcutId_) {
            // The shortcut is consumed even when the button is disabled. The click runs inside
            // guarded() because it starts from a Qt event handler.
            if (isEnabled())
                ui::guarded([this] { Click(); });
            return true;
        }
    }
    return ui::CustomControl::event(e);
}

void TExSpeedButton::updateShortcut()
{
    // The old key is released first, so the button never holds two. A caption such as "&Open"
    // gives Alt+O; one without a mnemonic leaves the id at 0.
    if (shortcutId_ != 0)
        releaseShortcut(shortcutId_);
    shortcutId_ = 0;
    const QKeySequence mnemonic = QKeySequence::mnemonic(caption());
    if (!mnemonic.isEmpty())
        shortcutId_ = grabShortcut(mnemonic);
}

void TExSpeedButton::captionChanged()
{
    updateShortcut();
    update();
}

void TExSpeedButton::enabledChanged()
{
    // state_ itself changes to or from Disabled in paint(), which the repaint triggers.
    UpdateHoverState();
    repaint();
}

void TExSpeedButton::sysColorChanged()
{
    // Derived pictures contain system colours, so they have to be built again.
    glyph_.dropPictures();
    update();
}

void TExSpeedButton::showEvent(QShowEvent* e)
{
    ui::CustomControl::showEvent(e);
    UpdateHoverState();
}

// ---- action

void TExSpeedButton::setAction(QAction* action)
{
    if (action == action_)
        return;
    // Without this the old action would go on changing the caption and the enabled state.
    if (action_)
        disconnect(action_, nullptr, this, nullptr);
    action_ = action;
    if (action_) {
        connect(action_, &QAction::changed, this, [this] { ui::guarded([this] { actionChanged(); }); });
        // The current values are copied now, since the signal reports later changes only. Setting
        // a null action leaves the caption, hint and glyph as they are.
        actionChanged();
    }
}

void TExSpeedButton::actionChanged()
{
    setCaption(action_->text());
    setEnabled(action_->isEnabled());
    setHint(action_->toolTip());
    // The checked state is followed only inside a group, because setDown() forces any other button
    // up.
    if (groupIndex_ != 0 && action_->isCheckable())
        setDown(action_->isChecked());
    // A glyph already present is kept, so a later icon change of the action does not replace the
    // first picture.
    if (glyph_.Glyph().empty() && !action_->icon().isNull()) {
        // The action's picture on a background that becomes transparent.
        QImage image(16, 16, QImage::Format_RGB32);
        image.fill(ui::toQColor(ui::clFuchsia));
        QPainter painter(&image);
        action_->icon().paint(&painter, image.rect());
        // The painter has to finish before the image is handed on. At 16 by 16 it becomes a strip
        // of one cell.
        painter.end();
        glyph_.setGlyph(image);
    }
}

} // namespace vendrok::controls
