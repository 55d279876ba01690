#pragma once

#include <Qt>

class QWidget;

namespace vendrok::ui {

// The window a control sits on, or nullptr while it has none of its own.
QWidget* parentForm(const QWidget* control);

// Hands a key (Enter, Esc, or Ctrl+Enter / Ctrl+Tab of a combo edit) to the
// control's window as a dialog key, so that its default and cancel buttons, or
// its own key handling, react as if the window had got the key. Returns
// whether the window took it.
bool sendDialogKey(QWidget* control, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Ends the control's window with a result code when it is a dialog; 0 does
// nothing.
void setModalResult(QWidget* control, int result);

} // namespace vendrok::ui
