/*
 * Checks how money amounts, kept as 64-bit counts of ten-thousandths, are made from doubles,
 * rounded to fewer places and divided. Most cases sit on or right beside a tie, because only there
 * does rounding half to even differ from plain half-up. The Currency checks compare ticks, so the
 * expected results are exact integers. Input that cannot give an amount comes back as an empty
 * optional.
 */
#include "platform/currency.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vendrok::platform {
namespace {

TEST(Currency, FromDoubleRoundsTiesToEven)
{
    struct Case {
        double value;
        std::int64_t ticks;
    };
    const Case cases[] = {
        // Values whose tick count is an exact half in binary.
        {2.00005, 20000},               // 20000.5 ticks: tie, to the even one below
        {0.00025, 2},                   // 2.5 ticks
        {1.00125, 10012},               // 10012.5 ticks
        {-0.00025, -2},   {0.00015, 1}, // 1.4999999999999998 ticks: not a tie
        {2.5, 25000},     {0.00004, 0}, {0.00006, 1}, {-0.00005, 0}, {12345.6789, 123456789},
    };
    for (const Case& c : cases) {
        const auto value = Currency::fromDouble(c.value);
        // The assertion ends the test here on an empty result, because the next line dereferences
        // it.
        ASSERT_TRUE(value.has_value()) << c.value;
        EXPECT_EQ(value->ticks(), c.ticks) << c.value;
    }
}

TEST(Currency, FromDoubleRefusesWhatCannotBeAnAmount)
{
    EXPECT_FALSE(Currency::fromDouble(std::nan("")).has_value());
    EXPECT_FALSE(Currency::fromDouble(std::numeric_limits<double>::infinity()).has_value());
    // The largest 64-bit tick count is about 9.22e18, so 1e20 would not fit.
    EXPECT_FALSE(Currency::fromDouble(1e16).has_value()); // 1e20 ticks
}

TEST(Currency, RoundedAndDividedUseBankersRounding)
{
    struct Case {
        std::int64_t ticks;
        int decimals;
        std::int64_t expected;
    };
    const Case rounding[] = {
        {12500, 0, 10000},                      // 1.25 to 0 places -> 1
        {15000, 0, 20000},                      // 1.5 -> 2
        {25000, 0, 20000},                      // 2.5 -> 2
        {-25000, 0, -20000},                    // -2.5 -> -2
        {-35000, 0, -40000}, {12350, 2, 12400}, // 1.235 -> 1.24
        {12250, 2, 12200},                      // 1.225 -> 1.22
        {12251, 2, 12300},   {12345, 4, 12345}, {12345, 6, 12345},
    };
    // Two places means steps of 100 ticks: 12350 is 123.5 steps and goes to the even 124, giving
    // 12400. Four or more places leave the ticks as they are.
    for (const Case& c : rounding) {
        EXPECT_EQ(Currency::fromTicks(c.ticks).rounded(c.decimals).ticks(), c.expected)
            << c.ticks << " to " << c.decimals;
    }
    EXPECT_EQ(Currency::fromTicks(5).dividedBy(2)->ticks(), 2); // 2.5 -> 2
    EXPECT_EQ(Currency::fromTicks(7).dividedBy(2)->ticks(), 4); // 3.5 -> 4
    EXPECT_EQ(Currency::fromTicks(-7).dividedBy(2)->ticks(), -4);
    EXPECT_EQ(Currency::fromTicks(10).dividedBy(3)->ticks(), 3);
    EXPECT_FALSE(Currency::fromTicks(10).dividedBy(0).has_value());
    // The true quotient, 2^63, is one more than the type can hold, so the largest value is
    // expected instead.
    EXPECT_EQ(Currency::fromTicks(std::numeric_limits<std::int64_t>::min()).dividedBy(-1)->ticks(),
              std::numeric_limits<std::int64_t>::max());
}

TEST(RoundHalfEven, Table)
{
    const double in[] = {0.5, 1.5, 2.5, -0.5, -1.5, 2.4999, 2.5001};
    const double out[] = {0.0, 2.0, 2.0, -0.0, -2.0, 2.0, 3.0};
    // The two zeros compare equal, so the sign of a zero result is not checked.
    for (std::size_t i = 0; i < std::size(in); ++i)
        EXPECT_EQ(roundHalfEven(in[i]), out[i]) << in[i];
}

} // namespace
} // namespace vendrok::platform
