#pragma once

#include <string>
#include <string_view>

namespace vendrok::scale {

// Every occurrence of the pattern, found without regard to letter case
// (Windows-1251 case rules), replaced from left to right; replaced text is not
// searched again; an empty pattern changes nothing.
std::string ReplaceAllText(std::string_view text, std::string_view pattern, std::string_view replacement);

} // namespace vendrok::scale
