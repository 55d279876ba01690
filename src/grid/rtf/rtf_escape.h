#pragma once

#include <string>

namespace vendrok::grid {

// A text for an RTF document: "\", "{" and "}" escaped, characters outside
// ASCII as \uN? (N the signed 16-bit UTF-16 unit, two for a character past
// the basic plane).
std::string rtfEscaped(const std::string& utf8);

} // namespace vendrok::grid
