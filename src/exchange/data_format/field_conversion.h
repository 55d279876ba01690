#pragma once

#include "platform/date_time.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vendrok::platform {
class Clock;
}

namespace vendrok::exchange {

class DelimitedLine;

// The outcome of converting one field to an integer: the value, or the
// conversion error's message.
struct IntConversion {
    std::optional<std::int32_t> value;
    std::string error;

    explicit operator bool() const { return value.has_value(); }
};

// The integer conversion of data-file fields: leading blanks, an optional
// sign, then decimal digits, or a hexadecimal number after "$", "x" or "0x"
// (either letter case). Anything else, a trailing blank included, fails, as
// does a decimal value outside the signed 32-bit range (hexadecimal takes any
// 32-bit pattern, "$FFFFFFFF" is -1).
IntConversion convertInteger(std::string_view text);

// The conversion's value, or nothing.
inline std::optional<std::int32_t> integerOrNothing(std::string_view text)
{
    return convertInteger(text).value;
}

// Field n of the line as an integer; the empty field is an error too.
IntConversion GetDelimitedInt(const DelimitedLine& line, std::size_t n);

// Field n as an integer, 0 when it is empty after trimming.
IntConversion GetDelimitedIntOrZero(const DelimitedLine& line, std::size_t n);

// A date or date-and-time field in the regional short date and long time
// forms; 0 when it is empty or no date. Never fails.
platform::DateTime dateTimeFieldValue(std::string_view text, const platform::Clock& clock);

// A flag field: 1 when it is a non-zero integer, else 0. Never fails.
std::uint8_t flagFieldValue(std::string_view text);

} // namespace vendrok::exchange
