#pragma once

#include "platform/date_time.h"
#include "scale/wire/wire_bytes.h"
#include "scale/wire/wire_fields.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace vendrok::scale {

struct AdLinesRecord;
struct FactorySettingsRecord;
struct SalesTotalsRecord;
struct UserSettingsRecord;

// The settings blocks of the LP 1.6(II) scales and the CL5000J-family shop
// name. The decoders take a reply as the link returns it (the acknowledgement
// first, then the data; offsets count from the byte after it) and fill only
// the values of the record; a value whose bytes are missing reads 0.

inline constexpr std::size_t kFactorySettingsBytes = 13;
inline constexpr std::size_t kUserSettingsBytes = 9;
inline constexpr std::size_t kAdLineBytes = 28; // one advertising line in an LP frame
inline constexpr std::size_t kAdLinesBytes = 2 * kAdLineBytes;
inline constexpr std::size_t kSalesTotalsBytes = 40;
inline constexpr std::size_t kHotKeyBytes = 4;

void decodeFactorySettings(ByteView reply, FactorySettingsRecord& record);
void decodeUserSettings(ByteView reply, UserSettingsRecord& record);
void decodeSalesTotals(ByteView reply, SalesTotalsRecord& record);
// Each line ends before its first zero byte and is read from the OEM page.
void decodeAdLines(ByteView reply, AdLinesRecord& record);

// The 9 bytes the write sends: the department held to 0..999 as three digit
// bytes, units first; the formats and the print shift; the flag byte; the
// automatic-print weight in 16 bits, low byte first.
std::array<std::uint8_t, kUserSettingsBytes> encodeUserSettings(const UserSettingsRecord& record);

// The two LP advertising lines in the OEM page, each padded with blanks to 28
// bytes and cut there: the scale reads 28 and would take the rest for the
// next field.
EncodedFields encodeAdLines(const AdLinesRecord& record);

// The CL5000J-family shop name: 01 00 00 00, then a 46-byte and an 80-byte
// field, each holding the first 26 characters of its line (Windows-1251) and
// zeros after them.
inline constexpr std::size_t kShopNameChars = 26;
inline constexpr std::size_t kShopNameBytes = 130;
EncodedFields encodeShopName(const AdLinesRecord& record);

// The date as day, month and year mod 100, and the time as hour, minute and
// second, each as a tens and a units digit byte.
std::array<std::uint8_t, 6> dateDigitBytes(platform::DateTime value);
std::array<std::uint8_t, 6> timeDigitBytes(platform::DateTime value);

} // namespace vendrok::scale
