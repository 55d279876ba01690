#pragma once

#include "app/main_window/tray_icon_port.h"

namespace vendrok::controls {
class TExTrayIcon;
}

namespace vendrok::app {

// The main window's tray seam over the notification-area icon of the
// control library (ExTrayIcon1): inactive until the busy state, the scale
// server or a hide puts it up.
class ExTrayIconPort final : public TrayIconPort {
public:
    ExTrayIconPort();
    ~ExTrayIconPort() override;

    bool notificationAreaAvailable() const override;
    void setActive(bool on) override;
    bool active() const override;
    void setIcon(const QIcon& icon) override;
    void setHint(const QString& hint) override;
    QString hint() const override;
    void setPopupMenu(QMenu* menu) override;

private:
    std::unique_ptr<controls::TExTrayIcon> icon_;
};

} // namespace vendrok::app
