/*
 * Converts between the stored day count and calendar fields. Dates pass through days since 1970,
 * shifted by kEpochOffset in either direction, and the time of day is added or split off as a
 * fraction. The encode functions do not check ranges, so fields from typed text have to pass
 * isValidDate first.
 */
#include "platform/date_time.h"

#include <cmath>
#include <cstdint>

namespace vendrok::platform {
namespace {

constexpr std::int64_t kMsPerDay = 86'400'000;

// Days since 1970-01-01 of a proleptic Gregorian date (Howard Hinnant's algorithm).
constexpr std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d)
{
    // January and February count with the year before, which puts the leap day at the end of the
    // counted year.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Days since 1 March: the month term gives 0 for March, 31 for April and 61 for May.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void civilFromDays(std::int64_t z, int& year, int& month, int& day)
{
    z += 719468;
    // The subtraction makes the division round down for negative days too, which keeps doe within
    // 0 to 146096.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // mp counts from March as 0, so 10 and 11 are January and February; the next line moves these
    // into the following civil year.
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(y + (month <= 2));
}

// constexpr, so that dates built during static initialisation elsewhere are right.
constexpr std::int64_t kEpochOffset = daysFromCivil(1899, 12, 30);

} // namespace

bool isValidDate(int year, int month, int day)
{
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= daysInMonth(year, month);
}

int daysInMonth(int year, int month)
{
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

int encodeDate(int year, int month, int day)
{
    return static_cast<int>(daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) -
                            kEpochOffset);
}

double encodeTime(int hour, int minute, int second, int millisecond)
{
    // 06:00 is 21,600,000 ms, which gives 0.25. The factor 60.0 keeps the whole sum in double.
    return (((hour * 60.0 + minute) * 60.0 + second) * 1000.0 + millisecond) / static_cast<double>(kMsPerDay);
}

DateTime encodeDateTime(const CivilDateTime& v)
{
    const double date = encodeDate(v.year, v.month, v.day);
    const double time = encodeTime(v.hour, v.minute, v.second, v.millisecond);
    // Before the epoch the fraction still counts forward from midnight.
    return date < 0 ? date - time : date + time;
}

CivilDateTime decodeDateTime(DateTime value)
{
    CivilDateTime out;
    // Cutting towards zero and taking the absolute fraction matches encodeDateTime: -1.25 is day
    // -1, 29 December 1899, at 06:00.
    const double whole = std::trunc(value);
    // Many milliseconds have no exact double fraction; cutting off instead of rounding could come
    // out one too low.
    std::int64_t ms = std::llround(std::fabs(value - whole) * kMsPerDay);
    std::int64_t days = static_cast<std::int64_t>(whole);
    if (ms >= kMsPerDay) { // rounding carried into the next day
        ms -= kMsPerDay;
        days += value < 0 ? -1 : 1;
    }
    civilFromDays(days + kEpochOffset, out.year, out.month, out.day);
    out.hour = static_cast<int>(ms / 3'600'000);
    out.minute = static_cast<int>(ms / 60'000 % 60);
    out.second = static_cast<int>(ms / 1000 % 60);
    out.millisecond = static_cast<int>(ms % 1000);
    return out;
}

int dayOfWeek(DateTime value)
{
    // 30 December 1899 was a Saturday.
    const std::int64_t days = static_cast<std::int64_t>(std::trunc(value));
    // Day 0 gives 6 + 1 = 7. Adding 7 and taking the remainder again brings the negative
    // remainders of early dates back into 0 to 6.
    return static_cast<int>(((days + 6) % 7 + 7) % 7) + 1;
}

} // namespace vendrok::platform
