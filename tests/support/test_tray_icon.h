#pragma once

#include "app/main_window/tray_icon_port.h"

#include <QString>

namespace vendrok::test {

// The notification-area icon for tests and fuzz targets: whether the
// desktop has a notification area is the caller's choice.
class TestTrayIcon final : public app::TrayIconPort {
public:
    explicit TestTrayIcon(bool area) : area_(area) {}
    bool notificationAreaAvailable() const override { return area_; }
    void setActive(bool on) override { active_ = on; }
    bool active() const override { return active_; }
    void setIcon(const QIcon&) override {}
    void setHint(const QString& hint) override { hint_ = hint; }
    QString hint() const override { return hint_; }
    void setPopupMenu(QMenu*) override {}

private:
    bool area_;
    bool active_ = false;
    QString hint_;
};

} // namespace vendrok::test
