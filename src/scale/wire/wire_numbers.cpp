/*
 * Reads and writes the numbers in scale frames as little-endian, big-endian or one decimal digit
 * per byte. The Get functions turn their data offset or position into a zero-based index and pass
 * it to one of three shared helpers, which check that the bytes are present before touching them.
 * The byte-array writers only build bytes, while the Put functions also check the room in the
 * buffer and copy them in.
 */
#include "scale/wire/wire_numbers.h"

#include <algorithm>

namespace vendrok::scale {
namespace {

// Little-endian value of `count` bytes from index `first`; 0 unless all are there.
std::uint32_t littleEndian(ByteView bytes, std::size_t first, std::size_t count)
{
    // Testing first on its own keeps the subtraction from wrapping; it also refuses the SIZE_MAX
    // that positionIndex gives for position 0.
    if (first > bytes.size() || bytes.size() - first < count)
        return 0;
    std::uint32_t v = 0;
    // Runs from the last byte, the most significant, down to the first: 34 12 gives 0x1234. The
    // test comes before the decrement, so index 0 is still read.
    for (std::size_t i = count; i-- > 0;)
        v = (v << 8) | bytes[first + i];
    return v;
}

std::uint32_t bigEndian(ByteView bytes, std::size_t first, std::size_t count)
{
    if (first > bytes.size() || bytes.size() - first < count)
        return 0;
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < count; ++i)
        v = (v << 8) | bytes[first + i];
    return v;
}

// Units come first, so the bytes 3, 2, 1 give 123. A byte above 9 is not refused but counts with
// its full value: 12, 0, 0 gives 12.
std::uint32_t decimalDigits(ByteView bytes, std::size_t first, std::size_t count)
{
    if (first > bytes.size() || bytes.size() - first < count)
        return 0;
    std::uint32_t v = 0;
    for (std::size_t i = count; i-- > 0;)
        v = v * 10 + bytes[first + i];
    return v;
}

// Reply index of data byte d, or of position p.
constexpr std::size_t dataIndex(std::size_t dataOffset)
{
    return dataOffset + 1;
}
constexpr std::size_t positionIndex(std::size_t position)
{
    // SIZE_MAX lies past any buffer, so the helpers give 0 for position 0.
    return position == 0 ? SIZE_MAX : position - 1;
}

// Bits above N bytes are dropped: 0x12345 in two bytes becomes 45 23.
template <std::size_t N> std::array<std::uint8_t, N> leBytes(std::uint32_t v)
{
    std::array<std::uint8_t, N> out{};
    for (std::size_t i = 0; i < N; ++i)
        out[i] = static_cast<std::uint8_t>(v >> (8 * i));
    return out;
}

template <std::size_t N> std::array<std::uint8_t, N> beBytes(std::uint32_t v)
{
    std::array<std::uint8_t, N> out{};
    // Filled from the back, so 0x1234 in two bytes becomes 12 34.
    for (std::size_t i = 0; i < N; ++i)
        out[N - 1 - i] = static_cast<std::uint8_t>(v >> (8 * i));
    return out;
}

template <std::size_t N>
void putLittleEndian(std::span<std::uint8_t> buffer, std::size_t offset, std::uint32_t v)
{
    if (offset > buffer.size() || buffer.size() - offset < N)
        return;
    const auto bytes = leBytes<N>(v);
    std::copy(bytes.begin(), bytes.end(), buffer.begin() + static_cast<std::ptrdiff_t>(offset));
}

} // namespace

std::uint32_t GetByte(ByteView reply, std::size_t d)
{
    return littleEndian(reply, dataIndex(d), 1);
}
std::uint32_t GetU16LE(ByteView reply, std::size_t d)
{
    return littleEndian(reply, dataIndex(d), 2);
}
std::uint32_t GetU24LE(ByteView reply, std::size_t d)
{
    return littleEndian(reply, dataIndex(d), 3);
}
std::uint32_t GetU32LE(ByteView reply, std::size_t d)
{
    return littleEndian(reply, dataIndex(d), 4);
}
std::uint32_t GetU16LEAt(ByteView buffer, std::size_t p)
{
    return littleEndian(buffer, positionIndex(p), 2);
}
std::uint32_t GetU32LEAt(ByteView buffer, std::size_t p)
{
    return littleEndian(buffer, positionIndex(p), 4);
}
std::uint32_t GetU16BE(ByteView buffer, std::size_t p)
{
    return bigEndian(buffer, positionIndex(p), 2);
}
std::uint32_t GetU32BE(ByteView buffer, std::size_t p)
{
    return bigEndian(buffer, positionIndex(p), 4);
}
std::uint32_t GetDigits3(ByteView reply, std::size_t d)
{
    return decimalDigits(reply, dataIndex(d), 3);
}
std::uint32_t GetDigits6(ByteView reply, std::size_t d)
{
    return decimalDigits(reply, dataIndex(d), 6);
}

std::uint32_t LittleEndianValue(ByteView value)
{
    // Asking for no more bytes than there are keeps the presence check from refusing a short
    // value: 01 02 gives 0x0201, and an empty one 0.
    return littleEndian(value, 0, std::min<std::size_t>(value.size(), 4));
}

std::array<std::uint8_t, 2> U16LEBytes(std::uint32_t v)
{
    return leBytes<2>(v);
}
std::array<std::uint8_t, 4> U32LEBytes(std::uint32_t v)
{
    return leBytes<4>(v);
}
std::array<std::uint8_t, 2> U16BEBytes(std::uint32_t v)
{
    return beBytes<2>(v);
}
std::array<std::uint8_t, 4> U32BEBytes(std::uint32_t v)
{
    return beBytes<4>(v);
}

std::array<std::uint8_t, 2> TwoDigitBytes(int v)
{
    v = std::clamp(v, 0, 99);
    return {static_cast<std::uint8_t>(v / 10), static_cast<std::uint8_t>(v % 10)};
}

std::array<std::uint8_t, 3> Digits3Bytes(int v)
{
    // Without the upper limit the last byte, v / 100, could exceed 9.
    v = std::clamp(v, 0, 999);
    return {static_cast<std::uint8_t>(v % 10), static_cast<std::uint8_t>(v / 10 % 10),
            static_cast<std::uint8_t>(v / 100)};
}

std::array<std::uint8_t, 6> Digits6Bytes(std::int64_t v)
{
    v = std::clamp<std::int64_t>(v, 0, 999999);
    std::array<std::uint8_t, 6> out{};
    // Takes the units off first: 1234 goes out as 4, 3, 2, 1, 0, 0.
    for (auto& digit : out) {
        digit = static_cast<std::uint8_t>(v % 10);
        v /= 10;
    }
    return out;
}

void PutByte(std::span<std::uint8_t> buffer, std::size_t offset, std::uint8_t v)
{
    putLittleEndian<1>(buffer, offset, v);
}
void PutU16LE(std::span<std::uint8_t> buffer, std::size_t offset, std::uint32_t v)
{
    putLittleEndian<2>(buffer, offset, v);
}
void PutU32LE(std::span<std::uint8_t> buffer, std::size_t offset, std::uint32_t v)
{
    putLittleEndian<4>(buffer, offset, v);
}

} // namespace vendrok::scale
