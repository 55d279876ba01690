/*
 * Shows one tray icon and turns the desktop's click reports into press and release messages for
 * onMouse. The icon object is made by the first add() and kept from then on: remove() only hides
 * it, and modify() works only while it is visible.
 */
#include "platform/ui/system_tray_area.h"

#include <QCursor>
#include <QSystemTrayIcon>

namespace vendrok::ui {

// Defined here, where QSystemTrayIcon is a complete type, as the unique_ptr needs to delete it.
SystemTrayArea::SystemTrayArea() = default;
SystemTrayArea::~SystemTrayArea() = default;

bool SystemTrayArea::available() const
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

bool SystemTrayArea::add(const QIcon& icon, const QString& tip)
{
    if (!available())
        return false;
    // The connection is made once with the object; connecting at each add() would report one click
    // several times.
    if (!icon_) {
        icon_ = std::make_unique<QSystemTrayIcon>();
        connect(icon_.get(), &QSystemTrayIcon::activated, this,
                [this](QSystemTrayIcon::ActivationReason reason) { activated(reason); });
    }
    icon_->setIcon(icon);
    icon_->setToolTip(tip);
    icon_->show();
    return icon_->isVisible();
}

bool SystemTrayArea::modify(const QIcon& icon, const QString& tip)
{
    if (!icon_ || !icon_->isVisible())
        return false;
    icon_->setIcon(icon);
    icon_->setToolTip(tip);
    return true;
}

void SystemTrayArea::remove()
{
    // Since the icon is hidden and not deleted, an owner may call this from onMouse while the
    // icon's own signal is still running.
    if (icon_)
        icon_->hide();
}

void SystemTrayArea::send(int message)
{
    if (onMouse)
        onMouse(message, QCursor::pos());
}

void SystemTrayArea::activated(int reason)
{
    switch (reason) {
    case QSystemTrayIcon::Trigger:
        send(mmLeftDown);
        send(mmLeftUp);
        break;
    // If the first click came as Trigger, the owner sees down, up, double click, up.
    case QSystemTrayIcon::DoubleClick:
        // The desktop has reported the first click already.
        send(mmLeftDblClick);
        send(mmLeftUp);
        break;
    case QSystemTrayIcon::Context:
        send(mmRightDown);
        send(mmRightUp);
        break;
    case QSystemTrayIcon::MiddleClick:
        send(mmMiddleDown);
        send(mmMiddleUp);
        break;
    default:
        break;
    }
}

} // namespace vendrok::ui
