#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vendrok::platform {

// Replaces the file's contents so that a crash, a full disk or a failed write
// never leaves it half written or missing: the bytes go to a temporary file
// beside it, are flushed to the disk, and the temporary is renamed over the
// file. On failure the old file stays as it was, the temporary is removed,
// errno holds the reason (of the step that failed) and the result is false.
// A replaced file keeps its permissions; a symbolic link keeps pointing at
// the file, which is the one replaced.
bool writeFileAtomically(const std::string& path, std::string_view bytes);

// The whole file, or nothing when it cannot be opened or read.
std::optional<std::string> readFile(const std::string& path);

} // namespace vendrok::platform
