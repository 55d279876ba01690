#pragma once

#include <string>
#include <string_view>

namespace vendrok::exchange {

// The name a save command writes to: trimmed of blanks and control
// characters, and cut before the second "." of the file's own name, so that
// a default extension the save dialog appended to a name that already had
// one goes again ("цены.txt.bdt" gives "цены.txt"). Dots in folder names do
// not count.
std::string TextBeforeSecondDot(std::string_view fileName);

} // namespace vendrok::exchange
