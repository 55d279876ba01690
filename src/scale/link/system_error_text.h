#pragma once

#include <string>
#include <string_view>

namespace vendrok::scale {

// The system's message for an errno value, in Russian whatever the process
// locale is, so the status line and the log read the same on every machine.
std::string SystemErrorText(int code);

// The log's line for a file that could not be written: "Ошибка записи файла:
// "<name>": " and the system's message for code (errno after the failed
// write; 0, where the failing call left none, reads as an input/output error).
std::string FileWriteErrorText(std::string_view fileName, int code);

} // namespace vendrok::scale
