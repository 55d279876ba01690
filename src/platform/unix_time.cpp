/*
 * Converts between DateTime and Unix seconds, in UTC by day arithmetic and in local time through
 * the C library. Both directions pass through calendar fields, and the way back to seconds rounds
 * milliseconds.
 */
#include "platform/unix_time.h"

#include <ctime>

namespace vendrok::platform {
namespace {

constexpr std::int64_t kSecondsPerDay = 86'400;
// 1970-01-01 as a DateTime.
constexpr std::int64_t kUnixEpochDays = 25'569;

} // namespace

DateTime dateTimeFromUnix(std::int64_t seconds)
{
    // Floor division keeps times before 1970 on the right day.
    std::int64_t days = seconds / kSecondsPerDay;
    std::int64_t rest = seconds % kSecondsPerDay;
    // For -1 the division gives day 0 and rest -1, which become day -1 and 86399, so 23:59:59 on
    // 31 December 1969.
    if (rest < 0) {
        rest += kSecondsPerDay;
        --days;
    }
    const CivilDateTime date = decodeDateTime(static_cast<double>(days + kUnixEpochDays));
    return encodeDateTime({date.year, date.month, date.day, static_cast<int>(rest / 3600),
                           static_cast<int>(rest / 60 % 60), static_cast<int>(rest % 60), 0});
}

std::int64_t unixFromDateTime(DateTime value)
{
    const CivilDateTime c = decodeDateTime(value);
    const std::int64_t days = encodeDate(c.year, c.month, c.day) - kUnixEpochDays;
    // The rounding is added to the total, so 23:59:59.500 carries into the next day by itself.
    return days * kSecondsPerDay + c.hour * 3600 + c.minute * 60 + c.second + (c.millisecond >= 500 ? 1 : 0);
}

DateTime localDateTimeFromUnix(std::int64_t seconds)
{
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    // A time the C library cannot convert is shown as UTC instead.
    if (!localtime_r(&t, &local))
        return dateTimeFromUnix(seconds);
    return encodeDateTime({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                           local.tm_sec, 0});
}

std::int64_t unixFromLocalDateTime(DateTime value)
{
    const CivilDateTime c = decodeDateTime(value);
    std::tm local{};
    local.tm_year = c.year - 1900;
    local.tm_mon = c.month - 1;
    local.tm_mday = c.day;
    local.tm_hour = c.hour;
    local.tm_min = c.minute;
    // May become 60; mktime carries it into the minute.
    local.tm_sec = c.second + (c.millisecond >= 500 ? 1 : 0);
    // Lets mktime decide whether daylight saving time applies on that date.
    local.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&local));
}

} // namespace vendrok::platform
