/*
 * Puts the control library's tray icon behind the TrayIconPort interface. Calls go straight
 * through to the icon, and its double click comes back through onDoubleClick, which is looked up
 * at each click and may be unset.
 */
#include "app/main_window/ex_tray_icon_port.h"

#include "controls/tray/ex_tray_icon.h"

namespace vendrok::app {

ExTrayIconPort::ExTrayIconPort() : icon_(std::make_unique<controls::TExTrayIcon>())
{
    icon_->setObjectName(QStringLiteral("ExTrayIcon1"));
    icon_->setActive(false);
    QObject::connect(icon_.get(), &controls::TExTrayIcon::OnDblClick, [this] {
        if (onDoubleClick)
            onDoubleClick();
    });
}

// Defined here because the header only forward-declares TExTrayIcon, and unique_ptr needs the
// complete type to delete it.
ExTrayIconPort::~ExTrayIconPort() = default;

bool ExTrayIconPort::notificationAreaAvailable() const
{
    return icon_->NotificationAreaAvailable();
}

void ExTrayIconPort::setActive(bool on)
{
    icon_->setActive(on);
}

bool ExTrayIconPort::active() const
{
    return icon_->Active();
}

void ExTrayIconPort::setIcon(const QIcon& icon)
{
    icon_->setIcon(icon);
}

void ExTrayIconPort::setHint(const QString& hint)
{
    icon_->SetHint(hint);
}

QString ExTrayIconPort::hint() const
{
    return icon_->Hint();
}

void ExTrayIconPort::setPopupMenu(QMenu* menu)
{
    icon_->setPopupMenu(menu);
}

} // namespace vendrok::app
