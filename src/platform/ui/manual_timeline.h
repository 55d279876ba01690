#pragma once

#include "platform/ui/timer.h"

#include <cstdint>
#include <vector>

namespace vendrok::ui {

class ManualTimer;

// Time for the controls' timers that only moves when told to. While one
// exists, createTimer() makes timers on it; advance() fires them in time
// order, as often as their intervals fit. Tests use it to check auto-repeat
// timing without waiting.
class ManualTimeline {
public:
    ManualTimeline();
    ~ManualTimeline();
    ManualTimeline(const ManualTimeline&) = delete;
    ManualTimeline& operator=(const ManualTimeline&) = delete;

    void advance(int ms);
    std::int64_t now() const { return now_; }

private:
    friend class ManualTimer;
    void add(ManualTimer* timer) { timers_.push_back(timer); }
    void remove(ManualTimer* timer);

    std::int64_t now_ = 0;
    std::vector<ManualTimer*> timers_;
    TimerFactory previous_;
};

class ManualTimer final : public Timer {
public:
    explicit ManualTimer(ManualTimeline& timeline);
    ~ManualTimer() override;

    void start(int intervalMs) override;
    void stop() override { active_ = false; }
    void setInterval(int intervalMs) override;
    int interval() const override { return interval_; }
    bool isActive() const override { return active_; }

private:
    friend class ManualTimeline;
    ManualTimeline* timeline_;
    int interval_ = 0;
    bool active_ = false;
    std::int64_t due_ = 0;
};

} // namespace vendrok::ui
