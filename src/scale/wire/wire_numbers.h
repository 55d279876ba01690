#pragma once

#include "scale/wire/wire_bytes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace vendrok::scale {

// Numbers in the byte orders of the scale protocols. Three ways of counting
// places are in use, each named in the argument:
//  - a DATA OFFSET d skips the first reply byte (the LP 1.6(II) acknowledgement
//    0xAA): data byte d is reply byte d + 1;
//  - a POSITION p counts from 1 over the whole buffer: byte p is buffer[p - 1];
//  - an OFFSET o counts from 0 (the writers).
// A reader whose bytes are not all present gives 0; a writer whose bytes do not
// fit changes nothing. Nothing here reads or writes outside the span given.

std::uint32_t GetByte(ByteView reply, std::size_t dataOffset);
std::uint32_t GetU16LE(ByteView reply, std::size_t dataOffset);
std::uint32_t GetU24LE(ByteView reply, std::size_t dataOffset);
std::uint32_t GetU32LE(ByteView reply, std::size_t dataOffset);
std::uint32_t GetU16LEAt(ByteView buffer, std::size_t position);
std::uint32_t GetU32LEAt(ByteView buffer, std::size_t position);
std::uint32_t GetU16BE(ByteView buffer, std::size_t position);
std::uint32_t GetU32BE(ByteView buffer, std::size_t position);

// Three or six bytes holding one decimal digit each, units first.
std::uint32_t GetDigits3(ByteView reply, std::size_t dataOffset);
std::uint32_t GetDigits6(ByteView reply, std::size_t dataOffset);

// The first up to four bytes of a field value, little-endian (missing bytes
// count as 0).
std::uint32_t LittleEndianValue(ByteView value);

// Bit n of a byte, 0 being the least significant.
constexpr bool BitSet(std::uint8_t byte, unsigned n)
{
    return n < 8 && ((byte >> n) & 1u) != 0;
}

std::array<std::uint8_t, 2> U16LEBytes(std::uint32_t v);
std::array<std::uint8_t, 4> U32LEBytes(std::uint32_t v);
std::array<std::uint8_t, 2> U16BEBytes(std::uint32_t v);
std::array<std::uint8_t, 4> U32BEBytes(std::uint32_t v);

// Tens digit, then units digit; values above 99 are sent as 99, below 0 as 0.
std::array<std::uint8_t, 2> TwoDigitBytes(int v);
// Units, tens, hundreds; v is clamped to 0..999.
std::array<std::uint8_t, 3> Digits3Bytes(int v);
// Units up to hundred-thousands. The field holds 0..999999 and callers refuse
// anything else first (field_range.h); here it is clamped so that no call can
// produce other bytes than a valid field.
std::array<std::uint8_t, 6> Digits6Bytes(std::int64_t v);

void PutByte(std::span<std::uint8_t> buffer, std::size_t offset, std::uint8_t v);
void PutU16LE(std::span<std::uint8_t> buffer, std::size_t offset, std::uint32_t v);
void PutU32LE(std::span<std::uint8_t> buffer, std::size_t offset, std::uint32_t v);

} // namespace vendrok::scale
