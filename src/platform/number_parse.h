#pragma once

#include "platform/locale_settings.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace vendrok::platform {

// Number parsing that never throws and never depends on the environment's
// locale: an empty result means the text is not a number of that kind.
// Blanks and control characters around the number are allowed; "+" or "-"
// may lead; digits are decimal, without grouping; a value outside the type's
// range fails.
std::optional<std::int32_t> parseInt32(std::string_view text);
std::optional<std::int64_t> parseInt64(std::string_view text);

// A float: digits with at most one decimal separator (digits on at least one
// side), then optionally "E" or "e", a sign and exponent digits. The separator
// is the caller's: "." for stored texts, the locale's for what users type.
// Values that overflow a double, NaN and infinities fail.
std::optional<double> parseFloat(std::string_view text,
                                 std::string_view decimalSeparator = programLocale().decimalSeparator);

} // namespace vendrok::platform
