/*
 * Converts between 32-bit numbers and hexadecimal text, writing uppercase digits and reading
 * either case.
 */
#include "scale/hex_text.h"

#include <algorithm>

namespace vendrok::scale {
namespace {

constexpr std::string_view kDigits = "0123456789ABCDEF";

int hexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    // Any other character counts as a zero digit, so "1G" reads as 16.
    return 0;
}

} // namespace

std::string HexText(std::uint32_t n)
{
    std::string out;
    // Zero gives an empty string, as the loop never runs; HexDigits(0, 2) pads it to "00".
    for (; n != 0; n >>= 4)
        out.insert(out.begin(), kDigits[n & 0xF]);
    return out;
}

std::string HexDigits(std::uint32_t n, int minDigits)
{
    std::string out = HexText(n);
    const auto width = static_cast<std::size_t>(std::max(minDigits, 0));
    if (out.size() < width)
        out.insert(0, width - out.size(), '0');
    return out;
}

std::int32_t HexToInt(std::string_view text)
{
    // Eight digits fill the 32 bits exactly, so "FFFFFFFF" comes back as -1.
    if (text.size() < 2 || text.size() > 8)
        return 0;
    std::uint32_t v = 0;
    for (char c : text)
        v = (v << 4) | static_cast<std::uint32_t>(hexDigitValue(c));
    return static_cast<std::int32_t>(v);
}

} // namespace vendrok::scale
