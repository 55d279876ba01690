#include "app/common/close_in_progress_guard.h"

#include <QCoreApplication>
#include <QEvent>

namespace vendrok::app {

CloseInProgressGuard::CloseInProgressGuard()
{
    QCoreApplication::instance()->installEventFilter(this);
}

CloseInProgressGuard::~CloseInProgressGuard()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

// A close reaches a window as one event that lasts as long as its handler:
// the request is handed on from here, so its end is known.
bool CloseInProgressGuard::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Close || !watched->isWindowType() || handedOn_.contains(event))
        return false;
    if (closing_.contains(watched)) {
        event->ignore();
        return true;
    }
    closing_.insert(watched);
    handedOn_.insert(event);
    QCoreApplication::sendEvent(watched, event);
    handedOn_.remove(event);
    closing_.remove(watched);
    return true;
}

} // namespace vendrok::app
