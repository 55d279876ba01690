#pragma once

#include <string_view>

namespace vendrok::platform {

// File-name wildcard matching: "*" stands for any run of characters (also
// none), "?" for exactly one character. Letters match without regard to case
// under the Windows-1251 rules, Cyrillic as well as Latin.
bool matchesMask(std::string_view name, std::string_view mask);

} // namespace vendrok::platform
