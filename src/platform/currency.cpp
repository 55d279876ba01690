/*
 * Does the rounding arithmetic behind Currency, in double for values coming in and in 64-bit
 * integers for amounts already held as ticks. fromDouble scales and rounds with roundHalfEven,
 * while rounded and dividedBy both rest on divideHalfEven.
 */
#include "platform/currency.h"

#include <cmath>

namespace vendrok::platform {

double roundHalfEven(double value)
{
    // Flooring keeps diff between 0 and 1 for negative values too: -2.5 has floor -3 and diff 0.5,
    // and as -3 is odd the result is -2.
    const double floor = std::floor(value);
    const double diff = value - floor;
    if (diff > 0.5)
        return floor + 1.0;
    if (diff < 0.5)
        return floor;
    return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

std::int64_t divideHalfEven(std::int64_t numerator, std::int64_t denominator)
{
    if (denominator == -1) // the one quotient that can overflow
        return numerator == INT64_MIN ? INT64_MAX : -numerator;
    // Integer division cuts towards zero, so rounding can only move q one step away from zero.
    std::int64_t q = numerator / denominator;
    const std::int64_t r = numerator % denominator;
    if (r == 0)
        return q;
    // Compare 2|r| with |d| without overflowing: |r| < |d|.
    const std::uint64_t absR = r < 0 ? 0 - static_cast<std::uint64_t>(r) : static_cast<std::uint64_t>(r);
    const std::uint64_t absD = denominator < 0 ? 0 - static_cast<std::uint64_t>(denominator)
                                               : static_cast<std::uint64_t>(denominator);
    const std::uint64_t rest = absD - absR;
    // Taken from the operands because q may be 0 and carry no sign: -3 / 4 has q = 0 and must
    // become -1.
    const bool negative = (numerator < 0) != (denominator < 0);
    // -7 / 2 gives q = -3 with a tie, and as -3 is odd the result is -4; 5 / 2 ties at an even 2
    // and stays.
    const bool away = absR > rest || (absR == rest && (q % 2 != 0));
    if (away)
        q += negative ? -1 : 1;
    return q;
}

std::optional<Currency> Currency::fromDouble(double value)
{
    // NaN would pass the range test below, because its comparisons are false, and reach a cast
    // that has no defined result.
    if (!std::isfinite(value))
        return std::nullopt;
    const double scaled = roundHalfEven(value * static_cast<double>(kScale));
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    if (scaled >= 9223372036854775808.0 || scaled < -9223372036854775808.0)
        return std::nullopt;
    return fromTicks(static_cast<std::int64_t>(scaled));
}

Currency Currency::rounded(int decimals) const
{
    if (decimals >= 4)
        return *this;
    // The size of the last kept place in ticks: 2 decimals give 100, so 12350 ticks become 124 *
    // 100 = 12400. A negative decimals counts as 0.
    std::int64_t unit = 1;
    for (int i = decimals < 0 ? 0 : decimals; i < 4; ++i)
        unit *= 10;
    return fromTicks(divideHalfEven(ticks_, unit) * unit);
}

std::optional<Currency> Currency::dividedBy(std::int64_t count) const
{
    if (count == 0)
        return std::nullopt;
    return fromTicks(divideHalfEven(ticks_, count));
}

} // namespace vendrok::platform
