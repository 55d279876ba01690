/*
 * Waits in short sleeps up to a fixed deadline, asking the callback before each one.
 */
#include "scale/link/link_pause.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace vendrok::scale {

namespace {

// A stop request is noticed within this much.
constexpr int kStepMs = 20;

} // namespace

void RealPause::pause(int ms, const std::function<bool()>& keepWaiting)
{
    // With a fixed end, time spent inside keepWaiting counts towards the wait instead of
    // lengthening it.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0 || (keepWaiting && !keepWaiting()))
            return;
        // A 50 ms wait sleeps about 20, 20 and 10.
        std::this_thread::sleep_for(std::min(left, std::chrono::milliseconds(kStepMs)));
    }
}

RealPause& RealPause::instance()
{
    static RealPause pause;
    return pause;
}

} // namespace vendrok::scale
