#pragma once

#include "platform/clock.h"
#include "platform/date_time.h"
#include "platform/ui/enums.h"

#include <QString>

#include <cstdint>

// Dates as the date edit and the calendar read and write them: by a date
// format with the locale's date order and separator. The current year (for
// two-digit years and dates typed without a year) comes from the clock.
namespace vendrok::controls {

// The days of the week and sets of them are published by more than one
// control, so they live with the other shared enumerations.
using ui::TDayOfWeekName;
using ui::TDaysOfWeek;

// Order of day, month and year in a date format.
enum TDateOrder { doMDY = 0, doDMY = 1, doYMD = 2 };

// The date an empty text stands for.
constexpr platform::DateTime EmptyDate = 0;
// Two-digit years fall in the hundred years that begin this many years before
// the current one.
constexpr int YearWindowOffset = 60;

// Whether the locale's short date format shows four-digit years.
bool YearHasFourDigits();

bool IsLeapYearOf(int year);
int DaysInMonthOf(int year, int month);
// The parts are taken as 16-bit unsigned numbers, so a part of -1 is invalid.
bool IsValidYMD(int year, int month, int day);
bool IsValidDateValue(platform::DateTime date);
int LocalYearNow(const platform::Clock& clock = platform::SystemClock::instance());

// The first of D (day-month-year), E or Y (year-month-day) and M
// (month-day-year) in the format, any case; DMY when there is none.
TDateOrder DateOrderOfFormat(const QString& format);
// A year below 100 placed in the window; others unchanged.
int ExpandTwoDigitYear(int year, const platform::Clock& clock = platform::SystemClock::instance());

// Numbers separated by the locale's date separator, in the format's order;
// two numbers are a day and month of the current year. `pos` moves past what
// was read; true for a valid date that used up the text.
bool ScanDateText(const QString& text, const QString& format, int& pos, int& day, int& month, int& year,
                  const platform::Clock& clock = platform::SystemClock::instance());
// The parts read by their positions in the format first ("05.03.26" for
// "DD/MM/YY"; a blank year is the current one), else by ScanDateText.
bool ScanDateByFormat(const QString& format, const QString& text, int& day, int& month, int& year,
                      const platform::Clock& clock = platform::SystemClock::instance());
// An empty text gives EmptyDate.
bool TryTextToDate(const QString& format, const QString& text, platform::DateTime& date,
                   const platform::Clock& clock = platform::SystemClock::instance());
// Raises a ConversionError "'<text>' is not a valid date" when it fails.
platform::DateTime TextToDateByFormat(const QString& format, const QString& text,
                                      const platform::Clock& clock = platform::SystemClock::instance());
platform::DateTime TextToDateOrDefault(const QString& format, const QString& text,
                                       platform::DateTime fallback,
                                       const platform::Clock& clock = platform::SystemClock::instance());

// "DD/MM/YYYY" and the like in the locale's order; "/" stands for the
// locale's date separator wherever the format is used.
QString DefaultDateFormatText(bool fourDigitYear);
// "!99/99/9999;1;" and the like, followed by the blank character.
QString DefaultDateEditMask(QChar blank, bool fourDigitYear);

// The month (1 to 12) whose long name begins with the first n characters of
// the text, letter case ignored; 0 when none.
int MonthFromLongName(const QString& text, int n);

} // namespace vendrok::controls
