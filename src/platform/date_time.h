#pragma once

namespace vendrok::platform {

// A date and time as the program stores it: days since 30 December 1899 as a
// double, the fraction being the time of day; 0 means "none".
using DateTime = double;

struct CivilDateTime {
    int year = 1899;
    int month = 12;
    int day = 30;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

bool isValidDate(int year, int month, int day);
int daysInMonth(int year, int month);

// Whole days since 30 December 1899 (negative before it).
int encodeDate(int year, int month, int day);
double encodeTime(int hour, int minute, int second, int millisecond = 0);
DateTime encodeDateTime(const CivilDateTime& value);

// The date part is the whole-day part; the time part is the absolute fraction,
// rounded to the millisecond.
CivilDateTime decodeDateTime(DateTime value);

// 1 = Sunday ... 7 = Saturday.
int dayOfWeek(DateTime value);

} // namespace vendrok::platform
