/*
 * Checks the functions that write numbers as text and read them back, with a comma for the
 * decimals and a no-break space for the thousands. The reading functions report a text that is no
 * number through an empty or false result, so the tests need no exception handling. The last test
 * repeats a few calls under another environment locale and expects the same texts.
 */
#include "controls/edits/number_text.h"
#include "environment_locale.h"

#include <gtest/gtest.h>

namespace {

using namespace vendrok::controls;

struct PatternCase {
    const char* pattern;
    long double value;
    const char* text;
};

TEST(NumberText, DisplayFormatsRoundExactHalvesToEven)
{
    // A result that rounds to zero loses its sign, so -0.001 gives "0,00". Places marked with #
    // appear only when needed: 12 through ",0.##" is "12", without a comma.
    const PatternCase cases[] = {
        {"0.00;-0.00", 0, "0,00"},
        {"0.00;-0.00", 1234.5L, "1234,50"},
        {"0.00;-0.00", -2.345L, "-2,35"}, // not a tie in binary: above the half
        {"0.00;-0.00", 0.125L, "0,12"},   // an exact half goes to even
        {"0.00;-0.00", 0.375L, "0,38"},
        {"0.00;-0.00", -0.001L, "0,00"},
        {"0.000;-0.000", 9.999L, "9,999"},
        {"0", 2.5L, "2"},
        {"0", 3.5L, "4"},
        {",0.##", 1234567.891L, "1\u00A0234\u00A0567,89"},
        {",0.##", 12, "12"},
        {"0.#", 0.25L, "0,2"},
    };
    for (const PatternCase& c : cases)
        EXPECT_EQ(formatByPattern(c.pattern, c.value), c.text)
            << c.pattern << " " << static_cast<double>(c.value);
}

TEST(NumberText, FixedPlacesAfterFifteenSignificantDigits)
{
    EXPECT_EQ(formatFixedPrecision(1.5L, 15, 2), "1,50");
    // Rounding to 15 digits first removes the binary noise of the sum, and fewer than the 20
    // places asked for are written.
    EXPECT_EQ(formatFixedPrecision(0.1L + 0.2L, 15, 20), "0,300000000000000000");
    EXPECT_EQ(formatFixedPrecision(-0.004L, 15, 2), "0,00");
    // The whole part has 18 digits, more than the 15 allowed, so the exponent form is used.
    EXPECT_EQ(formatFixedPrecision(123456789012345678.0L, 15, 2), "1,23456789012346E17");
    EXPECT_EQ(formatFixed(9999.99L, 2), "9999,99");
    EXPECT_EQ(formatGeneralText(99), "99");
    EXPECT_EQ(formatGeneralText(0.5L), "0,5");
}

TEST(NumberText, ReadingTypedNumbers)
{
    EXPECT_EQ(textToFloat(" 1,5 "), 1.5L);
    EXPECT_EQ(textToFloat("-2,5E2"), -250.0L);
    EXPECT_EQ(textToFloat("+7"), 7.0L);
    EXPECT_FALSE(textToFloat("1.5")) << "the locale's separator only";
    EXPECT_FALSE(textToFloat(""));
    EXPECT_FALSE(textToFloat("-"));
    // Extended precision: 19 digits read exactly.
    EXPECT_EQ(textToFloat("1234567890123456789"), 1234567890123456789.0L);

    EXPECT_EQ(textToWholeNumber(" -12"), -12.0L);
    // A blank in front is accepted, one behind is not.
    EXPECT_FALSE(textToWholeNumber("12 "));
    EXPECT_FALSE(textToWholeNumber("1,5"));
    // Sixteen hex digits are read as a signed 64-bit number, so all bits set means -1.
    EXPECT_EQ(hexToWholeNumber("FFFFFFFFFFFFFFFF"), -1.0L);
    EXPECT_FALSE(hexToWholeNumber("G1"));
    EXPECT_EQ(hexNumberText(-1), "FFFFFFFFFFFFFFFF");
    EXPECT_EQ(wholeNumberText(-0.5L), "0");
}

TEST(NumberText, NormalizingAndCheckingNumberTexts)
{
    EXPECT_EQ(NormalizeNumberText("  1\u00A0234.5 "), "1234,5");
    EXPECT_EQ(NormalizeNumberText("1,5"), "1,5");
    EXPECT_EQ(NormalizeNumberText(""), "0");
    // The added zero turns a lone minus into "-0", which IsNumberText accepts below, while it
    // refuses "-" itself.
    EXPECT_EQ(NormalizeNumberText("-"), "-0");
    long double x = 0;
    EXPECT_TRUE(IsNumberText("-12,5e1", x));
    EXPECT_EQ(x, -125.0L);
    EXPECT_FALSE(IsNumberText("12a", x));
    EXPECT_FALSE(IsNumberText("1 2", x));
    EXPECT_TRUE(IsNumberText("-0", x));
    EXPECT_FALSE(IsNumberText("-", x));
}

// Numbers a locale of the environment would write differently must not change.
TEST(NumberText, TextsDoNotDependOnTheEnvironmentLocale)
{
    // Lives to the end of the test, so the three calls run under the other locale.
    vendrok::test::OtherEnvironmentLocale environment;
    EXPECT_EQ(formatByPattern("0.00", 1234.5L), "1234,50");
    EXPECT_EQ(formatFixedPrecision(2.5L, 15, 1), "2,5");
    EXPECT_EQ(textToFloat("2,5"), 2.5L);
}

} // namespace
