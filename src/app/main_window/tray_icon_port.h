#pragma once

#include <QIcon>
#include <QString>

#include <functional>

class QMenu;

namespace vendrok::app {

// The notification-area icon as the main window uses it. The window works
// through this seam so the icon behind it can be swapped (and tests can look
// at what it shows).
class TrayIconPort {
public:
    virtual ~TrayIconPort() = default;

    // Whether the desktop has a notification area at all: without one a
    // hidden program could not be brought back.
    virtual bool notificationAreaAvailable() const = 0;
    virtual void setActive(bool on) = 0;
    virtual bool active() const = 0;
    virtual void setIcon(const QIcon& icon) = 0;
    virtual void setHint(const QString& hint) = 0;
    virtual QString hint() const = 0;
    virtual void setPopupMenu(QMenu* menu) = 0;

    std::function<void()> onDoubleClick;
};

} // namespace vendrok::app
