#pragma once

#include <cstdint>

namespace vendrok::app {

// An amount as an integer count of its smallest unit (hundredths of a price,
// thousandths of a tare), rounded half away from zero at `decimals`: 12.5 at
// two decimals is 1250, 0.005 at two is 1. It works on the number, never on
// a formatted text, so no locale's separators can change the result.
std::int64_t AmountToInt(long double value, int decimals);

} // namespace vendrok::app
