// The settings blocks taken apart and built, without a scale.

#include "platform/date_time.h"
#include "scale/codecs/settings_codec.h"
#include "scale/records/ad_lines_record.h"
#include "scale/records/factory_settings_record.h"
#include "scale/records/sales_totals_record.h"
#include "scale/records/user_settings_record.h"

#include <gtest/gtest.h>

namespace {

using namespace vendrok;
using scale::Bytes;

// The decoders take the reply with its 0xAA in front, so the tests write the block alone and add
// the marker here. The block comes by value and the caller's copy stays unmarked.
Bytes withAck(Bytes data)
{
    data.insert(data.begin(), 0xAA);
    return data;
}

TEST(UserSettingsCodec, DepartmentTravelsAsThreeDigitsHeldTo999)
{
    const auto departmentBytes = [](std::int32_t department) {
        scale::UserSettingsRecord r;
        r.Department = department;
        const auto bytes = scale::encodeUserSettings(r);
        return Bytes(bytes.begin(), bytes.begin() + 3);
    };
    // The digits go units first, so 205 is 5, 0, 2. Numbers outside 0 to 999 are held to the
    // nearer end instead of losing digits: 1234 gives 999 and -5 gives 0.
    EXPECT_EQ(departmentBytes(205), (Bytes{5, 0, 2}));
    EXPECT_EQ(departmentBytes(1234), (Bytes{9, 9, 9}));
    EXPECT_EQ(departmentBytes(-5), (Bytes{0, 0, 0}));
}

TEST(UserSettingsCodec, FlagByteBitsFollowTheOptionOrder)
{
    scale::UserSettingsRecord r;
    // 0xA5 has bits 0, 2, 5 and 7 set, which turn on the first, third, sixth and eighth option.
    // The last two bytes are one number, low byte first.
    scale::decodeUserSettings(withAck({5, 0, 2, 7, 3, 1, 0xA5, 0x34, 0x12}), r);
    EXPECT_EQ(r.Department, 205);
    EXPECT_EQ(r.LabelFormat, 7);
    EXPECT_EQ(r.BarcodeFormat, 3);
    EXPECT_EQ(r.PrintShift, 1);
    EXPECT_EQ(r.AutoPrintWeight, 0x1234);
    const std::array<int, 8> flags{r.PriceChange,   r.PriceChangeKeep, r.PrintPLU,     r.PrintGroupCode,
                                   r.PrintPackDate, r.PrintShelfLife,  r.PrintLabelNo, r.PrintPackTime};
    EXPECT_EQ(flags, (std::array<int, 8>{1, 0, 1, 0, 0, 1, 0, 1}));
    // Written back, the same nine bytes; any non-zero option is a set bit.
    r.PrintPLU = 7;
    const auto bytes = scale::encodeUserSettings(r);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.end()), (Bytes{5, 0, 2, 7, 3, 1, 0xA5, 0x34, 0x12}));
}

TEST(FactorySettingsCodec, DualRangeIsAFlagAndValuesAreLittleEndian)
{
    scale::FactorySettingsRecord r;
    // The two-byte numbers are 0x3A98 for 15000, 0x03E8 for 1000 and 0x176F for 5999.
    scale::decodeFactorySettings(withAck({0x98, 0x3A, 3, 2, 2, 7, 5, 2, 0xE8, 0x03, 1, 0x6F, 0x17}), r);
    EXPECT_EQ(r.MaxWeight, 15000);
    EXPECT_EQ(r.DualRange, 1);
    EXPECT_EQ(r.PriceWeight, 1000);
    EXPECT_EQ(r.TotalRounding, 1);
    EXPECT_EQ(r.MaxTare, 5999);
}

TEST(SalesTotalsCodec, CountersAndTheClearingDate)
{
    // The counters are 4 bytes long except SalesCount and AllCount with 3: the bytes 4, 0, 1 make
    // 0x010004. The date starts at byte 30 as second, minute, hour, day, month, year, and two
    // numbers of 2 bytes close the block.
    Bytes data{1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0,    0,    4,    0,    1,    5,    0,    0,    0,    6,
               0, 0, 0, 7, 0, 0, 8, 0, 0, 0, 0x30, 0x15, 0x08, 0x01, 0x06, 0x24, 0x10, 0x27, 0xE8, 0x03};
    scale::SalesTotalsRecord r;
    scale::decodeSalesTotals(withAck(data), r);
    EXPECT_EQ(r.RunCounter, 1);
    EXPECT_EQ(r.LabelCounter, 2);
    EXPECT_EQ(r.TotalSum, 3);
    EXPECT_EQ(r.SalesCount, 0x010004);
    EXPECT_EQ(r.TotalWeight, 5);
    EXPECT_EQ(r.AllSum, 6);
    EXPECT_EQ(r.AllCount, 7);
    EXPECT_EQ(r.AllWeight, 8);
    EXPECT_EQ(r.ClearDate, platform::encodeDateTime({2024, 6, 1, 8, 15, 30}));
    EXPECT_EQ(r.FreePLU, 10000);
    EXPECT_EQ(r.FreeMessages, 1000);
    // Bytes that are no BCD date leave no date.
    data[33] = 0x31;
    // Day and month now read 31 February: proper decimal digits, but no such day. r still holds
    // the date decoded before, so the zero has to be written over it.
    data[34] = 0x02;
    scale::decodeSalesTotals(withAck(data), r);
    EXPECT_EQ(r.ClearDate, 0);
}

TEST(AdLinesCodec, LinesEndAtTheirFirstZeroByte)
{
    Bytes data(56, ' ');
    for (std::size_t i = 0; i < 28; ++i)
        data[i] = static_cast<std::uint8_t>('a' + i % 26);
    data[28 + 9] = 0;
    scale::AdLinesRecord r;
    scale::decodeAdLines(withAck(data), r);
    EXPECT_EQ(r.Line1.str(), "abcdefghijklmnopqrstuvwxyzab");
    EXPECT_EQ(r.Line2.str(), std::string(9, ' '));
}

TEST(AdLinesCodec, LongLinesAreCutToTheFieldAndReported)
{
    scale::AdLinesRecord r;
    r.Line1 = std::string(30, 'x');
    r.Line2 = "Магазин ★";
    const auto fields = scale::encodeAdLines(r);
    ASSERT_EQ(fields.bytes.size(), 56u);
    EXPECT_EQ(std::string(fields.bytes.begin(), fields.bytes.begin() + 28), std::string(28, 'x'));
    EXPECT_EQ(fields.bytes[28 + 8], '?');
    EXPECT_EQ(fields.cuts, (std::vector<scale::FieldCut>{{1, 28}}));
    EXPECT_EQ(fields.replaced, 1u);
}

TEST(ShopNameCodec, TwentySixCharactersInZeroFilledFields)
{
    scale::AdLinesRecord r;
    r.Line1 = std::string(30, 'a');
    r.Line2 = "Сыры";
    const auto fields = scale::encodeShopName(r);
    ASSERT_EQ(fields.bytes.size(), scale::kShopNameBytes);
    Bytes expected{1, 0, 0, 0};
    expected.insert(expected.end(), 26, 'a');
    expected.insert(expected.end(), 20, 0);
    // "Сыры" in Windows-1251, not in the OEM 866 of the LP goods names.
    expected.insert(expected.end(), {0xD1, 0xFB, 0xF0, 0xFB});
    expected.insert(expected.end(), 76, 0);
    EXPECT_EQ(fields.bytes, expected);
    EXPECT_EQ(fields.cuts, (std::vector<scale::FieldCut>{{1, 26}}));
}

TEST(ClockCodec, DigitPairsOfDateAndTime)
{
    const auto at = [](int y, int mo, int d, int h, int mi, int s) {
        return platform::encodeDateTime({y, mo, d, h, mi, s});
    };
    // Day, month and the last two digits of the year, tens first; the century is dropped, so 1999
    // gives 9, 9.
    const auto date = scale::dateDigitBytes(at(1999, 12, 31, 0, 0, 0));
    EXPECT_EQ(Bytes(date.begin(), date.end()), (Bytes{3, 1, 1, 2, 9, 9}));
    // Hour, minute and second keep their leading zeros: 9:07:30 is 0 9, 0 7, 3 0.
    const auto time = scale::timeDigitBytes(at(2024, 3, 5, 9, 7, 30));
    EXPECT_EQ(Bytes(time.begin(), time.end()), (Bytes{0, 9, 0, 7, 3, 0}));
}

} // namespace
