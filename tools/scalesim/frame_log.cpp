/*
 * Keeps a time-stamped list of the frames that went each way and lets a caller block until enough
 * of them have gone by. One mutex guards the list, and each addition wakes the waiters to count
 * again. Readers get copies, which later additions do not change.
 */
#include "scalesim/frame_log.h"

#include <algorithm>

namespace vendrok::scalesim {

void FrameLog::add(FrameRecord::Direction direction, std::string bytes)
{
    {
        // The time is taken under the lock, so the stamps never run backwards along the list.
        std::lock_guard lock(mutex_);
        frames_.push_back({direction, std::move(bytes), std::chrono::steady_clock::now()});
    }
    // Notified after the lock is released, so a woken waiter need not block on it again.
    changed_.notify_all();
}

std::vector<FrameRecord> FrameLog::all() const
{
    std::lock_guard lock(mutex_);
    return frames_;
}

std::vector<std::string> FrameLog::select(FrameRecord::Direction direction) const
{
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& frame : frames_)
        if (frame.direction == direction)
            out.push_back(frame.bytes);
    return out;
}

std::vector<std::string> FrameLog::received() const
{
    return select(FrameRecord::Direction::Received);
}

std::vector<std::string> FrameLog::sent() const
{
    return select(FrameRecord::Direction::Sent);
}

void FrameLog::clear()
{
    std::lock_guard lock(mutex_);
    frames_.clear();
}

bool FrameLog::waitFor(FrameRecord::Direction direction, std::size_t count,
                       std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(mutex_);
    // Counts all frames since the start or the last clear, not just new ones, so it returns at
    // once when enough are there; false means the time ran out first.
    return changed_.wait_for(lock, timeout, [&] {
        return static_cast<std::size_t>(
                   std::count_if(frames_.begin(), frames_.end(),
                                 [&](const FrameRecord& f) { return f.direction == direction; })) >= count;
    });
}

bool FrameLog::waitReceived(std::size_t count, std::chrono::milliseconds timeout) const
{
    return waitFor(FrameRecord::Direction::Received, count, timeout);
}

bool FrameLog::waitSent(std::size_t count, std::chrono::milliseconds timeout) const
{
    return waitFor(FrameRecord::Direction::Sent, count, timeout);
}

} // namespace vendrok::scalesim
