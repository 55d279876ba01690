/*
 * Turns decimal text into a double by trimming it, making its first comma a point and accepting
 * the result only if std::from_chars consumes all of it.
 */
#include "app/table_window/decimal_text.h"

#include "platform/text_utils.h"

#include <charconv>
#include <cmath>
#include <string>

namespace vendrok::app {

double readDecimalText(std::string_view text)
{
    std::string number(platform::trimView(text));
    // "1,234.5" becomes "1.234.5", stops at the second point and reads as 0.
    if (const auto comma = number.find(','); comma != std::string::npos)
        number[comma] = '.';
    const char* begin = number.data();
    const char* end = begin + number.size();
    // std::from_chars takes a leading minus but no plus.
    if (begin != end && *begin == '+')
        ++begin;
    double value = 0;
    const auto [stop, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || stop != end || !std::isfinite(value))
        return 0;
    return value;
}

} // namespace vendrok::app
