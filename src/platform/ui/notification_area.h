#pragma once

#include <QIcon>
#include <QPoint>
#include <QString>

#include <functional>
#include <memory>

namespace vendrok::ui {

// One icon of this program in the desktop's notification area, as the tray
// icon component drives it: add, modify and delete, and the mouse messages
// the desktop reports for the icon. The desktop may have no notification area
// at all (the offscreen platform, a bare window manager); then nothing is
// ever added and available() says so.
class NotificationArea {
public:
    // What happened with the mouse over the icon.
    enum MouseMessage : int {
        mmMove = 0x0200,
        mmLeftDown = 0x0201,
        mmLeftUp = 0x0202,
        mmLeftDblClick = 0x0203,
        mmRightDown = 0x0204,
        mmRightUp = 0x0205,
        mmRightDblClick = 0x0206,
        mmMiddleDown = 0x0207,
        mmMiddleUp = 0x0208,
        mmMiddleDblClick = 0x0209,
    };

    virtual ~NotificationArea() = default;

    virtual bool available() const = 0;
    // Puts the icon up with its tip; false when the desktop refused it.
    virtual bool add(const QIcon& icon, const QString& tip) = 0;
    // Changes the picture and the tip of an icon that is up.
    virtual bool modify(const QIcon& icon, const QString& tip) = 0;
    // Takes the icon down (nothing happens when it is not up).
    virtual void remove() = 0;

    // Set by the owner: a mouse message with the pointer's screen position.
    std::function<void(int message, QPoint screenPos)> onMouse;
};

// The notification area of the running desktop (Qt's system tray icon).
std::unique_ptr<NotificationArea> createNotificationArea();

using NotificationAreaFactory = std::function<std::unique_ptr<NotificationArea>()>;
// Replaces what createNotificationArea() makes (tests put a fake area in);
// an empty factory restores the desktop's. Returns the one set before.
NotificationAreaFactory setNotificationAreaFactory(NotificationAreaFactory factory);

} // namespace vendrok::ui
