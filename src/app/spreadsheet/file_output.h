#pragma once

#include <functional>
#include <string>

namespace vendrok::app {

// Writes a file so that a failed write (folder missing or read-only, disk
// full) leaves no half-written file and an existing file as it was: `write`
// fills a temporary file in the target's folder, which then takes the
// target's name. Any failure throws ESpreadsheetWrite naming the file and
// the reason; `write` reports its own failure by throwing too.
void writeFileReplacing(const std::string& target,
                        const std::function<void(const std::string& temporary)>& write);

// Writes the bytes through writeFileReplacing.
void writeBytesReplacing(const std::string& target, std::string_view bytes);

// The system's message for a failed call's errno, in Russian whatever the
// locale ("ошибка записи" where the call left none).
std::string systemReason(int error);

// "Не удалось записать файл <path>: <reason>"
std::string writeFailureText(const std::string& path, const std::string& reason);

} // namespace vendrok::app
