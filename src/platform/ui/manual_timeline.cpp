/*
 * Runs timers on a counter instead of a clock. The constructor installs a factory whose timers
 * register themselves in timers_, and advance() moves now_ from one due time to the next, firing
 * as it goes. Nested timelines must end in reverse order, since each puts back the factory it
 * replaced.
 */
#include "platform/ui/manual_timeline.h"

#include <algorithm>

namespace vendrok::ui {

ManualTimeline::ManualTimeline()
{
    previous_ = setTimerFactory([this] { return std::make_unique<ManualTimer>(*this); });
}

ManualTimeline::~ManualTimeline()
{
    // Timers may outlive the timeline; a cleared pointer keeps their destructors from calling
    // remove() on it.
    for (ManualTimer* t : timers_)
        t->timeline_ = nullptr;
    setTimerFactory(std::move(previous_));
}

void ManualTimeline::remove(ManualTimer* timer)
{
    timers_.erase(std::remove(timers_.begin(), timers_.end(), timer), timers_.end());
}

void ManualTimeline::advance(int ms)
{
    const std::int64_t target = now_ + ms;
    // Each round searches afresh, as a tick may change timers_. An interval of 30 started at 0
    // fires at 30, 60 and 90 within advance(100).
    for (;;) {
        ManualTimer* next = nullptr;
        for (ManualTimer* t : timers_)
            if (t->active_ && t->due_ <= target && (next == nullptr || t->due_ < next->due_))
                next = t;
        if (next == nullptr)
            break;
        now_ = next->due_;
        // Re-armed before the tick, which may stop, restart or destroy any
        // timer, this one included; nothing touches `next` afterwards.
        next->due_ = now_ + std::max(1, next->interval_);
        next->fire();
    }
    now_ = target;
}

ManualTimer::ManualTimer(ManualTimeline& timeline) : timeline_(&timeline)
{
    timeline.add(this);
}

ManualTimer::~ManualTimer()
{
    if (timeline_ != nullptr)
        timeline_->remove(this);
}

void ManualTimer::start(int intervalMs)
{
    interval_ = intervalMs;
    active_ = true;
    due_ = (timeline_ != nullptr ? timeline_->now() : 0) + std::max(1, intervalMs);
}

void ManualTimer::setInterval(int intervalMs)
{
    interval_ = intervalMs;
    if (active_)
        due_ = (timeline_ != nullptr ? timeline_->now() : 0) + std::max(1, intervalMs);
}

} // namespace vendrok::ui
