/*
 * Tracks the preedit text of a cell editor and finishes it when the focus leaves. The editor calls
 * refused before it handles an input-method event and follow afterwards, so preedit_ mirrors what
 * is still uncommitted.
 */
#include "platform/ui/grid_base/open_composition.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QWidget>

namespace vendrok::ui {

bool OpenComposition::refused(QInputMethodEvent& event, const std::function<bool()>& mayChange)
{
    // Only the first preedit text of a composition asks; later updates find it open and pass.
    const bool changes = !event.commitString().isEmpty() || event.replacementLength() != 0 ||
                         (!event.preeditString().isEmpty() && !open());
    if (!changes || mayChange())
        return false;
    event.accept();
    if (!event.preeditString().isEmpty())
        QGuiApplication::inputMethod()->reset();
    return true;
}

void OpenComposition::follow(const QInputMethodEvent& event)
{
    preedit_ = event.preeditString();
}

void OpenComposition::focusLeaving(QWidget& editor, const QEvent& event)
{
    // A pop-up of the editor's own (its list, the input method's choices)
    // is part of the composing.
    if (event.type() == QEvent::FocusAboutToChange || event.type() == QEvent::FocusOut) {
        const auto reason = static_cast<const QFocusEvent&>(event).reason();
        if (reason != Qt::PopupFocusReason)
            finish(editor);
    }
}

void OpenComposition::finish(QWidget& editor)
{
    if (preedit_.isEmpty())
        return;
    const bool served = QGuiApplication::focusObject() == &editor;
    if (served)
        QGuiApplication::inputMethod()->commit();
    // The commit may have come back through the editor's inputMethodEvent and follow, which
    // empties preedit_; sending it again would double the text.
    if (preedit_.isEmpty())
        return;
    QInputMethodEvent commit;
    commit.setCommitString(preedit_);
    QCoreApplication::sendEvent(&editor, &commit);
    // Needed when the editor refuses the event, since follow is not called then.
    preedit_.clear();
    if (served)
        QGuiApplication::inputMethod()->reset();
}

} // namespace vendrok::ui
