#include "platform/number_format.h"

#include <gtest/gtest.h>

#include <charconv>
#include <limits>
#include <string>

namespace {

using vendrok::platform::formatFloat;
using vendrok::platform::formatGeneral;

// The grouping blank the Russian locale uses between thousands.
const std::string nbsp = "\u00A0";

constexpr const char* kPrice = R"(### ### ##0"."00)";
constexpr const char* kWeight = R"(### ### ##0"."000)";

TEST(FormatFloat, PatternTable)
{
    struct Case {
        const char* pattern;
        double value;
        std::string expected;
    };
    const Case cases[] = {
        // Prices and weights held as integers: the quoted dot is a literal, and
        // the blanks of the pattern are written as they stand.
        {kPrice, 12345, "  123.45"},
        {kPrice, 5, "  0.05"},
        {kPrice, 0, "  0.00"},
        {kPrice, 123456, " 1 234.56"},
        {kPrice, 123456789, "1 234 567.89"},
        {kPrice, 12345678901.0, "123 456 789.01"},
        {kPrice, -12345, "-  123.45"},
        {kWeight, 12345, "  12.345"},
        {kWeight, 999, "  0.999"},
        // Sort keys.
        {"000000000 ", 7, "000000007 "},
        {"000000000 ", 0, "000000000 "},
        {"000000000 ", 1234567890, "1234567890 "},
        {"000000000 ", -5, "-000000005 "},
        {"00000000 ", 42, "00000042 "},
        {"00000000.00", 1234.5, "00001234,50"},
        {":00", 15, ":15"},
        {":00", 0, ":00"},
        // Real decimal points use the locale's separator; "," groups thousands.
        {"0.00", 3.14159, "3,14"},
        {"0.00", -3.14159, "-3,14"},
        {",0.##", 1234567.5, "1" + nbsp + "234" + nbsp + "567,5"},
        {",0.##", 12, "12"},
        {",0.##", 999.999, "1" + nbsp + "000"},
        {"#,##0", 1000, "1" + nbsp + "000"},
        {"#,##0", 100, "100"},
        {"0.##", 0, "0"},
        {"#.##", 0.5, ",5"},
        {"#", 0, ""},
        {"0.000", 1, "1,000"},
        {"0.0#", 1.2, "1,2"},
        {"0.0#", 1.234, "1,23"},
        // Rounding is half away from zero, on the decimal form of the value.
        {"0", 0.5, "1"},
        {"0", 1.5, "2"},
        {"0", 2.5, "3"},
        {"0", -2.5, "-3"},
        {"0.00", 0.285, "0,29"},
        {"0.00", 1.005, "1,01"},
        {"0.00", 9.995, "10,00"},
        {"0", 0.49999, "0"},
        // A value that rounds to zero shows no minus sign.
        {"0", -0.4, "0"},
        {"0.00", -0.001, "0,00"},
        // Sections: positive; negative; zero.
        {"0.00;-0.00", -1.5, "-1,50"},
        {"0.00;(0.00)", -1.5, "(1,50)"},
        {"0.00;(0.00);'ноль'", 0, "ноль"},
        {"0.00;(0.00);'ноль'", -0.001, "ноль"},
        {"0.00;;'ноль'", -2, "-2,00"},
        // Literals: quoted text keeps its characters, ";" inside quotes too.
        {R"("Цена: "0.00" р.")", 12.5, "Цена: 12,50 р."},
        {"'a;b'0", 3, "a;b3"},
        {"#0", 12345, "12345"},
        // General format for empty patterns and huge values.
        {"", 1.5, "1,5"},
        {"0", 1e20, "1E20"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatFloat(c.pattern, c.value), c.expected)
            << "pattern " << c.pattern << " value " << c.value;
}

TEST(FormatFloat, SpecialValues)
{
    EXPECT_EQ(formatFloat("0.00", std::numeric_limits<double>::quiet_NaN()), "NAN");
    EXPECT_EQ(formatFloat("0.00", -std::numeric_limits<double>::infinity()), "-INF");
}

TEST(FormatGeneral, ShortestAndSignificantDigits)
{
    struct Case {
        double value;
        int digits;
        std::string expected;
    };
    const Case cases[] = {
        {0, 0, "0"},
        {-0.0, 0, "0"},
        {1, 0, "1"},
        {0.1, 0, "0.1"},
        {0.1 + 0.2, 0, "0.30000000000000004"},
        {0.1 + 0.2, 15, "0.3"},
        {-12.5, 0, "-12.5"},
        {1234567, 0, "1234567"},
        {100, 3, "100"},
        {100, 2, "1E2"},
        {1234, 2, "1.2E3"},
        {0.00001, 0, "0.00001"},
        {0.000001, 0, "1E-6"},
        {1.5e-7, 0, "1.5E-7"},
        {1e14, 0, "100000000000000"},
        {1e15, 0, "1E15"},
        {1e16, 0, "1E16"},
        {2.0 / 3.0, 7, "0.6666667"},
        {0.125, 2, "0.13"},
        {9.99, 2, "10"},
        {3.4028234663852886e38, 7, "3.402823E38"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatGeneral(c.value, c.digits), c.expected) << c.value << " / " << c.digits;
    EXPECT_EQ(formatGeneral(2.5, 0, ","), "2,5");
    EXPECT_EQ(formatGeneral(1.5e-7, 0, ","), "1,5E-7");
}

TEST(FormatGeneral, ShortestFormReadsBackExactly)
{
    const double values[] = {
        0.1, 1.0 / 3.0, 123456.789, 5e-324, 1.7976931348623157e308, -2.2250738585072014e-308};
    for (double v : values) {
        const std::string text = formatGeneral(v);
        double back = 0;
        std::from_chars(text.data(), text.data() + text.size(), back);
        EXPECT_EQ(back, v) << text;
    }
}

} // namespace
