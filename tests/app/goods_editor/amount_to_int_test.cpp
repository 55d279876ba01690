#include "app/goods_editor/amount_to_int.h"

#include "support/thread_locale.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    long double value;
    int decimals;
    std::int64_t units;
};

const Case kCases[] = {{12.5L, 2, 1250},  {0.25L, 3, 250}, {0.005L, 2, 1},     {0.005L, 3, 5},
                       {0.0005L, 3, 1},   {0.0049L, 2, 0}, {1.005, 2, 101},    {9999.99, 2, 999999},
                       {9.999, 3, 9999},  {0, 2, 0},       {-12.5L, 2, -1250}, {1234567.5L, 2, 123456750},
                       {12.34L, 2, 1234}, {0.1L, 3, 100}};

void expectAll()
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(static_cast<double>(c.value));
        EXPECT_EQ(vendrok::app::AmountToInt(c.value, c.decimals), c.units);
    }
}

// Amounts become whole hundredths or thousandths by rounding the number, so
// no binary fraction can shift them.
TEST(AmountToInt, RoundsTheNumberAtItsDecimals)
{
    expectAll();
}

// ...and no locale's separators either: under ru_RU the C library writes
// 12,5, and a conversion through it read that as 12 or as garbage.
TEST(AmountToInt, GivesTheSameUnitsInDecimalCommaLocales)
{
    int tried = 0;
    for (const char* name : vendrok::test::kCommaLocales) {
        const vendrok::test::ThreadLocale locale(name);
        if (!locale.available())
            continue;
        SCOPED_TRACE(name);
        ++tried;
        expectAll();
    }
    if (tried == 0)
        GTEST_SKIP() << "no decimal-comma locale is generated on this machine (scripts/install-deps.sh)";
}

} // namespace
