#pragma once

#include <optional>
#include <string>
#include <string_view>

// Numbers as the numeric edits hold them: extended precision (long double)
// in texts written with the program's locale (decimal ",", thousands
// U+00A0), whatever the environment says. Formatting rounds exact halves to
// even.
namespace vendrok::controls {

// A float as typed: blanks around it allowed, the locale's decimal separator,
// an optional exponent. Empty when the text is no number.
std::optional<long double> textToFloat(std::string_view text);

// A whole decimal number of any length ("-12", leading blanks allowed).
std::optional<long double> textToWholeNumber(std::string_view text);

// A whole number in hexadecimal digits (up to 16, two's complement).
std::optional<long double> hexToWholeNumber(std::string_view text);

// A typed or displayed number made readable: blanks trimmed, thousands
// separators removed, "." and "," read as the decimal separator (unless one
// of them is the thousands separator), "" read as "0" and "-" as "-0".
std::string NormalizeNumberText(std::string_view text);

// Whether the text holds only the decimal separator, signs, digits and
// exponent letters and reads as a float (its first 63 characters).
bool IsNumberText(std::string_view text, long double& value);

// The value rounded to `decimals` places, exact halves to even.
long double roundHalfEven(long double value, int decimals);

// The value rounded half to even to a whole number; the decimal and the
// upper-case hexadecimal text of it.
long double roundWhole(long double value);
std::string wholeNumberText(long double value);
std::string hexNumberText(long double value);

// The value by a display pattern ("0.00;-0.00", ",0.##"), rounded half to
// even to the places the pattern shows.
std::string formatByPattern(std::string_view pattern, long double value);

// Fixed notation with `digits` decimals after rounding to `precision`
// significant digits; scientific when the integer part has more digits than
// that.
std::string formatFixedPrecision(long double value, int precision, int digits);

// Fixed notation with `digits` decimals.
std::string formatFixed(long double value, int digits);

// The general format with `digits` significant digits.
std::string formatGeneralText(long double value, int digits = 15);

} // namespace vendrok::controls
