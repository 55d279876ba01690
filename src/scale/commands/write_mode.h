#pragma once

#include <cstdint>

namespace vendrok::scale {

// Where a command's changes go: scale and program memory, or program memory
// only. The caller chooses it for each command; the operator's choice lives in
// the main window.
enum class WriteMode : std::uint8_t { ScaleAndMemory = 0, MemoryOnly = 1 };

} // namespace vendrok::scale
