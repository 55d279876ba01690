#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

namespace vendrok::scalesim {

// One frame as it crossed the wire, seen from the scale.
struct FrameRecord {
    enum class Direction { Received, Sent };
    Direction direction;
    std::string bytes;
    std::chrono::steady_clock::time_point time;
};

// Every frame the simulated scale received and sent, in order. Safe to read
// from the test's thread while the scale runs.
class FrameLog {
public:
    void add(FrameRecord::Direction direction, std::string bytes);
    std::vector<FrameRecord> all() const;
    std::vector<std::string> received() const;
    std::vector<std::string> sent() const;
    void clear();
    // Wait until at least `count` frames were received (sent); false after the
    // time-out. A sent frame is recorded once it is written.
    bool waitReceived(std::size_t count, std::chrono::milliseconds timeout) const;
    bool waitSent(std::size_t count, std::chrono::milliseconds timeout) const;

private:
    std::vector<std::string> select(FrameRecord::Direction direction) const;
    bool waitFor(FrameRecord::Direction direction, std::size_t count,
                 std::chrono::milliseconds timeout) const;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<FrameRecord> frames_;
};

} // namespace vendrok::scalesim
