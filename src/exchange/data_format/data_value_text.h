#pragma once

#include "platform/date_time.h"

#include <cstdint>
#include <string>

namespace vendrok::exchange {

// How values are written into data files: numbers in decimal without
// grouping, dates in the regional short date form, date-times with the long
// time after a blank (left out at exactly midnight). The ...IfZero forms write
// an empty field for 0.
std::string EmptyIfZero(std::int64_t value);
std::string EmptyIfZeroDate(platform::DateTime value);
std::string EmptyIfZeroDateTime(platform::DateTime value);
// "1" for a non-zero flag, else "0".
std::string ZeroOneText(std::int64_t flag);

} // namespace vendrok::exchange
