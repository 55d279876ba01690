#include "platform/extended_float_text.h"

#include "platform/number_parse.h"
#include "platform/text_utils.h"

#include <charconv>
#include <cmath>

namespace vendrok::platform {

namespace {

// Digits without leading or trailing zeros, and the power of ten of the
// place just before the first digit (0.123 has exponent 0, 12.3 has 2).
struct Digits {
    std::string digits;
    int exponent = 0;
};

Digits shortestDigits(long double magnitude)
{
    char buf[80];
    const auto result = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific);
    const std::string_view text(buf, static_cast<std::size_t>(result.ptr - buf));
    const std::size_t e = text.find('e');
    Digits d;
    for (char c : text.substr(0, e)) {
        if (c != '.')
            d.digits.push_back(c);
    }
    std::string_view exp = text.substr(e + 1);
    if (exp.front() == '+')
        exp.remove_prefix(1);
    int power = 0;
    std::from_chars(exp.data(), exp.data() + exp.size(), power);
    d.exponent = power + 1;
    return d;
}

void roundHalfAway(Digits& d, std::size_t keep)
{
    if (d.digits.size() > keep) {
        const bool up = d.digits[keep] >= '5';
        d.digits.resize(keep);
        if (up) {
            std::size_t i = keep;
            while (i > 0 && d.digits[i - 1] == '9')
                d.digits[--i] = '0';
            if (i > 0) {
                ++d.digits[i - 1];
            } else {
                d.digits.insert(d.digits.begin(), '1');
                ++d.exponent;
            }
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
}

} // namespace

std::string formatGeneralExtended(long double value, int significantDigits, std::string_view decimalSeparator)
{
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";
    if (value == 0)
        return "0";
    const int precision = significantDigits > 0 ? significantDigits : 18;
    Digits d = shortestDigits(std::fabs(value));
    roundHalfAway(d, static_cast<std::size_t>(precision));

    std::string out = value < 0 ? "-" : "";
    const int count = static_cast<int>(d.digits.size());
    if (d.exponent > precision || d.exponent < -4) {
        out += d.digits[0];
        if (count > 1) {
            out += decimalSeparator;
            out.append(d.digits, 1);
        }
        out += 'E';
        out += std::to_string(d.exponent - 1);
    } else if (d.exponent <= 0) {
        out += '0';
        out += decimalSeparator;
        out.append(static_cast<std::size_t>(-d.exponent), '0');
        out += d.digits;
    } else if (count <= d.exponent) {
        out += d.digits;
        out.append(static_cast<std::size_t>(d.exponent - count), '0');
    } else {
        out.append(d.digits, 0, static_cast<std::size_t>(d.exponent));
        out += decimalSeparator;
        out.append(d.digits, static_cast<std::size_t>(d.exponent));
    }
    return out;
}

std::optional<long double> parseExtended(std::string_view text, std::string_view decimalSeparator)
{
    if (!parseFloat(text, decimalSeparator))
        return std::nullopt;
    std::string_view t = trimView(text);
    if (t.front() == '+')
        t.remove_prefix(1);
    const std::size_t at = decimalSeparator.empty() ? std::string_view::npos : t.find(decimalSeparator);
    std::string plain(t.substr(0, at));
    if (at != std::string_view::npos) {
        plain += '.';
        plain += t.substr(at + decimalSeparator.size());
    }
    long double value = 0;
    const auto [ptr, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (ec != std::errc{} || ptr != plain.data() + plain.size())
        return std::nullopt;
    return value;
}

} // namespace vendrok::platform
