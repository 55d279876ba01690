/*
 * Reads the variable at each call; text that is no number, 0 or 1001 all give 1000.
 */
#include "app/common/unattended_second.h"

#include <QByteArray>
#include <QtGlobal>

namespace vendrok::app {

int unattendedSecondMs()
{
    constexpr int kSecondMs = 1000;
    const QByteArray value = qgetenv("VENDROK_TIMER_SECOND_MS");
    bool ok = false;
    const int ms = value.toInt(&ok);
    return ok && ms >= 1 && ms <= kSecondMs ? ms : kSecondMs;
}

} // namespace vendrok::app
