#include "app/goods_editor/amount_to_int.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace vendrok::app {

// The value is written out in decimal with nine fraction digits (which takes
// away binary noise such as 1.00499999... for 1.005) and rounded digit by
// digit. std::to_chars always writes a point: the C library's printf would
// follow the locale and write a comma under ru_RU.
std::int64_t AmountToInt(long double value, int decimals)
{
    if (!std::isfinite(value))
        return 0;
    char text[128];
    const auto written =
        std::to_chars(text, text + sizeof text, std::fabs(value), std::chars_format::fixed, 9);
    if (written.ec != std::errc())
        return 0;
    const std::string_view digits(text, static_cast<std::size_t>(written.ptr - text));
    const auto point = digits.find('.');
    const std::string_view whole = digits.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : digits.substr(point + 1);
    std::int64_t result = 0;
    for (char c : whole)
        result = result * 10 + (c - '0');
    for (int i = 0; i < decimals; ++i)
        result = result * 10 + (static_cast<std::size_t>(i) < fraction.size() ? fraction[i] - '0' : 0);
    if (static_cast<std::size_t>(decimals) < fraction.size() && fraction[decimals] >= '5')
        ++result;
    return value < 0 ? -result : result;
}

} // namespace vendrok::app
