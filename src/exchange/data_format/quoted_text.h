#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vendrok::exchange {

// A file line or field quoted in the log: at most kMaxQuotedChars characters,
// followed by "..." when it was cut, so that one huge line cannot flood the
// log or the info window. It is escaped for the HTML log.
inline constexpr std::size_t kMaxQuotedChars = 200;
std::string quotedExcerpt(std::string_view text);

// The excerpt between double-quote characters.
std::string inQuotes(std::string_view text);

} // namespace vendrok::exchange
