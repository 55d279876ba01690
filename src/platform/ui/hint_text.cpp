/*
 * Keeps the part before the first bar, or the whole hint without one.
 */
#include "platform/ui/hint_text.h"

namespace vendrok::ui {

QString shortHint(const QString& hint)
{
    const qsizetype bar = hint.indexOf(u'|');
    return bar < 0 ? hint : hint.left(bar);
}

} // namespace vendrok::ui
