#include "platform/clock.h"

#include <ctime>

namespace vendrok::platform {

DateTime SystemClock::now() const
{
    const auto tp = std::chrono::system_clock::now();
    const std::time_t secs = std::chrono::system_clock::to_time_t(tp);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(tp.time_since_epoch()).count() % 1000;
    // A log line or two per record of a bulk transfer asks for the time: the
    // local date and time are worked out once a second.
    thread_local std::time_t lastSecs = -1;
    thread_local std::tm local{};
    if (secs != lastSecs) {
        localtime_r(&secs, &local);
        lastSecs = secs;
    }
    return encodeDateTime({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                           local.tm_sec, static_cast<int>(ms)});
}

std::int64_t SystemClock::monotonicMs() const
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

SystemClock& SystemClock::instance()
{
    static SystemClock clock;
    return clock;
}

} // namespace vendrok::platform
