/*
 * Writes and reads extended floats as text. Formatting works on the shared decimal digits; reading
 * lets parseFloat judge the text and then converts it again as a long double, to keep the extra
 * precision.
 */
#include "platform/extended_float_text.h"

#include "platform/decimal_digits.h"
#include "platform/number_parse.h"
#include "platform/text_utils.h"

#include <charconv>
#include <cmath>

namespace vendrok::platform {

std::string formatGeneralExtended(long double value, int significantDigits, std::string_view decimalSeparator)
{
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";
    // generalNumberText needs at least one digit. Negative zero ends here too and loses its sign.
    if (value == 0)
        return "0";
    // Zero or a negative count means 18. At least one digit is thus kept, so rounding cannot leave
    // the number empty.
    const int precision = significantDigits > 0 ? significantDigits : 18;
    DecimalDigits d = decimalDigitsOf(value);
    roundToDigits(d, precision);
    return generalNumberText(d, precision, decimalSeparator);
}

std::optional<long double> parseExtended(std::string_view text, std::string_view decimalSeparator)
{
    if (!parseFloat(text, decimalSeparator))
        return std::nullopt;
    std::string_view t = trimView(text);
    // from_chars takes no leading plus. Calling front() relies on parseFloat having refused blank
    // text.
    if (t.front() == '+')
        t.remove_prefix(1);
    const std::size_t at = decimalSeparator.empty() ? std::string_view::npos : t.find(decimalSeparator);
    std::string plain(t.substr(0, at));
    if (at != std::string_view::npos) {
        // from_chars expects a point in any locale: "2,5" with a comma separator becomes "2.5".
        plain += '.';
        plain += t.substr(at + decimalSeparator.size());
    }
    long double value = 0;
    const auto [ptr, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    // Refuses a value out of range as well as text that was not read to its end.
    if (ec != std::errc{} || ptr != plain.data() + plain.size())
        return std::nullopt;
    return value;
}

} // namespace vendrok::platform
