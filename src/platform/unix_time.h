#pragma once

#include "platform/date_time.h"

#include <cstdint>

namespace vendrok::platform {

// Conversions between DateTime and seconds since 1970-01-01 00:00:00 UTC.
// The plain pair treats the DateTime as UTC; the local pair goes through the
// machine's time zone, as file times shown to the user do.
DateTime dateTimeFromUnix(std::int64_t seconds);
std::int64_t unixFromDateTime(DateTime value); // rounded to the nearest second

DateTime localDateTimeFromUnix(std::int64_t seconds);
std::int64_t unixFromLocalDateTime(DateTime value);

} // namespace vendrok::platform
