/*
 * Turns six packed-BCD reply bytes into a date and time and builds the same six bytes from one,
 * with the value 0 meaning no date in both directions.
 */
#include "scale/wire/bcd_date_time.h"

namespace vendrok::scale {

platform::DateTime ParseBcdDateTime(ByteView reply, std::size_t dataOffset)
{
    const ByteView bytes = boundedSlice(reply, dataOffset + 1, 6);
    if (bytes.size() < 6)
        return 0;
    std::array<int, 6> parts{};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const auto v = BcdValue(bytes[i]);
        if (!v)
            return 0;
        parts[i] = *v;
    }
    const auto [second, minute, hour, day, month, year] = parts;
    // BcdValue yields 0 to 99, so the time needs only upper limits.
    if (hour > 23 || minute > 59 || second > 59 || !platform::isValidDate(2000 + year, month, day))
        return 0;
    return platform::encodeDateTime({2000 + year, month, day, hour, minute, second, 0});
}

std::array<std::uint8_t, 6> BcdDateTimeBytes(platform::DateTime value)
{
    if (value == 0)
        return {};
    const auto t = platform::decodeDateTime(value);
    // Only 2000 to 2099 survive the round trip: 1999 is sent as 99 and read as 2099.
    return {BcdByte(t.second), BcdByte(t.minute), BcdByte(t.hour),
            BcdByte(t.day),    BcdByte(t.month),  BcdByte(t.year % 100)};
}

} // namespace vendrok::scale
