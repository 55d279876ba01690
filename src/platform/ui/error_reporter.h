#pragma once

#include <QString>

#include <exception>
#include <functional>

namespace vendrok::ui {

// The one place where a failure inside an event handler, a timer or a control
// callback reaches the user: a message box, shown once the current event has
// been handled, after which the program goes on. A message already on screen
// is not shown a second time while its box is open.
class ErrorReporter {
public:
    using Sink = std::function<void(const QString& message)>;

    static void report(const QString& message);
    static void report(const std::exception& error);
    // Reports the exception being handled; call it from a catch block.
    static void reportCurrentException();

    // Tests: messages go to `sink` (at once) instead of a message box.
    // Returns the sink that was set before.
    static Sink setSink(Sink sink);
};

// Runs `f`, reporting anything it throws. Event handlers wrap their work in
// this so that no exception ever unwinds through Qt. Returns whether `f` ran
// to its end.
template <class F> bool guarded(F&& f) noexcept
{
    try {
        f();
        return true;
    } catch (...) {
        ErrorReporter::reportCurrentException();
        return false;
    }
}

} // namespace vendrok::ui
