#include "platform/ui/ime_mode.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QWidget>

namespace vendrok::ui {

void applyImeMode(QWidget& widget, TImeMode mode)
{
    const bool latin = mode == imSAlpha || mode == imAlpha;
    Qt::InputMethodHints hints = widget.inputMethodHints() & ~Qt::ImhPreferLatin;
    if (latin)
        hints |= Qt::ImhPreferLatin;
    const bool enabled = mode != imDisable;
    if (hints == widget.inputMethodHints() && widget.testAttribute(Qt::WA_InputMethodEnabled) == enabled)
        return;
    widget.setInputMethodHints(hints);
    widget.setAttribute(Qt::WA_InputMethodEnabled, enabled);
    // The input method reads the focused control's settings when the focus
    // arrives: one that has it already is told at once.
    if (widget.hasFocus())
        QGuiApplication::inputMethod()->update(Qt::ImEnabled | Qt::ImHints);
}

} // namespace vendrok::ui
