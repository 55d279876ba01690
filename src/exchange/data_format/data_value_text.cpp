/*
 * Formats numbers, dates and flags as field text; a zero date counts as no date and leaves the
 * field empty instead of being formatted.
 */
#include "exchange/data_format/data_value_text.h"

#include "platform/date_format.h"

namespace vendrok::exchange {

std::string EmptyIfZero(std::int64_t value)
{
    return value == 0 ? std::string() : std::to_string(value);
}

std::string EmptyIfZeroDate(platform::DateTime value)
{
    return value == 0 ? std::string() : platform::dateToText(value);
}

std::string EmptyIfZeroDateTime(platform::DateTime value)
{
    return value == 0 ? std::string() : platform::dateTimeToText(value);
}

std::string ZeroOneText(std::int64_t flag)
{
    return flag != 0 ? "1" : "0";
}

} // namespace vendrok::exchange
