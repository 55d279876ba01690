#pragma once

namespace vendrok::scale {

// The first argument of LogLine. Any other value is written like LogPlain.
enum LogLevel : int {
    LogPlain = 0,
    LogError = 1,   // red
    LogCommand = 2, // blue
    LogSuccess = 3, // green
    LogNote = 4,    // dark blue
};

} // namespace vendrok::scale
