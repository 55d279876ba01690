#pragma once

#include <string>

namespace vendrok::scale {

// The system's message for an errno value, in Russian whatever the process
// locale is, so the status line and the log read the same on every machine.
std::string SystemErrorText(int code);

} // namespace vendrok::scale
