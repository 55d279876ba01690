#pragma once

#include "platform/date_time.h"
#include "scale/records/message_record.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vendrok::platform {
class Clock;
}

namespace vendrok::scale {

// Text routines over record values, data-file texts and texts read from scales.

// Hundredths as "1 234.56" (a literal point, blanks between thousands).
std::string PriceText(std::int32_t hundredths);
// The same with the blanks the price pattern leaves before the first digit
// ("  12.34"), as printed lists line prices up.
std::string PaddedPriceText(std::int32_t hundredths);
// Thousandths as "12.345".
std::string WeightText(std::int32_t thousandths);

// The first eight lines of a message, blanks collapsed and trimmed:
// multiLine joins the lines, each right-trimmed, by CR; otherwise the lines
// as stored are joined by single blanks.
std::string MessageText(const MessageRecord& message, bool multiLine);

// Every character below code 33, the no-break space and the field separator
// become one blank each.
std::string SanitizeText(std::string_view text, std::string_view fieldSeparator);

// Every run of blanks becomes one blank.
std::string CollapseBlanks(std::string_view text);

// Removes every line marker together with one blank directly after it.
std::string StripLineMarker(std::string_view text, std::string_view lineMarker);

// The first occurrence of oldChar becomes newChar (characters as UTF-8).
std::string ReplaceFirstChar(std::string_view oldChar, std::string_view newChar, std::string_view text);

inline std::string YesNoText(int flag)
{
    return flag != 0 ? "Да" : "Нет";
}

inline std::string ChooseText(bool condition, std::string_view whenTrue, std::string_view whenFalse)
{
    return std::string(condition ? whenTrue : whenFalse);
}

// The current local date and time.
platform::DateTime NowValue(const platform::Clock& clock);

} // namespace vendrok::scale
