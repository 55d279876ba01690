#include "platform/mul_div.h"

#include <gtest/gtest.h>

#include <climits>

namespace vendrok::platform {
namespace {

struct MulDivCase {
    int number, numerator, denominator, expected;
};

TEST(MulDiv, RoundsToNearestHalvesAwayFromZeroAndFailsWithMinusOne)
{
    const MulDivCase cases[] = {
        {100, 401, 400, 100}, // 100.25
        {300, 401, 400, 301}, // 300.75
        {1, 1, 2, 1},         // tie upwards
        {-1, 1, 2, -1},       // tie away from zero below it
        {3, 1, -2, -2},       // negative divisor
        {-3, -1, 2, 2},       // two negatives
        {5, 3, 0, -1},        // no divisor
        {INT_MAX, 2, 1, -1},  // too large for 32 bits
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
        {INT_MIN, 1, 1, INT_MIN},
        {65536, 65536, 65536, 65536}, // the product passes 32 bits, the result does not
        {0, 12, 7, 0},
    };
    for (const MulDivCase& c : cases) {
        EXPECT_EQ(mulDiv(c.number, c.numerator, c.denominator), c.expected)
            << c.number << " * " << c.numerator << " / " << c.denominator;
    }
}

} // namespace
} // namespace vendrok::platform
