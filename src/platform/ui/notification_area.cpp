/*
 * Creates the notification area through a replaceable factory, kept in a function-local static
 * that is built on first use. With none set, the result is a SystemTrayArea.
 */
#include "platform/ui/notification_area.h"

#include "platform/ui/system_tray_area.h"

namespace vendrok::ui {

namespace {

NotificationAreaFactory& factory()
{
    static NotificationAreaFactory f;
    return f;
}

} // namespace

std::unique_ptr<NotificationArea> createNotificationArea()
{
    if (factory())
        return factory()();
    return std::make_unique<SystemTrayArea>();
}

NotificationAreaFactory setNotificationAreaFactory(NotificationAreaFactory f)
{
    std::swap(factory(), f);
    return f;
}

} // namespace vendrok::ui
