#pragma once

#include <QKeySequence>
#include <QString>

#include <functional>

class QLabel;
class QPushButton;
class QWidget;

namespace vendrok::scale {
struct CmdResult;
}

namespace vendrok::app {

// Parts the settings and hot-key windows share.

// The status line of the last scale command (Label23): bold, word-wrapped.
QLabel* makeStatusLabel(QWidget* parent);
// Its text: the command's message, red when the command failed, blue otherwise.
void showCommandStatus(QLabel& label, const scale::CmdResult& status);

// A button that Enter does not press unless it has the focus.
QPushButton* makeWindowButton(QWidget* parent, const char* name, const QString& caption,
                              const QString& hint = {});

// A key that works wherever the focus is in the window.
void addWindowShortcut(QWidget& window, const QKeySequence& key, const char* name,
                       std::function<void()> handler);

} // namespace vendrok::app
