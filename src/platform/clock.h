#pragma once

#include "platform/date_time.h"

#include <chrono>
#include <cstdint>

namespace vendrok::platform {

// Time as the program sees it. Everything that depends on the wall clock or on
// elapsed time asks a Clock, so tests can move time without sleeping.
class Clock {
public:
    virtual ~Clock() = default;
    // Local date and time.
    virtual DateTime now() const = 0;
    // Monotonic milliseconds, for time-outs and intervals.
    virtual std::int64_t monotonicMs() const = 0;
};

class SystemClock final : public Clock {
public:
    DateTime now() const override;
    std::int64_t monotonicMs() const override;
    static SystemClock& instance();
};

// A clock that only moves when told to.
class ManualClock final : public Clock {
public:
    explicit ManualClock(DateTime start = 0, std::int64_t monotonicStart = 0)
        : now_(start), mono_(monotonicStart)
    {
    }
    DateTime now() const override { return now_; }
    std::int64_t monotonicMs() const override { return mono_; }
    void set(DateTime value) { now_ = value; }
    void advanceMs(std::int64_t ms)
    {
        mono_ += ms;
        now_ += static_cast<double>(ms) / 86'400'000.0;
    }

private:
    DateTime now_;
    std::int64_t mono_;
};

} // namespace vendrok::platform
