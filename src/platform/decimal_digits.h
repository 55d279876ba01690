#pragma once

#include <string>
#include <string_view>

namespace vendrok::platform {

// A number as decimal digits: value = 0.d1d2d3... x 10^exponent. The number
// formatters of doubles and of extended floats share it.
struct DecimalDigits {
    bool negative = false;
    std::string digits; // no leading or trailing zeros; empty for zero
    int exponent = 0;

    bool isZero() const { return digits.empty(); }
};

// The shortest decimal form that reads back as the same value.
DecimalDigits decimalDigitsOf(double value);
DecimalDigits decimalDigitsOf(long double value);

// Keeps the first `keep` digits, rounding half away from zero.
void roundToDigits(DecimalDigits& d, int keep);

// The general format of a nonzero number: fixed notation, or scientific
// ("1.5E20", "1E-7") when it has more than `precision` integer digits or is
// below 0.0001.
std::string generalNumberText(const DecimalDigits& d, int precision, std::string_view decimalSeparator);

} // namespace vendrok::platform
