#pragma once

#include <string>
#include <string_view>

namespace vendrok::app {

// The most characters a sheet name may have.
inline constexpr std::size_t kMaxSheetNameLength = 31;

// A name the .xlsx format takes: the characters : \ / ? * [ ] and control
// characters become "_", apostrophes at either end and surrounding blanks
// go, the rest is cut to 31 characters; "History" is reserved. Empty when
// nothing is left.
std::string cleanSheetName(std::string_view name);

} // namespace vendrok::app
