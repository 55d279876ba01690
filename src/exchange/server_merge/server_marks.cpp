#include "exchange/server_merge/server_marks.h"

#include <algorithm>
#include <cmath>

namespace vendrok::exchange {

std::int32_t recordAgeDays(platform::DateTime lastChange, platform::DateTime now)
{
    // The date parts: the whole days, the time of day dropped.
    const double today = std::trunc(now);
    const double changed = std::trunc(lastChange);
    const double days = std::max(0.0, today - changed);
    return days > 2'000'000'000.0 ? 2'000'000'000 : static_cast<std::int32_t>(days);
}

} // namespace vendrok::exchange
