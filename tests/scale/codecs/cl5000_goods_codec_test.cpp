/*
 * Pins down the bytes of a CL5000 goods write and of the read reply for the same kind of record.
 * Most tests start from one base record, encode it or build a reply by hand, and compare bytes or
 * decoded fields. The encoder takes the record by reference and leaves its corrections in it, so
 * later comparisons run against the corrected record. Both forms are chains of items with a head,
 * a length, a colon and a value; the write gives the length unpadded, the reply as two hex digits.
 */
#include "scale/codecs/cl5000_goods_codec.h"
#include "scale/codecs/field_range.h"

#include "codec_test_bytes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

namespace s = vendrok::scale;
namespace p = vendrok::platform;
using s::Bytes;

const auto raw = vendrok::test::rawBytes;
const auto cat = vendrok::test::joinBytes;

// The values are picked to make the encoder act: department 0 and type 0 both become 1, the blanks
// around the name go, and the label text is dropped because Image is 0.
s::GoodsRecord clRecord()
{
    s::GoodsRecord r;
    r.Department = 0;
    r.PLU = 100;
    r.Code = 5;
    r.TypeGoods = 0;
    r.NameLine1 = " Сыр ";
    r.Image = 0;
    r.LabelImage = "AB";
    r.GroupCode = 2;
    r.Price = 12345;
    r.Tare = 250;
    r.MessageStr = 7;
    r.LifeDays = 10;
    return r;
}

TEST(Cl5000Goods, WriteBody)
{
    auto r = clRecord();
    const auto encoded = s::encodeCl5000Goods(r);
    ASSERT_TRUE(encoded.ok()) << encoded.error;
    // Numbers go out low byte first, so 12345, or 0x3039, becomes 39 30 00 00, and 10 days are
    // sent as 11 (0x0B). An empty text still has its item, with nothing between comma and colon.
    // The whole body is compared, so the order of the items counts too.
    const Bytes expected = cat({raw("F=01.57,2:"), {0x01, 0x00},       raw("F=02.4C,4:"), {0x64, 0, 0, 0},
                                raw("F=0B.4C,4:"), {0x05, 0, 0, 0},    raw("F=04.4D,1:"), {0x01},
                                raw("F=0A.53,3:"), {0xD1, 0xFB, 0xF0}, // "Сыр" in Windows-1251
                                raw("F=1E.53,:"),  raw("F=1F.53,:"),   raw("F=09.57,2:"), {0x02, 0x00},
                                raw("F=06.4C,4:"), {0x39, 0x30, 0, 0}, raw("F=0D.4C,4:"), {0xFA, 0, 0, 0},
                                raw("F=19.57,2:"), {0x07, 0x00},       raw("F=10.4C,4:"), {0x0B, 0, 0, 0}});
    EXPECT_EQ(encoded.bytes, expected);
    // The corrections stay in the record that is stored as written.
    EXPECT_EQ(r.Department, 1);
    EXPECT_EQ(r.TypeGoods, 1);
    EXPECT_EQ(r.LabelImage.str(), "");
}

TEST(Cl5000Goods, ShelfLifeDateAndLogoText)
{
    auto r = clRecord();
    // The date shares the F=10 item with the number of days and is sent when that number is 0. It
    // travels as the number yymmdd: 241231 is 0x03AE4F.
    r.LifeDays = 0;
    r.LifeDate = p::encodeDate(2024, 12, 31);
    r.Image = 1;
    r.LabelImage = "РСТ";
    const auto encoded = s::encodeCl5000Goods(r);
    ASSERT_TRUE(encoded.ok());
    const Bytes tail = cat({raw("F=10.4C,4:"), {0x4F, 0xAE, 0x03, 0x00}}); // 241231
    // Comparing from the back shows that the shelf-life item closes the body. This form of
    // std::equal has no end for the second range, so the body must be at least as long as the
    // 14-byte tail.
    EXPECT_TRUE(std::equal(tail.rbegin(), tail.rend(), encoded.bytes.rbegin()));
    const Bytes label = cat({raw("F=1F.53,3:"), {0xD0, 0xD1, 0xD2}});
    EXPECT_NE(std::search(encoded.bytes.begin(), encoded.bytes.end(), label.begin(), label.end()),
              encoded.bytes.end());
}

TEST(Cl5000Goods, ReadReplyDecodes)
{
    const Bytes reply =
        cat({raw("R13:"),          raw("F=01.57,02:"), {0x03, 0x00},
             raw("F=02.4C,04:"),   {0x64, 0, 0, 0},    raw("F=0B.4C,04:"),
             {0x05, 0, 0, 0},      raw("F=04.4D,01:"), {0x02},
             raw("F=0A.53,03:"),   {0xD1, 0xFB, 0xF0}, raw("F=1E.53,00:"),
             raw("F=1F.53,02:AB"), raw("F=09.57,02:"), {0x02, 0x00},
             raw("F=06.4C,04:"),   {0x39, 0x30, 0, 0}, raw("F=0D.4C,04:"),
             {0xFA, 0, 0, 0},      raw("F=10.4C,04:"), {0x1F, 0, 0, 0}}); // 31 - 1 days, ending the reply
    s::GoodsRecord r;
    // Preset to a value the reply does not carry, so that the 0 checked below must come from the
    // parse.
    r.MessageStr = 9;
    ASSERT_TRUE(s::ParseClPLU(reply, r));
    EXPECT_EQ(r.Department, 3);
    EXPECT_EQ(r.PLU, 100);
    EXPECT_EQ(r.Code, 5);
    EXPECT_EQ(r.TypeGoods, 2);
    EXPECT_EQ(r.NameLine1.str(), "Сыр");
    EXPECT_EQ(r.NameLine2.str(), "");
    EXPECT_EQ(r.LabelImage.str(), "AB");
    // No item holds the logo kind; it is 1 when label text came back and 0 when that text is
    // empty.
    EXPECT_EQ(r.Image, 1);
    EXPECT_EQ(r.GroupCode, 2);
    EXPECT_EQ(r.Price, 12345);
    EXPECT_EQ(r.Tare, 250);
    EXPECT_EQ(r.MessageStr, 0); // not required
    EXPECT_EQ(r.LifeDays, 30);
    EXPECT_EQ(r.Name.str(), "");
}

// A read reply item as the scale writes it: the head, the value's length in
// two hex digits, ":", the value, and the dot after it.
Bytes replyItem(std::string_view head, const Bytes& value)
{
    // Two digits and the terminator. A value of 256 bytes would have its length clipped from 100
    // to 10, so values must stay within 255 bytes.
    char digits[3];
    std::snprintf(digits, sizeof digits, "%02X", static_cast<unsigned>(value.size()));
    return cat({raw(head), raw(digits), raw(":"), value, raw(".")});
}

// A name line may hold any item's head: the items are read where they stand,
// whichever line holds which head, and the line keeps its text.
TEST(Cl5000Goods, NamesHoldingItemHeadsReadBackWhole)
{
    struct Case {
        const char* held; // the text a name line holds
        bool secondLine;
    };
    // Most of these texts look like a whole item with a four-byte value, which a plain search for
    // the head could take for the real one. "F=06.4C," stops before its length, and the last three
    // rows copy other heads, one of them like the prefix that opens the reply.
    const Case cases[] = {
        {"F=01.57,04:1234", false}, {"F=02.4C,04:1234", false}, {"F=04.4D,04:1234", false},
        {"F=09.57,04:1234", false}, {"F=0B.4C,04:1234", false}, {"F=06.4C,04:1234", false},
        {"F=0D.4C,04:1234", false}, {"F=19.57,04:1234", false}, {"F=10.4C,04:1234", false},
        {"F=1E.53,04:1234", false}, {"F=1F.53,04:1234", false}, {"F=0A.53,04:1234", true},
        {"F=06.4C,", false},        {"F=06.4C,", true},         {"D=004:1234", false},
        {"W=00012A", true},         {"X=00.N=0000.", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.held);
        const Bytes held = raw(c.held);
        const Bytes other = raw("Cheese");
        // Both names stand ahead of the numeric items, so a numeric item's head inside a name
        // comes before the real one.
        const Bytes reply =
            cat({raw("X=00.N=0001."), replyItem("F=0A.53,", c.secondLine ? other : held),
                 replyItem("F=1E.53,", c.secondLine ? held : other), replyItem("F=1F.53,", {}),
                 replyItem("F=01.57,", {0x01, 0x00}), replyItem("F=02.4C,", {0x07, 0, 0, 0}),
                 replyItem("F=04.4D,", {0x02}), replyItem("F=09.57,", {0x02, 0x00}),
                 replyItem("F=0B.4C,", {0xF9, 0x11, 0, 0}), // 4601
                 replyItem("F=06.4C,", {0x1E, 0x23, 0, 0}), // 8990
                 replyItem("F=0D.4C,", {0x0C, 0, 0, 0}), replyItem("F=19.57,", {0x03, 0x00}),
                 replyItem("F=10.4C,", {0x06, 0, 0, 0})}); // 6 - 1 days
        s::GoodsRecord r;
        ASSERT_TRUE(s::ParseClPLU(reply, r));
        EXPECT_EQ(r.NameLine1.str(), c.secondLine ? "Cheese" : c.held);
        EXPECT_EQ(r.NameLine2.str(), c.secondLine ? c.held : "Cheese");
        EXPECT_EQ(r.LabelImage.str(), "");
        EXPECT_EQ(r.Image, 0);
        EXPECT_EQ(r.Department, 1);
        EXPECT_EQ(r.PLU, 7);
        EXPECT_EQ(r.TypeGoods, 2);
        EXPECT_EQ(r.GroupCode, 2);
        EXPECT_EQ(r.Code, 4601);
        EXPECT_EQ(r.Price, 8990);
        EXPECT_EQ(r.Tare, 12);
        EXPECT_EQ(r.MessageStr, 3);
        EXPECT_EQ(r.LifeDays, 5);
        EXPECT_EQ(r.LifeDate, 0);
    }
}

// A reply whose items do not hold together to its end is no answer, even
// with every item the read needs before the place it breaks.
TEST(Cl5000Goods, AReplyThatCannotBeWalkedIsRefused)
{
    auto r = clRecord();
    const Bytes whole = s::encodeCl5000GoodsReply(r);
    s::GoodsRecord back;
    ASSERT_TRUE(s::ParseClPLU(whole, back));
    // The tails break off in the head, in the length or before the colon, or claim more bytes than
    // follow: "05:abc" promises five and brings three.
    for (const char* tail : {"F=", "F=06.4C,0", "F=06.4C,04", "F=0A.53,05:abc", "D=01", "D=010:abc"}) {
        SCOPED_TRACE(tail);
        EXPECT_FALSE(s::ParseClPLU(cat({whole, raw(tail)}), back));
    }
    // Bytes between the items that carry no length are passed over.
    EXPECT_TRUE(s::ParseClPLU(cat({raw("R13:X=00.N=0001."), whole, raw(".")}), back));
}

TEST(Cl5000Goods, MissingItemFails)
{
    auto r = clRecord();
    Bytes reply = s::encodeCl5000GoodsReply(r);
    s::GoodsRecord back;
    ASSERT_TRUE(s::ParseClPLU(reply, back));
    reply.resize(reply.size() - 1); // the shelf-life item loses its last byte
    EXPECT_FALSE(s::ParseClPLU(reply, back));
    // An empty reply is a failure, whereas an empty write body decodes without error.
    EXPECT_FALSE(s::ParseClPLU({}, back));
}

TEST(Cl5000Goods, RoundTrips)
{
    // Days and date take turns because they share one item: 10 days go out as 11, the date as
    // 310228, and the reader must tell them apart by the value.
    for (bool asDate : {false, true}) {
        auto r = clRecord();
        r.Image = 2;
        r.NameLine1 = "Колбаса докторская";
        r.NameLine2 = "варёная";
        r.LabelImage = "ЕАС";
        if (asDate) {
            r.LifeDays = 0;
            r.LifeDate = p::encodeDate(2031, 2, 28);
        }
        const auto encoded = s::encodeCl5000Goods(r);
        ASSERT_TRUE(encoded.ok());

        const auto written = s::decodeCl5000GoodsWrite(encoded.bytes);
        ASSERT_TRUE(written.ok()) << written.error;
        s::GoodsRecord read;
        ASSERT_TRUE(s::ParseClPLU(s::encodeCl5000GoodsReply(written.record), read));
        // The cast gives both list elements one pointer type; written is const and read is not,
        // and the list's type could not be deduced from a mix.
        for (const s::GoodsRecord* back : {&written.record, static_cast<const s::GoodsRecord*>(&read)}) {
            EXPECT_EQ(back->Department, r.Department);
            EXPECT_EQ(back->PLU, r.PLU);
            EXPECT_EQ(back->Code, r.Code);
            EXPECT_EQ(back->TypeGoods, r.TypeGoods);
            EXPECT_EQ(back->NameLine1.str(), r.NameLine1.str());
            EXPECT_EQ(back->NameLine2.str(), r.NameLine2.str());
            EXPECT_EQ(back->LabelImage.str(), r.LabelImage.str());
            EXPECT_EQ(back->Image, 1);
            EXPECT_EQ(back->GroupCode, r.GroupCode);
            EXPECT_EQ(back->Price, r.Price);
            EXPECT_EQ(back->Tare, r.Tare);
            EXPECT_EQ(back->MessageStr, r.MessageStr);
            EXPECT_EQ(back->LifeDays, r.LifeDays);
            EXPECT_EQ(back->LifeDate, r.LifeDate);
        }
    }
}

TEST(Cl5000Goods, GarbledWriteBody)
{
    EXPECT_EQ(s::decodeCl5000GoodsWrite(raw("F=02.4C,4:\x01")).error, s::kGarbledReplyText);
    // The length is right here, but the item does not start with F=.
    EXPECT_EQ(s::decodeCl5000GoodsWrite(raw("X=02.4C,4:\x01\x02\x03\x04")).error, s::kGarbledReplyText);
    EXPECT_TRUE(s::decodeCl5000GoodsWrite({}).ok());
}

} // namespace
