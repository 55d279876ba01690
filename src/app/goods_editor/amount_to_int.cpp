#include "app/goods_editor/amount_to_int.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace vendrok::app {

// The value is written out in decimal with nine fraction digits (which takes
// away binary noise such as 1.00499999... for 1.005) and rounded digit by digit.
std::int64_t AmountToInt(long double value, int decimals)
{
    if (!std::isfinite(value))
        return 0;
    char text[64];
    std::snprintf(text, sizeof text, "%.9Lf", std::fabs(value));
    const std::string digits(text);
    const auto point = digits.find('.');
    const std::string whole = digits.substr(0, point);
    const std::string fraction = point == std::string::npos ? std::string() : digits.substr(point + 1);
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
