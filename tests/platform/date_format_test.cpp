/*
 * Checks that dates turn into text by pattern and back from text, and that they convert to and
 * from Unix seconds. A DateTime is a number of days, with the time of day as the fraction and 0
 * standing for 30.12.1899. Each table runs through one loop whose message shows the failing
 * pattern or text. Parsing gets its clock handed in, because a missing or two-digit year is
 * completed from the current date.
 */
#include "platform/date_format.h"
#include "platform/date_parse.h"
#include "platform/unix_time.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using namespace vendrok::platform;

// The trailing parts default to zero, so at(2024, 2, 29) is midnight of that day.
DateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0)
{
    return encodeDateTime({y, mo, d, h, mi, s, ms});
}

TEST(FormatDateTime, PatternTable)
{
    // Single-digit hour, minute and second and a two-digit millisecond make missing or extra
    // padding visible.
    const DateTime leapDay = at(2024, 2, 29, 9, 5, 7, 45); // a Thursday
    struct Case {
        const char* pattern;
        DateTime value;
        std::string expected;
    };
    // The letter m depends on what precedes it: after an hour code it means minutes, otherwise the
    // month. So "hh:mm dd.mm.yy" gives 09:05 and then 02. Codes work in either letter case, quoted
    // text is copied, and so are letters that are no code. The month name changes form after a
    // day: "mmmm" gives Февраль, "d mmmm" gives 29 февраля. In a negative value the fraction still
    // counts forward from midnight: -1.25 is one day before day zero, at 06:00.
    const Case cases[] = {
        // The patterns the program writes into logs, keys and file names.
        {"dd.mm.yy hh:mm:ss ", leapDay, "29.02.24 09:05:07 "},
        {"yyyymmddhhmmss", leapDay, "20240229090507"},
        {"yyyymmddhhmmss", 0, "18991230000000"},
        {"mm_yyyy", leapDay, "02_2024"},
        {"ddmmyyyy_hhmm_", leapDay, "29022024_0905_"},
        {"YYYY.MM.DD HH:MM:SS ", leapDay, "2024.02.29 09:05:07 "},
        {"hh:mm dd.mm.yy ", leapDay, "09:05 29.02.24 "},
        {"YYMMDD", at(2005, 3, 1), "050301"},
        {"до dd.mm.yy", leapDay, "до 29.02.24"},
        {"hh:mm:ss dd.mm.yyy", leapDay, "09:05:07 29.02.2024"},
        {"dd.mm.yyyy hh:mm:ss", leapDay, "29.02.2024 09:05:07"},
        {"dd.mm.yy hh:mm", leapDay, "29.02.24 09:05"},
        // Across midnight and the year's end.
        {"dd.mm.yy hh:mm:ss", at(2024, 12, 31, 23, 59, 59), "31.12.24 23:59:59"},
        {"dd.mm.yy hh:mm:ss", at(2024, 12, 31, 23, 59, 59) + 1.0 / 86400, "01.01.25 00:00:00"},
        {"dd.mm.yyyy hh:nn:ss.zzz", at(1999, 12, 31, 23, 59, 59, 999), "31.12.1999 23:59:59.999"},
        {"dd.mm.yy", at(2000, 1, 1), "01.01.00"},
        {"dd.mm.yyyy hh:nn", -1.25, "29.12.1899 06:00"},
        // Every code.
        {"d/m/yy h:n:s", at(2024, 3, 5, 7, 8, 9), "5.3.24 7:8:9"},
        {"z zzz", leapDay, "45 045"},
        {"ddd dddd", leapDay, "Чт четверг"},
        {"mmm mmmm", leapDay, "фев Февраль"},
        {"mmmm, yyyy", leapDay, "Февраль, 2024"},
        {"d mmmm", leapDay, "29 февраля"},
        {"ddddd", leapDay, "29.02.2024"},
        {"dddddd", leapDay, "29 февраля 2024 г."},
        {"t", leapDay, "9:05"},
        {"tt", leapDay, "9:05:07"},
        {"c", leapDay, "29.02.2024 9:05:07"},
        {"c", at(2024, 2, 29), "29.02.2024"},
        {"", at(2024, 2, 29), "29.02.2024"},
        {"h:m", leapDay, "9:5"},     // m after an hour code: minutes
        {"nn mm", leapDay, "05 02"}, // but after minutes: the month
        {"\"hh\" 'mm' hh", leapDay, "hh mm 09"},
        {"x-q", leapDay, "x-q"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatDateTime(c.pattern, c.value), c.expected) << "pattern '" << c.pattern << "'";
}

TEST(FormatDateTime, LocaleForms)
{
    const DateTime value = at(2023, 12, 31, 23, 0, 0);
    EXPECT_EQ(dateToText(value), "31.12.2023");
    EXPECT_EQ(timeToText(value), "23:00:00");
    EXPECT_EQ(dateTimeToText(value), "31.12.2023 23:00:00");
    // At midnight the time is dropped, so the text is the date alone.
    EXPECT_EQ(dateTimeToText(at(2023, 12, 31)), "31.12.2023");
}

class DateParsing : public testing::Test {
protected:
    // A fixed "now" in 2025 keeps the expected years from changing as real time goes by.
    ManualClock clock{at(2025, 6, 15, 12, 0, 0)};
};

TEST_F(DateParsing, ShortDates)
{
    struct Case {
        const char* text;
        std::optional<DateTime> expected;
    };
    // Two-digit years fall into the hundred years starting 50 before the clock's year, here 1975
    // to 2074: 75 becomes 1975, while 74 becomes 2074. A day that the month lacks is refused and
    // not carried into the next month. The whole text has to be a date, so a trailing letter or
    // point fails it.
    const Case cases[] = {
        {"01.02.2024", at(2024, 2, 1)},
        {" 1.2.2024 ", at(2024, 2, 1)},
        {"29.02.2024", at(2024, 2, 29)},
        {"31.12.1899", at(1899, 12, 31)},
        {"05.03.26", at(2026, 3, 5)},
        {"05.03.75", at(1975, 3, 5)},
        {"05.03.74", at(2074, 3, 5)},
        {"5.3.0", at(2000, 3, 5)},
        {"01.02.0024", at(24, 2, 1)}, // four digits: no expansion
        {"5.3", at(2025, 3, 5)},      // no year: this year
        {"29.02.2023", std::nullopt},
        {"31.04.2024", std::nullopt},
        {"00.01.2024", std::nullopt},
        {"1.13.2024", std::nullopt},
        {"01.02.12345", std::nullopt},
        {"01/02/2024", std::nullopt},
        {"01.02.2024x", std::nullopt},
        {"01.02.", std::nullopt},
        {"1..2", std::nullopt},
        {"-1.2.2024", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"2024", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseDate(c.text, clock), c.expected) << "'" << c.text << "'";
}

TEST_F(DateParsing, TimesAndDateTimes)
{
    EXPECT_EQ(parseTime("9:05"), encodeTime(9, 5, 0));
    EXPECT_EQ(parseTime("09:05:07"), encodeTime(9, 5, 7));
    // Midnight is the number 0.0, which is a result and must not be confused with an empty one.
    EXPECT_EQ(parseTime("0:00:00"), 0.0);
    EXPECT_EQ(parseTime("23:59:59"), encodeTime(23, 59, 59));
    // Minutes are required, seconds are optional, and the hour ends at 23.
    for (const char* bad : {"24:00", "12:60", "12:00:60", "9", "9:05:", "9.05", "9:05 pm", ""})
        EXPECT_EQ(parseTime(bad), std::nullopt) << bad;

    EXPECT_EQ(parseDateTime("01.02.2024 9:05:07", clock), at(2024, 2, 1, 9, 5, 7));
    EXPECT_EQ(parseDateTime("31.12.2024  23:59", clock), at(2024, 12, 31, 23, 59));
    EXPECT_EQ(parseDateTime("01.02.2024", clock), at(2024, 2, 1));
    // A time without a date is just the fraction of a day, with no current date added.
    EXPECT_EQ(parseDateTime("9:05", clock), encodeTime(9, 5, 0));
    // Before day zero the time is taken away from the day number: the date is -1 and a quarter of
    // a day makes it -1.25.
    EXPECT_EQ(parseDateTime("29.12.1899 6:00", clock), -1.25);
    for (const char* bad : {"01.02.2024 25:00", "01.02.2024 9:05 x", "01.02.2024 x", "x", "32.01.2024 9:00"})
        EXPECT_EQ(parseDateTime(bad, clock), std::nullopt) << bad;
}

TEST_F(DateParsing, WrittenTextsReadBack)
{
    // The values are whole seconds because the text has no milliseconds, and the comparison is
    // exact. Midnight is included since its text lacks the time part.
    for (DateTime value :
         {at(2024, 12, 31, 23, 59, 59), at(2025, 1, 1), at(2025, 1, 1, 0, 0, 1), at(1950, 6, 1, 12)})
        EXPECT_EQ(parseDateTime(dateTimeToText(value), clock), value) << dateTimeToText(value);
}

TEST(DateOrder, ByFirstLetter)
{
    EXPECT_EQ(dateOrderOf("dd.MM.yyyy"), DateOrder::DayMonthYear);
    EXPECT_EQ(dateOrderOf("M/d/yy"), DateOrder::MonthDayYear);
    EXPECT_EQ(dateOrderOf("yyyy-MM-dd"), DateOrder::YearMonthDay);
    // A pattern without any date letter falls back to day first.
    EXPECT_EQ(dateOrderOf("--"), DateOrder::DayMonthYear);
}

TEST(UnixTime, Conversions)
{
    EXPECT_EQ(dateTimeFromUnix(0), at(1970, 1, 1));
    EXPECT_EQ(dateTimeFromUnix(86400 + 43200), at(1970, 1, 2, 12));
    // One second before the epoch has to land in the previous day, not be cut towards zero.
    EXPECT_EQ(dateTimeFromUnix(-1), at(1969, 12, 31, 23, 59, 59));
    EXPECT_EQ(unixFromDateTime(at(1970, 1, 2, 12)), 86400 + 43200);
    // 2^31 is the first second that a signed 32-bit count cannot hold.
    EXPECT_EQ(unixFromDateTime(at(2038, 1, 19, 3, 14, 8)), INT64_C(2147483648));
    EXPECT_EQ(unixFromDateTime(at(1969, 12, 31, 23, 59, 59)), -1);
    // The local pair round-trips whatever the machine's zone.
    const DateTime local = at(2024, 1, 15, 12, 30, 44);
    EXPECT_EQ(localDateTimeFromUnix(unixFromLocalDateTime(local)), local);
}

} // namespace
