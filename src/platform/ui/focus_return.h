#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace vendrok::ui {

// A field that refuses to be left (an invalid value) takes the focus back once
// and then shows why. While the focus is on its way back, no other field
// checks its own value on losing the focus, and the message box that follows
// takes the focus without a check either: one message, one return, no
// ping-pong between two fields or between a field and the box.
//
// `onFocused` runs once the control has the focus again (for example to select
// its text); then the message is reported through ErrorReporter.
void returnFocusAfterError(QWidget* control, const QString& message, std::function<void()> onFocused = {});

// True while a focus return is under way.
bool focusReturnPending();

} // namespace vendrok::ui
