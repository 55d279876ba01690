#pragma once

#include <functional>
#include <memory>

namespace vendrok::ui {

// A repeating timer as the controls use it (auto-repeat of buttons). Controls
// make theirs with createTimer(), so tests can swap in a timeline they move by
// hand (ManualTimeline) instead of waiting.
class Timer {
public:
    virtual ~Timer() = default;

    // Starts (or restarts) counting one interval from now.
    virtual void start(int intervalMs) = 0;
    virtual void stop() = 0;
    // Changing the interval of a running timer restarts the count.
    virtual void setInterval(int intervalMs) = 0;
    virtual int interval() const = 0;
    virtual bool isActive() const = 0;

    // Called on every tick. Whatever it throws is reported, never passed to Qt.
    void setCallback(std::function<void()> callback) { callback_ = std::move(callback); }

protected:
    void fire();

private:
    std::function<void()> callback_;
};

std::unique_ptr<Timer> createTimer();

using TimerFactory = std::function<std::unique_ptr<Timer>()>;
// Replaces the factory createTimer() uses; an empty one restores the real
// timers. Returns the factory set before.
TimerFactory setTimerFactory(TimerFactory factory);

} // namespace vendrok::ui
