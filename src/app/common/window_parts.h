#pragma once

#include <QKeySequence>
#include <QString>

#include <functional>

class QAction;
class QLabel;
class QPushButton;
class QWidget;

namespace vendrok::scale {
struct CmdResult;
}

namespace vendrok::app {

// Parts the small windows share.

// The status line of the last scale command (Label23): bold, word-wrapped.
QLabel* makeStatusLabel(QWidget* parent);
// Its text: the command's message (also as the hint), red when the command
// failed, blue otherwise.
void showCommandStatus(QLabel& label, const scale::CmdResult& status);

// A button that Enter does not press unless it has the focus.
QPushButton* makeWindowButton(QWidget* parent, const char* name, const QString& caption,
                              const QString& hint = {});

// A key of the window (wherever the focus is within it) that runs `run`.
QAction* addWindowKey(QWidget& window, const char* name, const QKeySequence& key, std::function<void()> run);

} // namespace vendrok::app
