/*
 * Writes numbers as upper-case hexadecimal text, bare or zero-padded, and reads such text back.
 */
#include "scale/wire/hex_text.h"

#include "platform/text_utils.h"

#include <algorithm>

namespace vendrok::scale {
namespace {

constexpr std::string_view kDigits = "0123456789ABCDEF";

} // namespace

std::string HexText(std::uint32_t n)
{
    std::string out;
    // The lowest nibble comes first and each later one goes in front: 0x1A3 grows as 3, A3, 1A3.
    for (; n != 0; n >>= 4)
        out.insert(out.begin(), kDigits[n & 0xF]);
    return out;
}

std::string HexDigits(std::uint32_t n, int minDigits)
{
    std::string out = HexText(n);
    // Without the max a negative minDigits would become a huge width.
    const auto width = static_cast<std::size_t>(std::max(minDigits, 0));
    if (out.size() < width)
        out.insert(0, width - out.size(), '0');
    return out;
}

std::int32_t HexToInt(std::string_view text)
{
    if (text.size() < 2 || text.size() > 8)
        return 0;
    std::uint32_t v = 0;
    for (char c : text)
        v = (v << 4) | static_cast<std::uint32_t>(std::max(platform::hexDigitValue(c), 0));
    return static_cast<std::int32_t>(v);
}

} // namespace vendrok::scale
