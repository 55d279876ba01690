#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vendrok::scale {

// n in upper-case hexadecimal without leading zeros; 0 gives an empty text
// (the CL5000 length of an empty text item is empty).
std::string HexText(std::uint32_t n);

// n in upper-case hexadecimal, with leading zeros up to `minDigits` (the CL
// command heads: a department in 2 digits, a PLU in at least 4 or 6).
std::string HexDigits(std::uint32_t n, int minDigits);

// 2 to 8 hexadecimal digits (either case) to a value; any other character
// counts as the digit 0, and a text shorter than 2 or longer than 8 characters
// gives 0. Eight digits wrap into the negative numbers.
std::int32_t HexToInt(std::string_view text);

} // namespace vendrok::scale
