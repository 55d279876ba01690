#pragma once

#include "platform/date_time.h"
#include "platform/locale_settings.h"

#include <string>
#include <string_view>

namespace vendrok::platform {

// Formats a date-time by a pattern of the classic codes (letters in either case):
//   d dd ddd dddd   day; two digits; short and long day name
//   ddddd dddddd    the locale's short and long date format
//   m mm mmm mmmm   month; two digits; short and long month name (the genitive
//                   form when the pattern shows a day number); m or mm right
//                   after an hour code (h, hh) means minutes
//   yy yyyy         two-digit and four-digit year (three or more y: four)
//   h hh n nn s ss  hour (0-23), minute, second; one letter without padding
//   z zzz           milliseconds, zzz with three digits
//   t tt            the locale's short and long time format
//   c               short date, then a blank and the long time unless the
//                   time is exactly midnight
//   / :             the locale's date and time separators
//   "..." '...'     literal text
// Every other character is written as it is. An empty pattern means "c".
std::string formatDateTime(std::string_view pattern, DateTime value,
                           const LocaleSettings& locale = programLocale());

// The locale's short date, long time, and "c" forms.
std::string dateToText(DateTime value, const LocaleSettings& locale = programLocale());
std::string timeToText(DateTime value, const LocaleSettings& locale = programLocale());
std::string dateTimeToText(DateTime value, const LocaleSettings& locale = programLocale());

} // namespace vendrok::platform
