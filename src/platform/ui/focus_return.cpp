#include "platform/ui/focus_return.h"

#include "platform/ui/error_reporter.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace vendrok::ui {

namespace {
bool pending = false;
}

void returnFocusAfterError(QWidget* control, const QString& message, std::function<void()> onFocused)
{
    if (pending)
        return;
    pending = true;
    QPointer<QWidget> target = control;
    // Not while the focus is still moving away: Qt is in the middle of that
    // change when the field's focus-out handler runs.
    QTimer::singleShot(0, qApp, [target, message, onFocused = std::move(onFocused)] {
        guarded([&] {
            if (target && target->isEnabled() && target->isVisible())
                target->setFocus(Qt::OtherFocusReason);
            if (target && onFocused)
                onFocused();
        });
        pending = false;
        ErrorReporter::report(message);
    });
}

bool focusReturnPending()
{
    return pending;
}

} // namespace vendrok::ui
