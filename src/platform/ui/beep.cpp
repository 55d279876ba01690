/*
 * Sends beeps to a replaceable process-wide sink, or to QApplication while it is empty; setting an
 * empty sink restores that.
 */
#include "platform/ui/beep.h"

#include <QApplication>

namespace vendrok::ui {

namespace {
BeepSink& currentSink()
{
    static BeepSink sink;
    return sink;
}
} // namespace

void beep()
{
    if (currentSink())
        currentSink()();
    else
        QApplication::beep();
}

BeepSink setBeepSink(BeepSink sink)
{
    std::swap(currentSink(), sink);
    return sink;
}

} // namespace vendrok::ui
