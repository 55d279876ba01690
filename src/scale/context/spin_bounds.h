#pragma once

#include <algorithm>
#include <cstdint>

namespace vendrok::scale {

// The bounds of a numeric field of the options or connection window. A value
// the program writes into such a field is held within them.
struct SpinBounds {
    std::int32_t min;
    std::int32_t max;

    constexpr bool contains(std::int32_t value) const { return value >= min && value <= max; }
    constexpr std::int32_t clamp(std::int32_t value) const { return std::clamp(value, min, max); }
};

} // namespace vendrok::scale
