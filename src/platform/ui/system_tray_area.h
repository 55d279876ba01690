#pragma once

#include "platform/ui/notification_area.h"

#include <QObject>

#include <memory>

class QSystemTrayIcon;

namespace vendrok::ui {

// The notification area over QSystemTrayIcon. The desktop reports clicks
// rather than presses and releases; each is handed on as the messages a
// press and a release would have given (a double click as the double-click
// message and a release), so the owner sees one kind of report everywhere.
class SystemTrayArea final : public QObject, public NotificationArea {
    Q_OBJECT

public:
    SystemTrayArea();
    ~SystemTrayArea() override;

    bool available() const override;
    bool add(const QIcon& icon, const QString& tip) override;
    bool modify(const QIcon& icon, const QString& tip) override;
    void remove() override;

private:
    void activated(int reason);
    void send(int message);

    std::unique_ptr<QSystemTrayIcon> icon_;
};

} // namespace vendrok::ui
