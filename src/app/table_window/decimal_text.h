#pragma once

#include <string_view>

namespace vendrok::app {

// A number typed by a person or loaded from a file, whatever the locale:
// "." and "," are both decimal marks (one of them, once). Blanks around it
// are ignored; anything that is not such a number reads as 0.
double readDecimalText(std::string_view text);

} // namespace vendrok::app
