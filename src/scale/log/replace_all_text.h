#pragma once

#include <string>
#include <string_view>

namespace vendrok::scale {

// Every occurrence of the pattern, found without regard to letter case
// (Windows-1251 case rules), replaced from left to right; replaced text is not
// searched again; an empty pattern changes nothing.
std::string ReplaceAllText(std::string_view text, std::string_view pattern, std::string_view replacement);

// Where the ASCII pattern first occurs at or after from, ASCII letters
// matched without regard to case; npos when nowhere.
std::size_t findIgnoringAsciiCase(std::string_view text, std::string_view pattern, std::size_t from = 0);

} // namespace vendrok::scale
