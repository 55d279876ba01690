#pragma once

#include <cstdint>

class QKeyEvent;

namespace vendrok::grid {

// Whether a key press is a short cut in the classic 16-bit form: a virtual
// key code in the low byte, Shift 0x2000, Ctrl 0x4000, Alt 0x8000 (Alt+Delete
// is 32814, Alt+Down 32808). 0 matches nothing.
bool ShortCutMatches(std::uint16_t shortCut, const QKeyEvent& e);

} // namespace vendrok::grid
