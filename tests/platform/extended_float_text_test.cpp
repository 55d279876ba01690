/*
 * Checks that long double values are written with a chosen number of significant digits and read
 * back. The expected texts need a long double with more precision than a double; with equal types
 * 0.1L would show the same error digits as the widened double. The format drops trailing zeros and
 * changes to an exponent for very large or small numbers.
 */
#include "platform/extended_float_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using vendrok::platform::formatGeneralExtended;
using vendrok::platform::parseExtended;

TEST(ExtendedFloatText, GeneralFormatKeepsEveryDigitOfTheType)
{
    struct Case {
        long double value;
        int digits;
        const char* text;
    };
    // With 18 digits, 123456789012345678 is still written out, while a 19-digit number is rounded
    // and gets an exponent. On the small side 0.00001 stays plain and 0.000001 becomes 1E-6.
    // Rounding may carry: 9.9999999 at 7 digits is 10.
    const Case cases[] = {
        {0.1L, 18, "0.1"},
        {static_cast<long double>(0.1), 18, "0.100000000000000006"}, // a double widened shows its error
        {static_cast<long double>(0.1), 15, "0.1"},
        {static_cast<long double>(0.1f), 7, "0.1"},
        {1.0L / 3, 18, "0.333333333333333333"},
        {2.0L / 3, 18, "0.666666666666666667"},
        {-1234.5L, 18, "-1234.5"},
        {1000.0L, 18, "1000"},
        {0.00001L, 18, "0.00001"},
        {0.000001L, 18, "1E-6"},
        {1.5e20L, 18, "1.5E20"},
        {123456789012345678.0L, 18, "123456789012345678"},
        {1234567890123456789.0L, 18, "1.23456789012345679E18"},
        {0.0L, 18, "0"},
        {9.9999999L, 7, "10"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatGeneralExtended(c.value, c.digits), c.text) << c.text;
    EXPECT_EQ(formatGeneralExtended(-1.5L, 18, ","), "-1,5");
}

TEST(ExtendedFloatText, ParsesWithTheGivenSeparatorAndFullPrecision)
{
    EXPECT_EQ(parseExtended("0.1"), 0.1L);
    // Blanks around the number, a plus sign and an exponent are accepted. The comma counts only
    // because it is passed in; below, "1,5" fails with the default point.
    EXPECT_EQ(parseExtended(" +1,25E2 ", ","), 125.0L);
    EXPECT_EQ(parseExtended("0.333333333333333333"), 0.333333333333333333L);
    EXPECT_EQ(parseExtended("1,5"), std::nullopt);
    EXPECT_EQ(parseExtended("abc"), std::nullopt);
    EXPECT_EQ(parseExtended(""), std::nullopt);
    // Eighteen digits do not hold every extended value, but the text is stable:
    // what is read back writes the same text again.
    for (long double v : {0.1L, 1.0L / 3, -2.5e-7L, 12345.678901234567L}) {
        const std::string text = formatGeneralExtended(v, 18);
        // Compares texts, not numbers, as 18 digits may lose the last bits of the value. A refused
        // text would make value() throw and fail the test.
        EXPECT_EQ(formatGeneralExtended(parseExtended(text).value(), 18), text);
    }
}

} // namespace
