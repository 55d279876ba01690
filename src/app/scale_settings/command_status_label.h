#pragma once

class QLabel;

namespace vendrok::scale {
struct CmdResult;
}

namespace vendrok::app {

// A window's status line for the last scale command: its message, red when
// the command failed, blue otherwise.
void showCommandStatus(QLabel& label, const scale::CmdResult& status);

} // namespace vendrok::app
