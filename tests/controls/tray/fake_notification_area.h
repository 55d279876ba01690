#pragma once

#include "platform/ui/notification_area.h"

#include <QIcon>
#include <QString>

namespace vendrok::test {

// A notification area that records what it is told. While the scope lives,
// every tray icon made gets one; `area` is the last one made.
class FakeNotificationArea final : public ui::NotificationArea {
public:
    bool hasArea = true;
    bool shown = false;
    QIcon icon;
    QString tip;
    int adds = 0;
    int modifies = 0;
    int removes = 0;

    bool available() const override { return hasArea; }
    bool add(const QIcon& i, const QString& t) override
    {
        ++adds;
        if (!hasArea)
            return false;
        shown = true;
        icon = i;
        tip = t;
        return true;
    }
    bool modify(const QIcon& i, const QString& t) override
    {
        ++modifies;
        if (!shown)
            return false;
        icon = i;
        tip = t;
        return true;
    }
    void remove() override
    {
        ++removes;
        shown = false;
    }

    // The desktop reports a mouse message about the icon.
    void send(int message, QPoint pos = QPoint(100, 200))
    {
        if (onMouse)
            onMouse(message, pos);
    }
};

class FakeNotificationAreaScope {
public:
    explicit FakeNotificationAreaScope(bool hasArea = true)
    {
        previous_ = ui::setNotificationAreaFactory([this, hasArea] {
            auto made = std::make_unique<FakeNotificationArea>();
            made->hasArea = hasArea;
            area = made.get();
            return made;
        });
    }
    ~FakeNotificationAreaScope() { ui::setNotificationAreaFactory(std::move(previous_)); }
    FakeNotificationAreaScope(const FakeNotificationAreaScope&) = delete;
    FakeNotificationAreaScope& operator=(const FakeNotificationAreaScope&) = delete;

    FakeNotificationArea* area = nullptr;

private:
    ui::NotificationAreaFactory previous_;
};

} // namespace vendrok::test
