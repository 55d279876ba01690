/*
 * Converts between the values the handlers hold and their bytes on the wire: binary numbers in
 * both byte orders, decimal digits, BCD, hexadecimal and code-page text. The functions keep no
 * state. The last two map the shelf life of a SimGoods to a single number and back.
 */
#include "scalesim/sim_wire.h"

#include <cstdio>

namespace vendrok::scalesim {

std::string be16(std::uint32_t v)
{
    return {static_cast<char>((v >> 8) & 0xFF), static_cast<char>(v & 0xFF)};
}

std::string be32(std::uint32_t v)
{
    return be16(v >> 16) + be16(v & 0xFFFF);
}

std::uint32_t readLe(std::string_view bytes, std::size_t at, std::size_t width)
{
    // A field that runs past the end reads as 0 as a whole, not from the bytes that are there.
    if (at + width > bytes.size())
        return 0;
    std::uint32_t v = 0;
    // Starts from the last byte, the most significant: 34 12 gives 0x12, then 0x1234.
    for (std::size_t i = width; i-- > 0;)
        v = v << 8 | static_cast<std::uint8_t>(bytes[at + i]);
    return v;
}

std::uint32_t readBe(std::string_view bytes, std::size_t at, std::size_t width)
{
    if (at + width > bytes.size())
        return 0;
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < width; ++i)
        v = v << 8 | static_cast<std::uint8_t>(bytes[at + i]);
    return v;
}

std::string digits6(std::uint32_t v)
{
    std::string out;
    // The digits are raw values, not ASCII: 1234 gives 4, 3, 2, 1, 0, 0. Digits above the sixth
    // are dropped.
    for (int i = 0; i < 6; ++i, v /= 10)
        out += static_cast<char>(v % 10);
    return out;
}

std::uint32_t readDigits6(std::string_view bytes, std::size_t at)
{
    std::uint32_t v = 0;
    // Here a missing byte counts as a single zero digit, and the bytes present are still used.
    for (std::size_t i = 6; i-- > 0;)
        v = v * 10 + (at + i < bytes.size() ? static_cast<std::uint8_t>(bytes[at + i]) % 10 : 0);
    return v;
}

std::uint8_t bcd(int v)
{
    // Only the last two decimal digits are kept: both 24 and 2024 give 0x24.
    return static_cast<std::uint8_t>((v / 10 % 10) << 4 | v % 10);
}

int fromBcd(std::uint8_t b)
{
    if ((b >> 4) > 9 || (b & 0x0F) > 9)
        return -1;
    return (b >> 4) * 10 + (b & 0x0F);
}

std::string textField(platform::CodePage page, std::string_view utf8, std::size_t width, char pad)
{
    std::string bytes = platform::encode(page, utf8).bytes;
    // Cut after encoding, since the width counts code-page bytes: a Cyrillic letter is two bytes
    // in UTF-8 but one in OEM 866.
    bytes.resize(width, pad);
    return bytes;
}

std::string textFrom(platform::CodePage page, std::string_view bytes)
{
    while (!bytes.empty() && bytes.back() == '\0')
        bytes.remove_suffix(1);
    return platform::decode(page, bytes);
}

std::string hex(std::uint32_t v, int digits)
{
    char text[16];
    std::snprintf(text, sizeof text, "%0*X", digits, v);
    return text;
}

bool parseHex(std::string_view text, std::uint32_t& value)
{
    // Eight digits fill the 32 bits; a longer text is refused before value is touched.
    if (text.empty() || text.size() > 8)
        return false;
    value = 0;
    for (char c : text) {
        int d = -1;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        if (d < 0)
            return false;
        value = value << 4 | static_cast<std::uint32_t>(d);
    }
    return true;
}

std::uint32_t clShelfLifeValue(const SimGoods& g, int daysAdded)
{
    // 7 March 2025 becomes 250307.
    if (g.lifeYear != 0)
        return static_cast<std::uint32_t>((g.lifeYear % 100) * 10000 + g.lifeMonth * 100 + g.lifeDay);
    // No shelf life stays 0, without daysAdded, so that it reads back as none.
    return g.lifeDays > 0 ? static_cast<std::uint32_t>(g.lifeDays + daysAdded) : 0;
}

void storeClShelfLife(std::uint32_t value, int daysAdded, SimGoods& g)
{
    // Both forms are cleared first, so a date and a day count are not left side by side.
    g.lifeYear = g.lifeMonth = g.lifeDay = g.lifeDays = 0;
    if (value >= 10000) {
        g.lifeYear = 2000 + static_cast<int>(value / 10000);
        g.lifeMonth = static_cast<int>(value / 100 % 100);
        g.lifeDay = static_cast<int>(value % 100);
    } else if (value > 0) {
        // With daysAdded 1, the value 11 is stored as 10 days.
        g.lifeDays = static_cast<std::int32_t>(value) - daysAdded;
    }
}

} // namespace vendrok::scalesim
