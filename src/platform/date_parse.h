#pragma once

#include "platform/clock.h"
#include "platform/date_time.h"
#include "platform/locale_settings.h"

#include <optional>
#include <string_view>

namespace vendrok::platform {

// Reading dates and times typed or stored in the locale's short forms. Numbers
// are separated by the locale's date separator in the order of its short date
// format (day, month, year for the Russian one); blanks around the numbers are
// allowed, anything else fails. Two numbers mean a date in the current year; a
// year of one or two digits is placed within 50 years of the current year.
// The clock only supplies the current year.
std::optional<DateTime> parseDate(std::string_view text, const Clock& clock = SystemClock::instance(),
                                  const LocaleSettings& locale = programLocale());

// Hours and minutes, optionally seconds, separated by the locale's time
// separator: "9:05", "09:05:07". Hours run 0-23.
std::optional<DateTime> parseTime(std::string_view text, const LocaleSettings& locale = programLocale());

// A date, a date followed by a blank and a time, or a time alone.
std::optional<DateTime> parseDateTime(std::string_view text, const Clock& clock = SystemClock::instance(),
                                      const LocaleSettings& locale = programLocale());

// The order of the day, month and year in a date format, by the first of the
// letters D, M and Y (any case); DMY when none occurs.
enum class DateOrder { MonthDayYear, DayMonthYear, YearMonthDay };
DateOrder dateOrderOf(std::string_view format);

} // namespace vendrok::platform
