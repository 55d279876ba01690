/*
 * Makes the repeating timers behind the Timer interface, backed by QTimer unless a factory has
 * been installed.
 */
#include "platform/ui/timer.h"

#include "platform/ui/error_reporter.h"

#include <QTimer>

namespace vendrok::ui {

void Timer::fire()
{
    if (callback_)
        guarded(callback_);
}

namespace {

class QtTimer final : public Timer {
public:
    QtTimer()
    {
        // Capturing `this` is sound because timer_ is a member: the connection ends with it.
        QObject::connect(&timer_, &QTimer::timeout, [this] { fire(); });
    }
    void start(int intervalMs) override { timer_.start(intervalMs); }
    void stop() override { timer_.stop(); }
    void setInterval(int intervalMs) override { timer_.setInterval(intervalMs); }
    int interval() const override { return timer_.interval(); }
    bool isActive() const override { return timer_.isActive(); }

private:
    QTimer timer_;
};

TimerFactory& factory()
{
    static TimerFactory f;
    return f;
}

} // namespace

std::unique_ptr<Timer> createTimer()
{
    // An empty std::function means no replacement is set.
    if (factory())
        return factory()();
    return std::make_unique<QtTimer>();
}

TimerFactory setTimerFactory(TimerFactory f)
{
    // After the swap `f` holds the previous factory, which the caller can put back later. Timers
    // already made are not affected.
    std::swap(factory(), f);
    return f;
}

} // namespace vendrok::ui
