#pragma once

#include <atomic>
#include <cstdint>

namespace vendrok::scale {

// The request to stop the work in hand, read by every loop before its next
// record. Two sources raise it: the operator (stop button, Esc, the tray's
// stop item), whose request ends with the command it stopped, and a
// termination signal, whose request lasts until the program has ended, so
// the command that follows the stopped one stops as well.
//
// The signal handler raises it directly: a lock-free atomic store is safe
// there, and the loops see it at once instead of at the next turn of the
// event loop, by which time a quick transfer could have finished.
class StopFlag {
public:
    StopFlag() = default;
    StopFlag(const StopFlag&) = delete;
    StopFlag& operator=(const StopFlag&) = delete;

    // The operator's request (1) or its end (0).
    StopFlag& operator=(std::uint8_t value) noexcept
    {
        operator_.store(value, std::memory_order_relaxed);
        return *this;
    }
    operator std::uint8_t() const noexcept
    {
        return static_cast<std::uint8_t>(operator_.load(std::memory_order_relaxed) |
                                         terminated_.load(std::memory_order_relaxed));
    }

    // Async-signal-safe.
    void raiseForTermination() noexcept { terminated_.store(1, std::memory_order_relaxed); }
    bool terminationRaised() const noexcept { return terminated_.load(std::memory_order_relaxed) != 0; }

private:
    static_assert(std::atomic<std::uint8_t>::is_always_lock_free);
    std::atomic<std::uint8_t> operator_{0};
    std::atomic<std::uint8_t> terminated_{0};
};

} // namespace vendrok::scale
