#pragma once

#include "platform/date_time.h"
#include "scale/wire/wire_bytes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace vendrok::scale {

// Packed BCD: tens in the high nibble, units in the low one.
constexpr std::uint8_t BcdByte(int v)
{
    v = v < 0 ? 0 : v % 100;
    return static_cast<std::uint8_t>((v / 10) << 4 | (v % 10));
}

// The byte read as two decimal digits; nothing when a nibble is above 9.
constexpr std::optional<int> BcdValue(std::uint8_t b)
{
    if ((b >> 4) > 9 || (b & 0x0F) > 9)
        return std::nullopt;
    return (b >> 4) * 10 + (b & 0x0F);
}

// The lenient reading the shelf-life bytes use: a byte that is not BCD reads 0.
constexpr int BcdValueOrZero(std::uint8_t b)
{
    return BcdValue(b).value_or(0);
}

// Six packed-BCD data bytes from data offset d: second, minute, hour, day,
// month, year - 2000. Missing bytes, a byte that is not BCD or an impossible
// date or time give 0.
platform::DateTime ParseBcdDateTime(ByteView reply, std::size_t dataOffset);

// The six bytes ParseBcdDateTime reads (the year taken modulo 100); no date
// gives six zero bytes, which read back as none.
std::array<std::uint8_t, 6> BcdDateTimeBytes(platform::DateTime value);

} // namespace vendrok::scale
