/*
 * Picks the larger or smaller of two signed 32-bit values, also in constant expressions.
 */
#pragma once

#include <cstdint>

namespace vendrok::controls {

constexpr std::int32_t MaxOf(std::int32_t a, std::int32_t b)
{
    return a > b ? a : b;
}

constexpr std::int32_t MinOf(std::int32_t a, std::int32_t b)
{
    return a < b ? a : b;
}

} // namespace vendrok::controls
