/*
 * Keeps one picture and tip in the notification area in step with the properties, and turns the
 * area's mouse messages into signals, a menu or a default action. Changes of the picture, tip or
 * list and each animation tick meet in TrayRefreshIcon, which adds, modifies or removes the icon.
 * active_ holds the wish and added_ the outcome, so a later refresh can retry an add that failed.
 * The timer exists only while animated_ is set and runs only while the icon is up.
 */
#include "controls/tray/ex_tray_icon.h"

#include "controls/menus/ex_popup_menu.h"
#include "platform/ui/error_reporter.h"
#include "platform/ui/hint_text.h"
#include "platform/ui/notification_area.h"
#include "platform/ui/timer.h"

#include <QGuiApplication>
#include <QWidget>

#include <algorithm>
#include <cstdint>

namespace vendrok::controls {

namespace {

ui::TShiftState keyboardShift()
{
    // Asks for the present key state; keyboardModifiers() would give the one of the last event Qt
    // received, stale while another program has the focus.
    return ui::toShiftState(QGuiApplication::queryKeyboardModifiers());
}

} // namespace

TExTrayIcon::TExTrayIcon(QObject* parent)
    : QObject(parent), area_(ui::createNotificationArea()), icons_(new TIconList(this))
{
    icons_->setObjectName(QStringLiteral("Icons"));
    area_->onMouse = [this](int message, QPoint pos) { TrayWindowProc(message, pos); };
    connect(icons_, &TIconList::OnChange, this, [this] { ui::guarded([this] { TrayRefreshIcon(); }); });
}

TExTrayIcon::~TExTrayIcon()
{
    // Set first, because SetAnimated(false) ends in a refresh, which could otherwise put an active
    // icon up again.
    destroying_ = true;
    enabled_ = false;
    // The list is a child, deleted only by the QObject base, so its signal is cut before the
    // members it reaches are gone.
    disconnect(icons_, nullptr, this, nullptr);
    SetAnimated(false);
    TrayRemoveIcon();
    area_->onMouse = nullptr;
}

// ---- properties

void TExTrayIcon::setActive(bool on)
{
    if (on == active_)
        return;
    active_ = on;
    if (on)
        TrayAddIcon();
    else
        TrayRemoveIcon();
}

void TExTrayIcon::SetHint(const QString& hint)
{
    if (hint == hint_)
        return;
    hint_ = hint;
    TrayRefreshIcon();
}

void TExTrayIcon::setIcon(const QIcon& icon)
{
    // active_ starts as true, so the first picture set here brings the icon up without a call to
    // setActive.
    icon_ = icon;
    TrayRefreshIcon();
}

void TExTrayIcon::setIcons(TIconList* icons)
{
    icons_->Assign(icons);
}

void TExTrayIcon::setInterval(int ms)
{
    // Only the low 16 bits are kept: 70000 becomes 4464. A stopped timer gets the new value at its
    // next start.
    interval_ = static_cast<std::uint16_t>(ms);
    if (animation_ && animation_->isActive())
        animation_->setInterval(interval_);
}

bool TExTrayIcon::NotificationAreaAvailable() const
{
    return area_->available();
}

QString TExTrayIcon::tipText() const
{
    QString tip = ui::shortHint(hint_);
    if (tip.size() > maxTipLength) {
        // Never half of a character outside the basic plane.
        tip.truncate(maxTipLength);
        // Sizes count UTF-16 units: a pair on the 63rd and 64th is dropped whole, leaving 62.
        if (tip.back().isHighSurrogate())
            tip.chop(1);
    }
    return tip;
}

QIcon TExTrayIcon::CurrentTrayIcon() const
{
    // The clamp covers a list that shrank since the last tick: frame 4 with three icons left shows
    // icon 2.
    if (animated_ && icons_->Count() > 0)
        return icons_->Get(std::clamp(frame_, 0, icons_->Count() - 1));
    return icon_;
}

// ---- the icon in the notification area

void TExTrayIcon::FillNotifyData()
{
    notifyIcon_ = CurrentTrayIcon();
    notifyTip_ = tipText();
}

void TExTrayIcon::TrayAddIcon()
{
    TrayRemoveIcon();
    // active_ stays set, so the refresh after a picture arrives tries again.
    if (CurrentTrayIcon().isNull())
        return;
    leftPressed_ = rightPressed_ = false;
    FillNotifyData();
    added_ = area_->add(notifyIcon_, notifyTip_);
    if (added_ && notifyTip_.isEmpty())
        area_->modify(notifyIcon_, notifyTip_);
    if (added_)
        resumeAnimation();
}

void TExTrayIcon::TrayRemoveIcon()
{
    area_->remove();
    added_ = false;
    // A press on the icon taken down must not become a click when a release reaches the next one.
    leftPressed_ = rightPressed_ = false;
    suspendAnimation();
}

void TExTrayIcon::TrayRefreshIcon()
{
    // SetAnimated clears animated_ before it calls back here, so the nesting ends after one level
    // and the rest works with the single icon.
    if (animated_ && icons_->Count() == 0)
        SetAnimated(false);
    if (added_) {
        if (CurrentTrayIcon().isNull()) {
            TrayRemoveIcon();
            return;
        }
        FillNotifyData();
        area_->modify(notifyIcon_, notifyTip_);
    } else if (active_ && !destroying_) {
        TrayAddIcon();
    }
}

// ---- animation

void TExTrayIcon::SetAnimated(bool on)
{
    // Asking for animation with an empty list counts as switching it off.
    on = on && icons_->Count() > 0;
    if (on == animated_)
        return;
    if (on) {
        animation_ = ui::createTimer();
        animation_->setCallback([this] { advanceFrame(); });
        animated_ = true;
        if (added_)
            resumeAnimation();
    } else {
        animated_ = false;
        animation_.reset();
    }
    // Reset before the refresh, so the cycle starts at the first picture. When the single icon is
    // null, this refresh is what first puts an active icon up.
    frame_ = 0;
    TrayRefreshIcon();
}

void TExTrayIcon::resumeAnimation()
{
    if (animated_ && animation_ && !animation_->isActive())
        animation_->start(interval_);
}

void TExTrayIcon::suspendAnimation()
{
    // Only the timer stops; animated_ and frame_ stay, so an icon added again goes on from the
    // same frame.
    if (animation_)
        animation_->stop();
}

void TExTrayIcon::advanceFrame()
{
    if (destroying_ || !animated_)
        return;
    ++frame_;
    // Three icons give 0, 1, 2, 0; the comparison also catches a list that became shorter.
    if (frame_ >= icons_->Count())
        frame_ = 0;
    TrayRefreshIcon();
}

// ---- mouse messages

void TExTrayIcon::TrayWindowProc(int message, QPoint pos)
{
    if (!enabled_)
        return;
    using Area = ui::NotificationArea;
    const ui::TShiftState shift = keyboardShift();
    const int x = pos.x();
    const int y = pos.y();
    ui::guarded([&] {
        switch (message) {
        case Area::mmMove:
            MouseMove(shift, x, y);
            break;
        case Area::mmLeftDown:
            leftPressed_ = true;
            MouseDown(Qt::LeftButton, shift | ui::ssLeft, x, y);
            break;
        case Area::mmLeftUp:
            if (leftPressed_) {
                // Cleared before the handlers run, so one press gives at most one click. OnClick
                // comes before OnMouseUp.
                leftPressed_ = false;
                Click(Qt::LeftButton, shift, x, y);
            }
            MouseUp(Qt::LeftButton, shift, x, y);
            break;
        // leftPressed_ is not set here, so the release after a double click raises OnMouseUp but
        // no second OnClick.
        case Area::mmLeftDblClick:
            DblClick();
            MouseDown(Qt::LeftButton, shift | ui::ssDouble, x, y);
            break;
        case Area::mmRightDown:
            rightPressed_ = true;
            MouseDown(Qt::RightButton, shift | ui::ssRight, x, y);
            break;
        case Area::mmRightUp:
            if (rightPressed_) {
                rightPressed_ = false;
                Click(Qt::RightButton, shift, x, y);
            }
            MouseUp(Qt::RightButton, shift, x, y);
            break;
        case Area::mmRightDblClick:
            MouseDown(Qt::RightButton, shift | ui::ssDouble, x, y);
            break;
        case Area::mmMiddleDown:
            MouseDown(Qt::MiddleButton, shift | ui::ssMiddle, x, y);
            break;
        case Area::mmMiddleUp:
            MouseUp(Qt::MiddleButton, shift | ui::ssMiddle, x, y);
            break;
        case Area::mmMiddleDblClick:
            MouseDown(Qt::MiddleButton, shift | ui::ssDouble, x, y);
            break;
        default:
            break;
        }
    });
}

bool TExTrayIcon::popupMenuShown(int x, int y)
{
    if (!active_ || !popupMenu_)
        return false;
    // A menu that has no automatic pop-up flag pops up by itself.
    const QVariant autoPopup = popupMenu_->property("AutoPopup");
    if (autoPopup.isValid() && !autoPopup.toBool())
        return false;
    // A window holding the mouse lets go, so the menu gets it.
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    if (auto* menu = qobject_cast<TExPopupMenu*>(popupMenu_)) {
        menu->setPopupComponent(this);
        menu->Popup(x, y);
    } else {
        popupMenu_->popup(QPoint(x, y));
    }
    return true;
}

void TExTrayIcon::Click(Qt::MouseButton button, ui::TShiftState shift, int x, int y)
{
    // A menu that was shown takes the place of OnClick; otherwise the right click is reported like
    // a left one.
    if (button == Qt::RightButton && popupMenuShown(x, y))
        return;
    emit OnClick(button, shift, x, y);
}

void TExTrayIcon::DblClick()
{
    if (active_ && popupMenu_) {
        QAction* item = popupMenu_->defaultAction();
        // Triggering a disabled action does nothing in Qt, so without this test the double click
        // would be lost instead of reaching OnDblClick.
        if (item && item->isEnabled()) {
            item->trigger();
            return;
        }
    }
    emit OnDblClick();
}

void TExTrayIcon::MouseDown(Qt::MouseButton button, ui::TShiftState shift, int x, int y)
{
    emit OnMouseDown(button, shift, x, y);
}

void TExTrayIcon::MouseMove(ui::TShiftState shift, int x, int y)
{
    emit OnMouseMove(shift, x, y);
}

void TExTrayIcon::MouseUp(Qt::MouseButton button, ui::TShiftState shift, int x, int y)
{
    emit OnMouseUp(button, shift, x, y);
}

} // namespace vendrok::controls
