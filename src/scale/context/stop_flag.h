#pragma once

#include <cstdint>

namespace vendrok::scale {

// The request to stop the work in hand, read by every loop before its next
// record. Two sources raise it: the operator (stop button, Esc, the tray's
// stop item), whose request ends with the command it stopped, and the end of
// the session once the program's close goes ahead, whose request lasts until
// the program has ended, so the command that follows the stopped one stops
// as well; should that close be refused after all, it is dropped.
class StopFlag {
public:
    StopFlag() = default;
    StopFlag(const StopFlag&) = delete;
    StopFlag& operator=(const StopFlag&) = delete;

    // The operator's request (1) or its end (0).
    StopFlag& operator=(std::uint8_t value) noexcept
    {
        operator_ = value;
        return *this;
    }
    operator std::uint8_t() const noexcept { return static_cast<std::uint8_t>(operator_ | terminated_); }

    void raiseForTermination() noexcept { terminated_ = 1; }
    void dropTermination() noexcept { terminated_ = 0; }
    bool terminationRaised() const noexcept { return terminated_ != 0; }

private:
    std::uint8_t operator_ = 0;
    std::uint8_t terminated_ = 0;
};

} // namespace vendrok::scale
