#pragma once

#include <algorithm>
#include <cstdint>

namespace vendrok::scale {

// The state of the main window's progress gauge: its range, position and the
// percentage its text and the tray picture show.
class ProgressGauge {
public:
    std::int32_t min() const { return min_; }
    std::int32_t max() const { return max_; }
    std::int32_t position() const { return position_; }

    // A negative minimum becomes 0, a negative maximum 1, and a maximum below
    // the minimum gives the range 1..10. The position is kept inside.
    void setRange(std::int32_t min, std::int32_t max)
    {
        if (min < 0)
            min = 0;
        if (max < 0)
            max = 1;
        if (max < min) {
            min = 1;
            max = 10;
        }
        min_ = min;
        max_ = max;
        position_ = std::clamp(position_, min_, max_);
    }

    void setPosition(std::int32_t position) { position_ = std::clamp(position, min_, max_); }

    // Whole per cent done, 0..100 (0 for an empty range).
    int percent() const
    {
        const std::int64_t span = std::int64_t{max_} - min_;
        return span <= 0 ? 0 : static_cast<int>((std::int64_t{position_} - min_) * 100 / span);
    }

private:
    std::int32_t min_ = 0;
    std::int32_t max_ = 10000;
    std::int32_t position_ = 0;
};

} // namespace vendrok::scale
