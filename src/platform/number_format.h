#pragma once

#include "platform/locale_settings.h"

#include <string>
#include <string_view>

namespace vendrok::platform {

// Formats a number by a pattern in the classic picture-format language:
// - "0" is a digit placeholder that always shows a digit, "#" one that shows
//   a digit only when it is significant; integer digits beyond the
//   placeholders are all shown;
// - the first unquoted "." marks the decimal point (the locale's decimal
//   separator is written, and only when fraction digits follow); an unquoted
//   "," anywhere turns on thousands grouping with the locale's separator;
// - "..." and '...' are literal texts (so "\".\"" is a literal dot), and any
//   other character is written as it is;
// - up to three sections separated by ";": positive (and the default),
//   negative (written without its own minus sign), zero. A negative number
//   with no negative section gets a leading "-"; a number that rounds to zero
//   never shows a minus sign;
// - numbers are rounded half away from zero on their shortest decimal form.
// An empty pattern, or a magnitude of 1e18 and more, gives the general format
// with 15 significant digits.
std::string formatFloat(std::string_view pattern, double value,
                        const LocaleSettings& locale = programLocale());

// The general format: fixed notation, or scientific ("1,5E20", "1E-7") when the
// number has more integer digits than the precision or is below 0.00001.
// significantDigits 0 gives the shortest text that reads back as the same
// double; otherwise the value is rounded (half away from zero) to that many
// significant digits. Trailing zeros are never written. The decimal separator
// is the caller's choice ("." for stored texts, the locale's for display).
std::string formatGeneral(double value, int significantDigits = 0, std::string_view decimalSeparator = ".");

} // namespace vendrok::platform
