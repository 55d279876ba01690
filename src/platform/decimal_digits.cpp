/*
 * Takes a number apart into decimal digits, rounds those and writes them out, so nothing after
 * digitsOf depends on binary fractions. The usual order is decimalDigitsOf, roundToDigits,
 * generalNumberText. Infinity and NaN have to be handled before the first step, and zero before
 * the last.
 */
#include "platform/decimal_digits.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace vendrok::platform {
namespace {

void stripTrailingZeros(DecimalDigits& d)
{
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
}

template <class Float> DecimalDigits digitsOf(Float value)
{
    DecimalDigits d;
    d.negative = std::signbit(value);
    value = std::fabs(value);
    if (value == 0)
        return d;
    char buf[80];
    // Without a precision argument this gives the shortest digits that read back the same: 1500
    // becomes "1.5e+03".
    const auto result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    const std::string_view text(buf, static_cast<std::size_t>(result.ptr - buf));
    const std::size_t e = text.find('e');
    for (char c : text.substr(0, e))
        if (c != '.')
            d.digits.push_back(c);
    std::string_view exp = text.substr(e + 1);
    // from_chars accepts a minus sign but no plus.
    if (exp.front() == '+')
        exp.remove_prefix(1);
    int power = 0;
    std::from_chars(exp.data(), exp.data() + exp.size(), power);
    // The scientific form has its point after the first digit, DecimalDigits before it: 1.5e+03
    // becomes 0.15 x 10^4.
    d.exponent = power + 1;
    stripTrailingZeros(d);
    return d;
}

} // namespace

DecimalDigits decimalDigitsOf(double value)
{
    return digitsOf(value);
}

DecimalDigits decimalDigitsOf(long double value)
{
    return digitsOf(value);
}

void roundToDigits(DecimalDigits& d, int keep)
{
    if (d.isZero() || keep >= static_cast<int>(d.digits.size()))
        return;
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    // Decides on the decimal digits, not the binary value: 2.675 kept to 3 digits gives 2.68.
    const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9')
            d.digits[static_cast<std::size_t>(i--)] = '0';
        if (i >= 0) {
            ++d.digits[static_cast<std::size_t>(i)];
        } else {
            // Reached when the kept digits were all 9 or none were kept. 9.996 to 3 digits turns
            // into 000, then 1000 with the exponent raised from 1 to 2, and is stripped to "1",
            // which is 10.
            d.digits.insert(d.digits.begin(), '1');
            ++d.exponent;
        }
    }
    stripTrailingZeros(d);
}

std::string generalNumberText(const DecimalDigits& d, int precision, std::string_view decimalSeparator)
{
    std::string out;
    if (d.negative)
        out.push_back('-');
    const int count = static_cast<int>(d.digits.size());
    // 0.00001 has exponent -4 and stays in fixed notation; 0.000001 has -5 and becomes "1E-6".
    if (d.exponent > precision || d.exponent < -4) {
        out.push_back(d.digits[0]);
        if (count > 1) {
            out += decimalSeparator;
            out.append(d.digits, 1);
        }
        out += 'E';
        out += std::to_string(d.exponent - 1);
    } else if (d.exponent <= 0) {
        out += '0';
        out += decimalSeparator;
        // 0.05 is the digit 5 with exponent -1, so one zero goes between the separator and the
        // digit.
        out.append(static_cast<std::size_t>(-d.exponent), '0');
        out += d.digits;
    } else {
        out.append(d.digits, 0, static_cast<std::size_t>(std::min(count, d.exponent)));
        // 1500 is "15" with exponent 4, so two zeros restore the stripped places.
        if (count < d.exponent)
            out.append(static_cast<std::size_t>(d.exponent - count), '0');
        if (count > d.exponent) {
            out += decimalSeparator;
            out.append(d.digits, static_cast<std::size_t>(d.exponent));
        }
    }
    return out;
}

} // namespace vendrok::platform
