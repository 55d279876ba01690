#include "app/goods_editor/amount_to_int.h"

#include <gtest/gtest.h>

namespace {

// Amounts become whole hundredths or thousandths by rounding the number, so
// no locale's separators and no binary fraction can shift them.
TEST(AmountToInt, RoundsTheNumberAtItsDecimals)
{
    struct Case {
        long double value;
        int decimals;
        std::int64_t units;
    };
    for (const Case& c :
         {Case{12.5L, 2, 1250}, Case{0.25L, 3, 250}, Case{0.005L, 2, 1}, Case{0.005L, 3, 5},
          Case{0.0005L, 3, 1}, Case{0.0049L, 2, 0}, Case{1.005, 2, 101}, Case{9999.99, 2, 999999},
          Case{9.999, 3, 9999}, Case{0, 2, 0}, Case{-12.5L, 2, -1250}, Case{1234567.5L, 2, 123456750}}) {
        SCOPED_TRACE(static_cast<double>(c.value));
        EXPECT_EQ(vendrok::app::AmountToInt(c.value, c.decimals), c.units);
    }
}

} // namespace
