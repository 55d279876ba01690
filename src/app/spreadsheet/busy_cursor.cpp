/*
 * Puts the wait cursor on Qt's override stack and takes it off again, active_ keeping the push and
 * the pop paired.
 */
#include "app/spreadsheet/busy_cursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace vendrok::app {

BusyCursor::BusyCursor() : active_(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
{
    if (active_)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

BusyCursor::~BusyCursor()
{
    if (active_)
        QGuiApplication::restoreOverrideCursor();
}

} // namespace vendrok::app
