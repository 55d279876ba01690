#pragma once

#include <QFont>
#include <QKeySequence>

#include <functional>

class QAction;
class QLabel;
class QWidget;

namespace vendrok::scale {
struct CmdResult;
}

namespace vendrok::app {

// Pieces the goods and message editors share.

// The status line of the last command: its message (also as the hint), red
// when the command failed, blue otherwise.
void showCommandStatus(QLabel& label, const scale::CmdResult& status);

// The fixed-pitch font of the name sample, the message text and their
// rulers: Courier New where it is installed, else the desktop's fixed font.
QFont fixedPitchFont(int pixelSize, bool bold);

// A key of the window (wherever the focus is within it) that runs `run`.
QAction* addWindowKey(QWidget& window, const char* name, const QKeySequence& key, std::function<void()> run);

} // namespace vendrok::app
