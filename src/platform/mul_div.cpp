/*
 * Scales an integer by a fraction: the sign is taken off first, so a single unsigned division
 * rounds positive and negative results alike.
 */
#include "platform/mul_div.h"

#include <cstdint>
#include <limits>

namespace vendrok::platform {

int mulDiv(int number, int numerator, int denominator)
{
    if (denominator == 0)
        return -1;
    const std::int64_t product = static_cast<std::int64_t>(number) * numerator;
    const bool negative = (product < 0) != (denominator < 0);
    // |product| < 2^62 and |denominator| <= 2^31, so nothing below overflows.
    const std::uint64_t p =
        product < 0 ? static_cast<std::uint64_t>(-product) : static_cast<std::uint64_t>(product);
    const std::uint64_t d = denominator < 0
                                ? static_cast<std::uint64_t>(-static_cast<std::int64_t>(denominator))
                                : static_cast<std::uint64_t>(denominator);
    // Adding half the divisor before the truncating division rounds halves up in magnitude: -7 * 1
    // / 2 gives p = 7, d = 2 and q = (7 + 1) / 2 = 4, returned as -4.
    const std::uint64_t q = (p + d / 2) / d;
    const std::int64_t result = negative ? -static_cast<std::int64_t>(q) : static_cast<std::int64_t>(q);
    if (result > std::numeric_limits<int>::max() || result < std::numeric_limits<int>::min())
        return -1;
    return static_cast<int>(result);
}

} // namespace vendrok::platform
