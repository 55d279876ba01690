/*
 * Checks how one line of text is split into fields and how a field becomes an integer, a date or a
 * flag. DelimitedLine hands out raw text by a number that starts at 1, and the conversions work on
 * that text. Integer conversion reports bad text as an error, while dates and flags fall back to
 * 0, so a caller can't tell a bad date from an empty one.
 */
#include "exchange/data_format/delimited_line.h"
#include "exchange/data_format/field_conversion.h"
#include "platform/clock.h"
#include "platform/date_time.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using namespace vendrok;
using exchange::convertInteger;
using exchange::DelimitedLine;

TEST(DelimitedLine, FieldsAreUntrimmedAndOptionalAtTheEnd)
{
    const std::string line = " 1;5; a ;;x";
    // Field 4 is empty in the line, 6 lies past its end and 0 is before its start; all three read
    // as an empty string, so the result alone doesn't show whether a field was there.
    const DelimitedLine d(line, ";");
    EXPECT_EQ(d.field(1), " 1");
    EXPECT_EQ(d.field(2), "5");
    EXPECT_EQ(d.field(3), " a ");
    EXPECT_EQ(d.field(4), "");
    EXPECT_EQ(d.field(5), "x");
    EXPECT_EQ(d.field(6), "");
    EXPECT_EQ(d.field(0), "");
}

TEST(DelimitedLine, MultiByteSeparatorAndFieldCap)
{
    const std::string line = "2жтекстж";
    // The separator is two bytes in UTF-8 and has to be matched whole. The one at the end of the
    // line leaves field 3 empty.
    const DelimitedLine d(line, "ж");
    EXPECT_EQ(d.field(1), "2");
    EXPECT_EQ(d.field(2), "текст");
    EXPECT_EQ(d.field(3), "");

    const std::string many(100000, ';');
    const DelimitedLine garbage(many, ";");
    EXPECT_EQ(garbage.field(DelimitedLine::kMaxFields), "");
    EXPECT_EQ(garbage.field(DelimitedLine::kMaxFields + 1), "");
}

TEST(IntegerConversion, AcceptsWhatTheFileFormatAllows)
{
    struct Case {
        const char* text;
        std::optional<std::int32_t> value;
    };
    // A sign comes before the hex prefix, so -$10 is -16. Hex digits fill the 32 bits as they are,
    // which makes $FFFFFFFF -1, while decimal 2147483648 is refused as out of range. Leading
    // spaces are skipped, but a leading tab or a trailing space is an error.
    const Case cases[] = {
        {"12", 12},
        {"  12", 12},
        {"+7", 7},
        {"-7", -7},
        {"0012", 12},
        {"$1F", 31},
        {"x1f", 31},
        {"0X10", 16},
        {"-$10", -16},
        {"$FFFFFFFF", -1},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"$100000000", std::nullopt},
        {"12 ", std::nullopt},
        {"\t12", std::nullopt},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"-", std::nullopt},
        {"$", std::nullopt},
        {"1.5", std::nullopt},
        {"abc", std::nullopt},
        {"5 /", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(convertInteger(c.text).value, c.value) << '"' << c.text << '"';
}

TEST(IntegerConversion, ErrorNamesTheTextAndCutsAHugeOne)
{
    EXPECT_EQ(convertInteger("abc").error, "'abc' is not a valid integer value");
    EXPECT_EQ(convertInteger("").error, "'' is not a valid integer value");
    // Only the first 200 of the 5000 characters are quoted, with the dots inside the quotes, so a
    // garbage field can't flood the log.
    const auto huge = convertInteger(std::string(5000, 'z'));
    EXPECT_EQ(huge.error, "'" + std::string(200, 'z') + "...' is not a valid integer value");
}

TEST(IntegerConversion, DelimitedIntAndIntOrZero)
{
    const std::string line = "1;; ;7;x";
    // Fields 2 (empty), 3 (one space) and 9 (past the end) give 0 through GetDelimitedIntOrZero.
    // Field 5 holds x and still fails: the zero stands for blank text, not for bad text.
    const DelimitedLine d(line, ";");
    EXPECT_FALSE(exchange::GetDelimitedInt(d, 2));
    EXPECT_EQ(exchange::GetDelimitedIntOrZero(d, 2).value, 0);
    EXPECT_EQ(exchange::GetDelimitedIntOrZero(d, 3).value, 0);
    EXPECT_EQ(exchange::GetDelimitedIntOrZero(d, 4).value, 7);
    EXPECT_EQ(exchange::GetDelimitedIntOrZero(d, 9).value, 0);
    EXPECT_FALSE(exchange::GetDelimitedIntOrZero(d, 5));
}

TEST(FieldConversion, DatesAndFlagsNeverFail)
{
    const platform::ManualClock clock(platform::encodeDateTime({2024, 3, 5, 14, 5, 0, 0}));
    // A date without a time means midnight; the clock's 14:05 is not added to it.
    EXPECT_EQ(exchange::dateTimeFieldValue("01.02.2024", clock), platform::encodeDate(2024, 2, 1));
    EXPECT_DOUBLE_EQ(exchange::dateTimeFieldValue("05.03.2024 14:05:07", clock),
                     platform::encodeDateTime({2024, 3, 5, 14, 5, 7, 0}));
    EXPECT_EQ(exchange::dateTimeFieldValue("", clock), 0);
    EXPECT_EQ(exchange::dateTimeFieldValue("31.02.2024", clock), 0);
    EXPECT_EQ(exchange::dateTimeFieldValue("завтра", clock), 0);

    EXPECT_EQ(exchange::flagFieldValue("1"), 1);
    EXPECT_EQ(exchange::flagFieldValue("7"), 1);
    EXPECT_EQ(exchange::flagFieldValue("0"), 0);
    EXPECT_EQ(exchange::flagFieldValue(""), 0);
    EXPECT_EQ(exchange::flagFieldValue("да"), 0);
}

} // namespace
