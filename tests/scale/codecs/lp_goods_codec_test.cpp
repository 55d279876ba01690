/*
 * Pins the LP goods codecs to exact bytes. Each model has a sample record and a hand-laid byte
 * constant; the encoder must produce the constant, and the decoder must turn it, wrapped as a
 * reply, back into the fields. Further tests cover short replies, characters without a code, logos
 * and the shelf-life cap. The last two call the name-line helpers directly, which work out the
 * alignment and clean the text.
 */
#include "scale/codecs/field_range.h"
#include "scale/codecs/lp15_goods_codec.h"
#include "scale/codecs/lp16_goods_codec.h"
#include "scale/codecs/lp_name_lines.h"

#include "codec_test_bytes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace s = vendrok::scale;
namespace p = vendrok::platform;
using s::Bytes;

Bytes blanks(std::size_t n)
{
    return Bytes(n, 0x20);
}
Bytes zeros(std::size_t n)
{
    return Bytes(n, 0);
}
// Joins byte groups in order, so the constants below can be written one field per group.
const auto cat = vendrok::test::joinBytes;

// "Сыр" and "Российский" in OEM 866.
const Bytes kCheeseOem{0x91, 0xEB, 0xE0};
const Bytes kRussianOem{0x90, 0xAE, 0xE1, 0xE1, 0xA8, 0xA9, 0xE1, 0xAA, 0xA8, 0xA9};

// Each number differs from the others, so two swapped fields show up in the frame. Code has four
// different bytes for the same reason: it reveals the byte order.
s::GoodsRecord lp15Record()
{
    s::GoodsRecord r;
    r.PLU = 7;
    r.Code = 0x01020304;
    r.NameLine1 = "Сыр";
    r.NameLine2 = "Российский";
    r.Price = 12345;
    r.LifeDays = 10;
    r.Tare = 250;
    r.GroupCode = 3;
    r.MessageStr = 2;
    return r;
}

// Layout of the 72 bytes, numbers high byte first: Code in 4, two name lines of 28 filled with
// blanks, Price in 4 (12345 is 0x3039), then LifeDays, Tare, GroupCode and MessageStr in 2 each.
// The PLU is not part of the frame.
const Bytes kLp15Frame = cat({{0x01, 0x02, 0x03, 0x04},
                              kCheeseOem,
                              blanks(25),
                              kRussianOem,
                              blanks(18),
                              {0x00, 0x00, 0x30, 0x39, 0x00, 0x0A, 0x00, 0xFA, 0x00, 0x03, 0x00, 0x02}});

TEST(Lp15Goods, FrameBytes)
{
    const auto encoded = s::encodeLp15Goods(lp15Record());
    ASSERT_TRUE(encoded.ok()) << encoded.error;
    EXPECT_EQ(encoded.bytes, kLp15Frame);
    EXPECT_EQ(encoded.bytes.size(), s::kLp15GoodsFrameBytes);
    EXPECT_EQ(encoded.replaced, 0u);
}

TEST(Lp15Goods, ReplyDecodes)
{
    // The reply puts the PLU in two bytes before the frame and one more byte after it, 75 in all.
    const Bytes reply = cat({{0x00, 0x07}, kLp15Frame, {0x00}});
    const auto decoded = s::decodeLp15Goods(reply, {});
    ASSERT_TRUE(decoded.ok()) << decoded.error;
    const auto& r = decoded.record;
    EXPECT_EQ(r.PLU, 7);
    EXPECT_EQ(r.Code, 0x01020304);
    // The padding is kept: 3 letters and 25 blanks fill the 28 places, and Name is simply both
    // full lines, 56 characters.
    EXPECT_EQ(r.NameLine1.str(), "Сыр" + std::string(25, ' '));
    EXPECT_EQ(r.NameLine2.str(), "Российский" + std::string(18, ' '));
    EXPECT_EQ(r.Name.str(), "Сыр" + std::string(25, ' ') + "Российский" + std::string(18, ' '));
    // The frame has no alignment byte; 1 is the left-aligned mode, which fits lines with their
    // blanks at the end.
    EXPECT_EQ(r.Align, 1);
    EXPECT_EQ(r.Price, 12345);
    EXPECT_EQ(r.LifeDays, 10);
    EXPECT_EQ(r.LifeDate, 0);
    EXPECT_EQ(r.Tare, 250);
    EXPECT_EQ(r.GroupCode, 3);
    EXPECT_EQ(r.MessageStr, 2);
    EXPECT_EQ(s::encodeLp15GoodsReply(lp15Record()), reply);
}

TEST(Lp15Goods, ShortReplyFails)
{
    // Without the closing byte the reply is 2 + 72 = 74 long, and one missing byte is enough to
    // refuse it. An empty reply is refused as well.
    const Bytes reply = cat({{0x00, 0x07}, kLp15Frame});
    const auto decoded = s::decodeLp15Goods(reply, {});
    EXPECT_FALSE(decoded.ok());
    EXPECT_EQ(decoded.error, "Ошибка! Ответ весов неполный: 74 байт из 75.");
    EXPECT_FALSE(s::decodeLp15Goods({}, {}).ok());
}

TEST(Lp15Goods, TextsWithoutCode)
{
    auto r = lp15Record();
    r.NameLine1 = "Цена €";             // the euro sign has no OEM 866 code
    r.NameLine2 = std::string(30, 'x'); // cut to 28
    const auto encoded = s::encodeLp15Goods(r);
    ASSERT_TRUE(encoded.ok());
    // Neither change makes encoding fail. The count covers characters turned into '?', so the euro
    // sign counts and the two cut letters do not.
    EXPECT_EQ(encoded.replaced, 1u);
    EXPECT_EQ(Bytes(encoded.bytes.begin() + 4, encoded.bytes.begin() + 10),
              (Bytes{0x96, 0xA5, 0xAD, 0xA0, 0x20, '?'}));
    EXPECT_EQ(Bytes(encoded.bytes.begin() + 32, encoded.bytes.begin() + 60), Bytes(28, 'x'));
}

// "Чай" and "зелёный" in OEM 866.
const Bytes kTeaOem{0x97, 0xA0, 0xA9};
const Bytes kGreenOem{0xA7, 0xA5, 0xAB, 0xF1, 0xAD, 0xEB, 0xA9};

// Align 0 means centred. The blanks around the name are there to be dropped by the encoder, which
// sends the bare word and fills the line with zeros.
s::GoodsRecord lp16Record()
{
    s::GoodsRecord r;
    r.PLU = 100;
    r.Code = 123456;
    r.Align = 0;
    r.NameLine1 = "  Чай ";
    r.Price = 9999;
    r.LifeDays = 125;
    r.Tare = 65535;
    r.GroupCode = 999999;
    r.MessageStr = 65535;
    return r;
}

// Layout of the 83 bytes, binary numbers low byte first: PLU in 4, Code as six digits with the
// units first (123456 gives 6 5 4 3 2 1), two name lines of 28, Price in 4 (9999 is 0x270F), shelf
// life in 3, Tare in 2, GroupCode as six digits, MessageStr in 2. The 125 days are packed decimal
// after a zero byte: 0x01, 0x25.
const Bytes kLp16Record = cat({{0x64, 0, 0, 0},
                               {6, 5, 4, 3, 2, 1},
                               kTeaOem,
                               zeros(25),
                               zeros(28),
                               {0x0F, 0x27, 0, 0},
                               {0x00, 0x01, 0x25},
                               {0xFF, 0xFF},
                               {9, 9, 9, 9, 9, 9},
                               {0xFF, 0xFF}});

TEST(Lp16Goods, RecordBytes)
{
    auto r = lp16Record();
    const auto encoded = s::encodeLp16Goods(r);
    ASSERT_TRUE(encoded.ok()) << encoded.error;
    EXPECT_EQ(encoded.bytes, kLp16Record);
    EXPECT_EQ(encoded.bytes.size(), s::kLp16GoodsRecordBytes);
}

TEST(Lp16Goods, ReplyDecodes)
{
    // After the marker and the record come second, minute, hour, day, month and year in packed
    // decimal, then sum and weight in 4 bytes each and the count in 3, low byte first: 1 + 83 + 6
    // + 4 + 4 + 3 = 101.
    const Bytes reply = cat({{0xAA},
                             kLp16Record,
                             {0x30, 0x15, 0x08, 0x01, 0x06, 0x24},
                             {0xE8, 0x03, 0, 0},
                             {0x05, 0, 0, 0},
                             {0x03, 0x02, 0x01}});
    ASSERT_EQ(reply.size(), 101u);
    const auto decoded = s::decodeLp16Goods(reply, {});
    ASSERT_TRUE(decoded.ok()) << decoded.error;
    const auto& r = decoded.record;
    EXPECT_EQ(r.PLU, 100);
    EXPECT_EQ(r.Code, 123456);
    // No byte of the record states the alignment: it is read from the padding, and lines filled
    // with zeros count as centred. In the texts those zeros become blanks.
    EXPECT_EQ(r.Align, 0);
    EXPECT_EQ(r.Name.str(), "Чай" + std::string(53, ' '));
    EXPECT_EQ(r.NameLine1.str(), "Чай" + std::string(25, ' '));
    EXPECT_EQ(r.NameLine2.str(), std::string(28, ' '));
    EXPECT_EQ(r.Price, 9999);
    EXPECT_EQ(r.LifeDays, 125);
    EXPECT_EQ(r.Tare, 65535);
    EXPECT_EQ(r.GroupCode, 999999);
    EXPECT_EQ(r.MessageStr, 65535);
    EXPECT_DOUBLE_EQ(r.RO_DateErase, p::encodeDateTime({2024, 6, 1, 8, 15, 30, 0}));
    EXPECT_EQ(r.RO_TtlSumma, 1000);
    EXPECT_EQ(r.RO_TtlWeight, 5);
    EXPECT_EQ(r.RO_TtlCount, 0x010203);

    // The RO_ fields are not part of a written record, so they are added here before the whole
    // reply is rebuilt and compared byte for byte.
    auto source = lp16Record();
    source.RO_DateErase = r.RO_DateErase;
    source.RO_TtlSumma = 1000;
    source.RO_TtlWeight = 5;
    source.RO_TtlCount = 0x010203;
    EXPECT_EQ(s::encodeLp16GoodsReply(source), reply);
}

TEST(Lp16Goods, ShortReplyFails)
{
    // 1 + 83 + 16 is 100, one byte short. A reply that is just 0xEE fails too, while
    // decodeLp16GoodsFrame takes one leading byte and the bare record, with no date or totals.
    Bytes reply = cat({{0xAA}, kLp16Record, zeros(16)});
    EXPECT_EQ(s::decodeLp16Goods(reply, {}).error, "Ошибка! Ответ весов неполный: 100 байт из 101.");
    EXPECT_FALSE(s::decodeLp16Goods(Bytes{0xEE}, {}).ok());
    EXPECT_TRUE(s::decodeLp16GoodsFrame(cat({{0x82}, kLp16Record}), {}).ok());
}

TEST(Lp16Goods, LogoBytesAndTheirWayBack)
{
    s::GoodsRecord r = lp16Record();
    r.Align = 1;
    r.NameLine1 = "Чай";
    r.NameLine2 = "зелёный";
    r.Image = 2;
    r.LabelImage = "AB";
    const auto encoded = s::encodeLp16Goods(r);
    ASSERT_TRUE(encoded.ok());
    // The lines start after 4 bytes of PLU and 6 of Code, at 10 and 38.
    const Bytes line1(encoded.bytes.begin() + 10, encoded.bytes.begin() + 38);
    const Bytes line2(encoded.bytes.begin() + 38, encoded.bytes.begin() + 66);
    EXPECT_EQ(line1, cat({kTeaOem, blanks(21), {0x00, 0x02, 'B', ' '}}));
    EXPECT_EQ(line2, cat({kGreenOem, blanks(17), {0x00, 0x02, 'A', ' '}}));

    const auto decoded = s::decodeLp16GoodsFrame(cat({{0x82}, encoded.bytes}), {});
    ASSERT_TRUE(decoded.ok());
    EXPECT_EQ(decoded.record.Image, 2);
    // The label comes back at its full four characters, and the name lines shrink to the 24 that
    // hold text, so no logo byte ends up in the name.
    EXPECT_EQ(decoded.record.LabelImage.str(), "AB  ");
    EXPECT_EQ(decoded.record.Align, 1);
    EXPECT_EQ(decoded.record.NameLine1.str(), "Чай" + std::string(21, ' '));
    EXPECT_EQ(decoded.record.NameLine2.str(), "зелёный" + std::string(17, ' '));
    EXPECT_EQ(decoded.record.Name.str(), "Чай" + std::string(21, ' ') + "зелёный" + std::string(17, ' '));
}

TEST(Lp16Goods, ShelfLifeCappedInTheRecord)
{
    auto r = lp16Record();
    r.LifeDays = 1500;
    const auto encoded = s::encodeLp16Goods(r);
    ASSERT_TRUE(encoded.ok());
    // Bytes 70 to 72 are the shelf life, after PLU, Code, both lines and Price. 1500 is held to
    // 999, written as 0x09, 0x99.
    EXPECT_EQ(Bytes(encoded.bytes.begin() + 70, encoded.bytes.begin() + 73), (Bytes{0x00, 9, 0x99}));
    // The encoder takes the record by reference and writes the capped value back, so a caller that
    // still needs the old number has to copy it first.
    EXPECT_EQ(r.LifeDays, 999);
}

TEST(Lp16Goods, RoundTrip)
{
    s::GoodsRecord r = lp16Record();
    r.Align = 1;
    r.NameLine1 = "Колбаса докторская";
    r.NameLine2 = "варёная в/с";
    r.LifeDays = 0;
    r.LifeDate = p::encodeDate(2031, 2, 28);
    // The encoder gets a copy because it may change its argument; r stays as the measure for the
    // checks below.
    auto written = r;
    const auto encoded = s::encodeLp16Goods(written);
    ASSERT_TRUE(encoded.ok());
    const auto decoded = s::decodeLp16GoodsFrame(cat({{0x82}, encoded.bytes}), {});
    ASSERT_TRUE(decoded.ok());
    const auto& back = decoded.record;
    EXPECT_EQ(back.PLU, r.PLU);
    EXPECT_EQ(back.Code, r.Code);
    EXPECT_EQ(back.NameLine1.str(), "Колбаса докторская" + std::string(10, ' '));
    EXPECT_EQ(back.NameLine2.str(), "варёная в/с" + std::string(17, ' '));
    EXPECT_EQ(back.Price, r.Price);
    EXPECT_EQ(back.LifeDate, r.LifeDate);
    EXPECT_EQ(back.LifeDays, 0);
    EXPECT_EQ(back.Tare, r.Tare);
    EXPECT_EQ(back.GroupCode, r.GroupCode);
    EXPECT_EQ(back.MessageStr, r.MessageStr);
}

TEST(LpNameLines, JoinMode)
{
    const auto text = [](std::string_view raw) { return s::asBytes(raw); };
    // The modes are 1 for left-aligned, 0 for centred and 2 for neither. Centred allows a
    // difference of one between the sides: 2 blanks before and 3 after still pass, 1 before and 5
    // after do not. A zero byte as padding gives 0 even without leading blanks.
    EXPECT_EQ(s::NameJoinMode(text("ab  "), text("cd  ")), 1);
    EXPECT_EQ(s::NameJoinMode(text("  ab   "), text("  cd   ")), 0);
    EXPECT_EQ(s::NameJoinMode(text(" ab     "), text("cd")), 2);
    EXPECT_EQ(s::NameJoinMode(text(std::string_view("ab\0", 3)), text("cd")), 0);
    EXPECT_EQ(s::NameJoinMode(text("    "), text("  ab  ")), 0); // an all-blank line counts length - 1
}

TEST(LpNameLines, SanitizedOnTheWayIn)
{
    // A tab, the field separator and a zero byte in the middle of line 1.
    Bytes lines = cat({{'a', '\t', 'b', ';', 'c', 0x00, 'd'}, blanks(21), {'x'}, blanks(27)});
    // The position given to RebuildNameFromLines counts from the byte after the marker, so 0 means
    // the lines start right behind 0xAA.
    Bytes reply = cat({{0xAA}, lines});
    s::GoodsRecord r;
    s::RebuildNameFromLines(reply, 0, {";", "|"}, r);
    // The zero byte ends NameLine1 here, while Name has a blank in its place and keeps the 'd'
    // behind it.
    EXPECT_EQ(r.NameLine1.str(), "a b c");
    EXPECT_EQ(r.Name.str(), "a b c d" + std::string(21, ' ') + "x" + std::string(27, ' '));
    // Too few bytes: nothing but empty fields.
    s::RebuildNameFromLines(Bytes(56, 'a'), 0, {}, r);
    // Two lines at position 0 need 1 + 56 = 57 bytes, and 56 were given. The fields are emptied
    // rather than left with the name of the call before.
    EXPECT_EQ(r.Name.str(), "");
}

} // namespace
