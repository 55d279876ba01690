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

// Stands in for the icon where there is no notification area: it keeps what
// it was told and shows nothing.
class HeadlessTrayIcon final : public TrayIconPort {
public:
    bool notificationAreaAvailable() const override { return false; }
    void setActive(bool on) override { active_ = on; }
    bool active() const override { return active_; }
    void setIcon(const QIcon& icon) override { icon_ = icon; }
    const QIcon& icon() const { return icon_; }
    void setHint(const QString& hint) override { hint_ = hint; }
    QString hint() const override { return hint_; }
    void setPopupMenu(QMenu* menu) override { menu_ = menu; }
    QMenu* popupMenu() const { return menu_; }

private:
    bool active_ = false;
    QIcon icon_;
    QString hint_;
    QMenu* menu_ = nullptr;
};

} // namespace vendrok::app
