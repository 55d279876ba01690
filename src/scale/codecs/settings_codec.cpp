/*
 * Translates settings, sales totals, advertising lines, the shop name and the clock between
 * records and wire bytes. The decoders read by data offset, which leaves out the first byte of the
 * reply, and return nothing, so a short reply is not reported from here. User settings go both
 * ways, and their decoder and encoder must keep the same offsets and the same flag table. Text
 * goes through a FieldWriter, in the OEM page for advertising lines and in Windows-1251 for the
 * shop name.
 */
#include "scale/codecs/settings_codec.h"

#include "scale/records/ad_lines_record.h"
#include "scale/records/factory_settings_record.h"
#include "scale/records/sales_totals_record.h"
#include "scale/records/user_settings_record.h"
#include "scale/wire/bcd_date_time.h"
#include "scale/wire/wire_numbers.h"
#include "scale/wire/wire_text.h"

#include <algorithm>

namespace vendrok::scale {

namespace {

std::int32_t s32(std::uint32_t v)
{
    return static_cast<std::int32_t>(v);
}

std::uint8_t byteAt(ByteView reply, std::size_t dataOffset)
{
    return static_cast<std::uint8_t>(GetByte(reply, dataOffset));
}

std::string adLine(ByteView reply, std::size_t dataOffset)
{
    // The + 1 steps over the first byte of the reply, which data offsets do not count.
    const ByteView field = boundedSlice(reply, dataOffset + 1, kAdLineBytes);
    return platform::decode(platform::CodePage::Oem866, asChars(TextBeforeMarker(field)));
}

// Each value takes two bytes, so three values fill the result exactly; N must not go above 3, or
// the writes would run past the end.
template <std::size_t N> std::array<std::uint8_t, 6> digitPairs(const std::array<int, N>& values)
{
    std::array<std::uint8_t, 6> out{};
    for (std::size_t i = 0; i < N; ++i) {
        const auto pair = TwoDigitBytes(values[i]);
        out[2 * i] = pair[0];
        out[2 * i + 1] = pair[1];
    }
    return out;
}

} // namespace

void decodeFactorySettings(ByteView reply, FactorySettingsRecord& r)
{
    r.MaxWeight = s32(GetU16LE(reply, 0));
    r.WeightPoint = byteAt(reply, 2);
    r.PricePoint = byteAt(reply, 3);
    r.TotalPoint = byteAt(reply, 4);
    // Any value other than zero is stored as 1.
    r.DualRange = byteAt(reply, 5) != 0 ? 1 : 0;
    r.UpperDivision = byteAt(reply, 6);
    r.LowerDivision = byteAt(reply, 7);
    r.PriceWeight = s32(GetU16LE(reply, 8));
    r.TotalRounding = byteAt(reply, 10);
    r.MaxTare = s32(GetU16LE(reply, 11));
}

void decodeUserSettings(ByteView reply, UserSettingsRecord& r)
{
    r.Department = s32(GetDigits3(reply, 0));
    r.LabelFormat = byteAt(reply, 3);
    r.BarcodeFormat = byteAt(reply, 4);
    r.PrintShift = byteAt(reply, 5);
    const std::uint8_t flags = byteAt(reply, 6);
    // The position in kUserSettingsFlags is the bit number on the wire, so reordering that table
    // changes the protocol for reading and writing alike.
    for (unsigned bit = 0; bit < kUserSettingsFlags.size(); ++bit)
        r.*kUserSettingsFlags[bit] = BitSet(flags, bit) ? 1 : 0;
    r.AutoPrintWeight = s32(GetU16LE(reply, 7));
}

std::array<std::uint8_t, kUserSettingsBytes> encodeUserSettings(const UserSettingsRecord& r)
{
    std::array<std::uint8_t, kUserSettingsBytes> out{};
    // Three digits hold 0 to 999, so the value is limited first: 1200 is sent as 999 and -5 as 0.
    const auto department = Digits3Bytes(std::clamp(r.Department, 0, 999));
    std::copy(department.begin(), department.end(), out.begin());
    out[3] = r.LabelFormat;
    out[4] = r.BarcodeFormat;
    out[5] = r.PrintShift;
    std::uint8_t flags = 0;
    // Starts from zero and sets a bit for each field that is not 0: with only the first and third
    // fields set, the byte is 1 + 4 = 5.
    for (unsigned bit = 0; bit < kUserSettingsFlags.size(); ++bit)
        if (r.*kUserSettingsFlags[bit] != 0)
            flags = static_cast<std::uint8_t>(flags | (1u << bit));
    out[6] = flags;
    // The low byte goes first: 300 is sent as 44 and then 1.
    const auto weight = U16LEBytes(static_cast<std::uint32_t>(r.AutoPrintWeight));
    out[7] = weight[0];
    out[8] = weight[1];
    return out;
}

void decodeSalesTotals(ByteView reply, SalesTotalsRecord& r)
{
    r.RunCounter = s32(GetU32LE(reply, 0));
    r.LabelCounter = s32(GetU32LE(reply, 4));
    r.TotalSum = s32(GetU32LE(reply, 8));
    // The two counts have three bytes, not four, so the next field starts at 12 + 3 = 15, and
    // likewise at 26 after AllCount.
    r.SalesCount = s32(GetU24LE(reply, 12));
    r.TotalWeight = s32(GetU32LE(reply, 15));
    r.AllSum = s32(GetU32LE(reply, 19));
    r.AllCount = s32(GetU24LE(reply, 23));
    r.AllWeight = s32(GetU32LE(reply, 26));
    // The date fills six bytes, 30 to 35, which puts FreePLU at 36.
    r.ClearDate = ParseBcdDateTime(reply, 30);
    r.FreePLU = s32(GetU16LE(reply, 36));
    r.FreeMessages = s32(GetU16LE(reply, 38));
}

void decodeAdLines(ByteView reply, AdLinesRecord& r)
{
    r.Line1 = adLine(reply, 0);
    // The second line follows the first with no gap, in the order encodeAdLines writes them.
    r.Line2 = adLine(reply, kAdLineBytes);
}

EncodedFields encodeAdLines(const AdLinesRecord& r)
{
    FieldWriter fields(platform::CodePage::Oem866);
    fields.put(r.Line1, kAdLineBytes, ' ', 1);
    fields.put(r.Line2, kAdLineBytes, ' ', 2);
    return fields.take();
}

EncodedFields encodeShopName(const AdLinesRecord& r)
{
    constexpr std::size_t kLine1Field = 46;
    constexpr std::size_t kLine2Field = 80;
    FieldWriter fields(platform::CodePage::Windows1251);
    fields.putRaw(std::array<std::uint8_t, 4>{1, 0, 0, 0});
    fields.put(r.Line1, kShopNameChars, kLine1Field, 0, 1);
    fields.put(r.Line2, kShopNameChars, kLine2Field, 0, 2);
    return fields.take();
}

std::array<std::uint8_t, 6> dateDigitBytes(platform::DateTime value)
{
    const auto t = platform::decodeDateTime(value);
    // The year is cut to its last two digits to fit its pair: 7 March 2025 gives the pairs for 7,
    // 3 and 25.
    return digitPairs(std::array<int, 3>{t.day, t.month, t.year % 100});
}

std::array<std::uint8_t, 6> timeDigitBytes(platform::DateTime value)
{
    const auto t = platform::decodeDateTime(value);
    return digitPairs(std::array<int, 3>{t.hour, t.minute, t.second});
}

} // namespace vendrok::scale
