/*
 * Lets a control act on the window around it, by passing it a key press or by ending it as a
 * dialog.
 */
#include "platform/ui/dialog_keys.h"

#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QWidget>

namespace vendrok::ui {

QWidget* parentForm(const QWidget* control)
{
    if (control == nullptr)
        return nullptr;
    QWidget* form = control->window();
    // window() returns the control itself when it is top-level; nullptr then keeps sendDialogKey()
    // from sending the key back to its sender.
    return form == control ? nullptr : form;
}

bool sendDialogKey(QWidget* control, int key, Qt::KeyboardModifiers modifiers)
{
    QWidget* form = parentForm(control);
    if (form == nullptr)
        return false;
    QString text;
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        text = QStringLiteral("\r");
    else if (key == Qt::Key_Escape)
        text = QString(QChar(27));
    QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
    // A new event starts out accepted, so the flag is cleared to make the answer below meaningful.
    event.setAccepted(false);
    QCoreApplication::sendEvent(form, &event);
    return event.isAccepted();
}

void setModalResult(QWidget* control, int result)
{
    if (result == 0 || control == nullptr)
        return;
    if (auto* dialog = qobject_cast<QDialog*>(control->window()))
        dialog->done(result);
}

} // namespace vendrok::ui
