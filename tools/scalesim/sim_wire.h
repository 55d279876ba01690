#pragma once

#include "platform/code_page.h"
#include "scalesim/scale_memory.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vendrok::scalesim {

// Byte helpers of the simulated scale's command handlers. The simulator is the
// other side of the wire and keeps its own: nothing here comes from the
// program's codecs, so neither side can hide the other's mistake.

std::string be16(std::uint32_t v);
std::string be32(std::uint32_t v);

// Unsigned numbers from a request, 0 for bytes that are not there.
std::uint32_t readLe(std::string_view bytes, std::size_t at, std::size_t width);
std::uint32_t readBe(std::string_view bytes, std::size_t at, std::size_t width);

// Six bytes of one decimal digit each, units first.
std::string digits6(std::uint32_t v);
std::uint32_t readDigits6(std::string_view bytes, std::size_t at);

std::uint8_t bcd(int v);
int fromBcd(std::uint8_t b); // -1 when a nibble is not a digit

// A text in the scale's code page, cut or padded with `pad` to width.
std::string textField(platform::CodePage page, std::string_view utf8, std::size_t width, char pad);
// Bytes of the scale's code page back into UTF-8, trailing zero bytes dropped.
std::string textFrom(platform::CodePage page, std::string_view bytes);

// Upper-case hexadecimal of at least `digits` digits.
std::string hex(std::uint32_t v, int digits);
// Hexadecimal digits to a value; nothing when one is not a digit.
bool parseHex(std::string_view text, std::uint32_t& value);

// The shelf life as the CL scales keep it: a date as the number YYMMDD, or
// the days plus daysAdded (the CL5000 adds 1). Five or more digits read back
// as a date.
std::uint32_t clShelfLifeValue(const SimGoods& goods, int daysAdded);
void storeClShelfLife(std::uint32_t value, int daysAdded, SimGoods& goods);

} // namespace vendrok::scalesim
