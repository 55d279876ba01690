/*
 * Pins which texts the integer and floating-point parsers accept, mostly through tables of input
 * and expected result. Each parser returns an optional, and std::nullopt stands for any rejected
 * text, whether malformed or out of range. The whole text has to form one number, apart from
 * blanks around it.
 */
#include "platform/number_parse.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using namespace vendrok::platform;

TEST(ParseInt, Table)
{
    struct Case {
        const char* text;
        std::optional<std::int32_t> expected;
    };
    // Tabs and CR are trimmed like blanks, and leading zeros stay decimal, so "007" is 7. One sign
    // at most is allowed, directly before ASCII digits. The minimum is spelled -2147483647 - 1
    // because 2147483648 does not fit a 32-bit int.
    const Case cases[] = {
        {"0", 0},
        {"42", 42},
        {"-17", -17},
        {"+5", 5},
        {" 12 ", 12},
        {"\t7\r", 7},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"-", std::nullopt},
        {"+-1", std::nullopt},
        {"--1", std::nullopt},
        {"1 2", std::nullopt},
        {"12a", std::nullopt},
        {"1.0", std::nullopt},
        {"0x10", std::nullopt},
        {"$10", std::nullopt},
        {"١٢", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseInt32(c.text), c.expected) << "'" << c.text << "'";
    EXPECT_EQ(parseInt64("9223372036854775807"), INT64_C(9223372036854775807));
    // One above the 64-bit maximum must be rejected, not wrapped or clamped.
    EXPECT_EQ(parseInt64("9223372036854775808"), std::nullopt);
}

TEST(ParseFloat, Table)
{
    struct Case {
        const char* text;
        // The separator is the only decimal mark accepted: "1.5" fails with "," just as "1,5"
        // fails with ".".
        const char* separator;
        std::optional<double> expected;
    };
    // Digits may be missing on one side of the separator ("12," and ",5") but not on both, and an
    // exponent needs digits before and after its E. "1e999" exceeds the range of double and is
    // rejected, not turned into infinity. Words such as "inf" and hexadecimal forms, which strtod
    // would take, are refused as well.
    const Case cases[] = {
        {"1,5", ",", 1.5},
        {"-1,5", ",", -1.5},
        {" +0,25 ", ",", 0.25},
        {"12", ",", 12},
        {"12,", ",", 12},
        {",5", ",", 0.5},
        {"1,5E3", ",", 1500},
        {"1e-2", ",", 0.01},
        {"2E+2", ",", 200},
        {"1.5", ".", 1.5},
        {"0.1", ".", 0.1},
        {"1.5", ",", std::nullopt},
        {"1,5", ".", std::nullopt},
        {"1 234,5", ",", std::nullopt},
        {"", ",", std::nullopt},
        {",", ",", std::nullopt},
        {"-", ",", std::nullopt},
        {"1E", ",", std::nullopt},
        {"E5", ",", std::nullopt},
        {"1,5,5", ",", std::nullopt},
        {"inf", ",", std::nullopt},
        {"nan", ",", std::nullopt},
        {"1e999", ",", std::nullopt},
        {"0x1p3", ".", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseFloat(c.text, c.separator), c.expected)
            << "'" << c.text << "' with '" << c.separator << "'";
    // The default separator is the locale's.
    EXPECT_EQ(parseFloat("3,25"), 3.25);
}

} // namespace
