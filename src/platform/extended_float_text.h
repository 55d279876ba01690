#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vendrok::platform {

// Texts of 80-bit extended floats (long double here) with all their digits:
// formatGeneral and parseFloat of number_format.h and number_parse.h work on
// doubles, which would lose the last three digits of an extended value.

// The general format with the given number of significant digits (rounded
// half away from zero): fixed notation, or scientific ("1.5E20", "1E-7") when
// the number has more integer digits than that or is below 0.00001; no
// trailing zeros.
std::string formatGeneralExtended(long double value, int significantDigits,
                                  std::string_view decimalSeparator = ".");

// The same number shapes parseFloat accepts, read to full extended precision.
std::optional<long double> parseExtended(std::string_view text, std::string_view decimalSeparator = ".");

} // namespace vendrok::platform
