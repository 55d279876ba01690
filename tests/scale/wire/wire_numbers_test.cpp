/*
 * Checks how numbers are read from and written to raw bytes in three forms: little-endian,
 * big-endian, and one decimal digit per byte. The readers run from a single table, while the
 * writers are compared with exact byte arrays. The round trip feeds a writer's output back through
 * its reader. The Put test overwrites one buffer in steps, so each expectation there depends on
 * the writes before it.
 */
#include "scale/wire/wire_numbers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using vendrok::scale::Bytes;
using vendrok::scale::ByteView;
namespace s = vendrok::scale;

// The meaning of `at` comes from the reader it is paired with: 0 is the byte after 0xAA for
// GetU16LE, but lies before the first byte for GetU16LEAt, which then gives 0.
struct ReaderCase {
    const char* name;
    std::uint32_t (*read)(ByteView, std::size_t);
    Bytes bytes;
    std::size_t at;
    std::uint32_t expected;
};

// Data offsets skip the acknowledgement byte; positions count from 1.
TEST(WireNumbers, Readers)
{
    // Input that is too short must give 0, not a value built from the bytes present. Digit readers
    // take the units first: 5, 0, 2 is 5 + 0*10 + 2*100 = 205.
    const std::vector<ReaderCase> cases = {
        {"byte", s::GetByte, {0xAA, 0x7F}, 0, 0x7F},
        {"byte missing", s::GetByte, {0xAA}, 0, 0},
        {"u16le", s::GetU16LE, {0xAA, 0x34, 0x12}, 0, 0x1234},
        {"u16le max", s::GetU16LE, {0xAA, 0xFF, 0xFF}, 0, 65535},
        {"u16le one short", s::GetU16LE, {0xAA, 0x34}, 0, 0},
        {"u24le", s::GetU24LE, {0xAA, 0x00, 0x56, 0x34, 0x12}, 1, 0x123456},
        {"u32le", s::GetU32LE, {0xAA, 0x78, 0x56, 0x34, 0x12}, 0, 0x12345678},
        {"u32le ack and three bytes", s::GetU32LE, {0xAA, 1, 2, 3}, 0, 0},
        {"u32le offset past the end", s::GetU32LE, {0xAA, 1, 2, 3, 4}, 250, 0},
        {"u16le at", s::GetU16LEAt, {0x34, 0x12}, 1, 0x1234},
        {"u16le at position 0", s::GetU16LEAt, {0x34, 0x12}, 0, 0},
        {"u32le at", s::GetU32LEAt, {0, 0x78, 0x56, 0x34, 0x12}, 2, 0x12345678},
        {"u16be", s::GetU16BE, {0x12, 0x34}, 1, 0x1234},
        {"u16be max", s::GetU16BE, {0xFF, 0xFF}, 1, 65535},
        {"u16be short", s::GetU16BE, {0x12}, 1, 0},
        {"u32be", s::GetU32BE, {0x12, 0x34, 0x56, 0x78}, 1, 0x12345678},
        {"digits3", s::GetDigits3, {0xAA, 5, 0, 2}, 0, 205},
        {"digits6", s::GetDigits6, {0xAA, 6, 5, 4, 3, 2, 1}, 0, 123456},
        {"digits6 max", s::GetDigits6, {0xAA, 9, 9, 9, 9, 9, 9}, 0, 999999},
        {"digits6 short", s::GetDigits6, {0xAA, 9, 9, 9, 9, 9}, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.read(c.bytes, c.at), c.expected) << c.name;
}

TEST(WireNumbers, Writers)
{
    EXPECT_EQ(s::U16LEBytes(0x1234), (std::array<std::uint8_t, 2>{0x34, 0x12}));
    EXPECT_EQ(s::U32LEBytes(0x12345678), (std::array<std::uint8_t, 4>{0x78, 0x56, 0x34, 0x12}));
    EXPECT_EQ(s::U16BEBytes(65535), (std::array<std::uint8_t, 2>{0xFF, 0xFF}));
    EXPECT_EQ(s::U32BEBytes(0x12345678), (std::array<std::uint8_t, 4>{0x12, 0x34, 0x56, 0x78}));
    // Tens come first here, the reverse of the Digits3 and Digits6 order.
    EXPECT_EQ(s::TwoDigitBytes(7), (std::array<std::uint8_t, 2>{0, 7}));
    EXPECT_EQ(s::TwoDigitBytes(99), (std::array<std::uint8_t, 2>{9, 9}));
    // Too large a value is held at the maximum: 100 gives 9, 9 and does not wrap to 0, 0.
    EXPECT_EQ(s::TwoDigitBytes(100), (std::array<std::uint8_t, 2>{9, 9}));
    EXPECT_EQ(s::Digits3Bytes(1234), (std::array<std::uint8_t, 3>{9, 9, 9}));
    EXPECT_EQ(s::Digits3Bytes(45), (std::array<std::uint8_t, 3>{5, 4, 0}));
    EXPECT_EQ(s::Digits3Bytes(205), (std::array<std::uint8_t, 3>{5, 0, 2}));
    // Negative values are held at zero.
    EXPECT_EQ(s::Digits3Bytes(-5), (std::array<std::uint8_t, 3>{0, 0, 0}));
    EXPECT_EQ(s::Digits6Bytes(0), (std::array<std::uint8_t, 6>{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(s::Digits6Bytes(123456), (std::array<std::uint8_t, 6>{6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(s::Digits6Bytes(999999), (std::array<std::uint8_t, 6>{9, 9, 9, 9, 9, 9}));
}

TEST(WireNumbers, DigitsRoundTrip)
{
    for (std::int64_t v : {0, 1, 10, 99999, 999999}) {
        // GetDigits6 skips one byte at offset 0, so the reply needs a leading byte before the
        // digits.
        Bytes reply{0xAA};
        s::appendBytes(reply, s::Digits6Bytes(v));
        EXPECT_EQ(s::GetDigits6(reply, 0), v);
    }
}

TEST(WireNumbers, PutWritesOnlyWhatFits)
{
    Bytes buffer(6, 0xEE);
    // Put offsets count from the buffer's own start: offset 2 fills indexes 2 to 5.
    s::PutU32LE(buffer, 2, 0x04030201);
    EXPECT_EQ(buffer, (Bytes{0xEE, 0xEE, 1, 2, 3, 4}));
    s::PutU32LE(buffer, 3, 0xFFFFFFFF); // would pass the end
    s::PutU16LE(buffer, 5, 0xFFFF);
    s::PutByte(buffer, 6, 0xFF);
    EXPECT_EQ(buffer, (Bytes{0xEE, 0xEE, 1, 2, 3, 4}));
    // An exact fit is accepted: the low byte 5 goes to index 4 and 6 to index 5, the last one.
    s::PutU16LE(buffer, 4, 0x0605);
    s::PutByte(buffer, 0, 0);
    EXPECT_EQ(buffer, (Bytes{0, 0xEE, 1, 2, 5, 6}));
}

TEST(WireNumbers, BitSet)
{
    // 0xA5 is 1010 0101, so bits 0, 2, 5 and 7 are set.
    EXPECT_TRUE(s::BitSet(0xA5, 0));
    EXPECT_FALSE(s::BitSet(0xA5, 1));
    EXPECT_TRUE(s::BitSet(0xA5, 7));
    EXPECT_FALSE(s::BitSet(0xFF, 8));
}

} // namespace
