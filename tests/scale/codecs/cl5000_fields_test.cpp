/*
 * Checks the text-framed items of the CL5000 protocol from the bottom up: hex numbers, item heads,
 * whole items written, items found in a reply, and the checksum. An item is a head, a hex length,
 * a colon and that many value bytes. Lookup walks a reply from item to item by these lengths, so
 * many cases plant a false item inside a value and expect it to be passed over. The lookup tables
 * share one helper, and binary replies are built as strings with an explicit size.
 */
#include "scale/codecs/cl5000_field_reader.h"
#include "scale/codecs/cl5000_field_table.h"
#include "scale/codecs/cl5000j_checksum.h"
#include "scale/wire/hex_text.h"

#include "codec_test_bytes.h"

#include <gtest/gtest.h>

#include <span>
#include <string>

namespace {

namespace s = vendrok::scale;
using s::Bytes;
namespace ClSlot = s::ClSlot;

// A view made from a plain literal ends at the first zero byte, so expected bytes with a zero
// inside must come in as a std::string with its length given.
Bytes bytes(std::string_view raw)
{
    return vendrok::test::rawBytes(raw);
}

TEST(HexText, Table)
{
    // HexText does not pad, and zero gives no digits at all. HexDigits pads to a least width but
    // never cuts, so 0x12345 keeps five digits when four are asked for.
    EXPECT_EQ(s::HexText(0), "");
    EXPECT_EQ(s::HexText(40), "28");
    EXPECT_EQ(s::HexText(0xABCDEF), "ABCDEF");
    EXPECT_EQ(s::HexDigits(1, 2), "01");
    EXPECT_EQ(s::HexDigits(100, 6), "000064");
    EXPECT_EQ(s::HexDigits(0x12345, 4), "12345");
    EXPECT_EQ(s::HexDigits(0, 4), "0000");

    // The result is a signed 32-bit number, hence -1 for eight F digits. One digit, nine digits
    // and an empty text all give 0, so a 0 does not prove that the text was a valid number.
    EXPECT_EQ(s::HexToInt("28"), 40);
    EXPECT_EQ(s::HexToInt("fF"), 255);
    EXPECT_EQ(s::HexToInt("1x"), 16); // any other character is the digit 0
    EXPECT_EQ(s::HexToInt("7FFFFFFF"), 2147483647);
    EXPECT_EQ(s::HexToInt("FFFFFFFF"), -1);
    EXPECT_EQ(s::HexToInt("5"), 0);
    EXPECT_EQ(s::HexToInt("123456789"), 0);
    EXPECT_EQ(s::HexToInt(""), 0);
}

TEST(Cl5000Fields, TableAndPrefixes)
{
    // The index is a slot, not the field number that goes on the wire.
    const auto& table = s::BuildClFieldTable();
    EXPECT_EQ(table[9].field, 0);
    EXPECT_EQ(table[10].length, 0);
    EXPECT_EQ(table[24].type, 'D');

    // The suffix is the type letter's ASCII code in hex: 'S' is 0x53.
    EXPECT_EQ(s::ClTypeSuffix('S'), ".53");
    EXPECT_EQ(s::ClTypeSuffix('L'), ".4C");
    EXPECT_EQ(s::ClTypeSuffix('M'), ".4D");
    // The head holds the field number as two hex digits: slot 4 is field 10, written 0A, and slot
    // 23 is field 25, written 19. Message text slots have the bare head "D=", and slot 0 has none.
    EXPECT_EQ(s::ClFieldPrefix(4), "F=0A.53,");
    EXPECT_EQ(s::ClFieldPrefix(2), "F=02.4C,");
    EXPECT_EQ(s::ClFieldPrefix(1), "F=01.57,");
    EXPECT_EQ(s::ClFieldPrefix(23), "F=19.57,");
    EXPECT_EQ(s::ClFieldPrefix(24), "D=");
    EXPECT_EQ(s::ClFieldPrefix(30), "D=");
    EXPECT_EQ(s::ClFieldPrefix(0), "");
}

TEST(Cl5000Fields, Items)
{
    // Numbers go out low byte first and in the slot's own length, so 0x0102 becomes 02 01. A slot
    // that cannot hold such a number gives an empty result. Lengths are written without padding,
    // and an empty name has no length digits at all, because HexText(0) is empty.
    EXPECT_EQ(s::ClNumItem(ClSlot::TypeGoods, 2), bytes(std::string("F=04.4D,1:\x02", 11)));
    EXPECT_EQ(s::ClNumItem(ClSlot::Department, 0x0102), bytes("F=01.57,2:\x02\x01"));
    EXPECT_EQ(s::ClNumItem(ClSlot::PLU, 0x04030201), bytes("F=02.4C,4:\x01\x02\x03\x04"));
    EXPECT_TRUE(s::ClNumItem(12, 5).empty()); // a slot of length 3
    EXPECT_TRUE(s::ClNumItem(ClSlot::MessageText, 5).empty());
    EXPECT_EQ(s::ClStrItem(ClSlot::NameLine1, {}), bytes("F=0A.53,:"));
    EXPECT_EQ(s::ClStrItem(ClSlot::NameLine1, bytes("Milk")), bytes("F=0A.53,4:Milk"));
    // Parentheses matter: braces would make two bytes, 40 and 'x'. Forty is 0x28, which shows that
    // the length is written in hex.
    const Bytes forty(40, 'x');
    EXPECT_EQ(s::ClStrItem(ClSlot::NameLine2, forty), bytes("F=1E.53,28:" + std::string(40, 'x')));
}

// One lookup and its expected result. The cases with a key pass slot 0, and those with a slot
// leave the key empty. The reply is a std::string so that it can hold zero bytes.
struct GetCase {
    const char* name;
    std::string reply;
    int slot;
    std::string key;
    int found;
    std::int32_t value;
    std::string text;
};

// Value and text are compared even when nothing is found, because a failed lookup may still report
// something: a message text cut short has Found 0 but keeps its stated length, 5, in Value.
void expectFields(std::span<const GetCase> cases)
{
    for (const auto& c : cases) {
        const auto f = s::ClGetField(s::asBytes(c.reply), c.slot, c.key);
        EXPECT_EQ(f.Found, c.found) << c.name;
        EXPECT_EQ(f.Value, c.value) << c.name;
        EXPECT_EQ(s::asChars(f.Text), c.text) << c.name;
    }
}

TEST(Cl5000Fields, GetField)
{
    using std::string;
    // The explicit sizes keep the zero bytes: the head "F=02.4C,04:" is 11 bytes and the value 4,
    // so 15 is a whole item and 14 lacks its last byte. For a message text Value is the length,
    // which has three hex digits. An empty name counts as found, an empty message text does not.
    const GetCase cases[] = {
        {"L item with a byte after", string("F=02.4C,04:\x64\x00\x00\x00,", 16), ClSlot::PLU, "", 1, 100, ""},
        {"L item ending the reply", string("F=02.4C,04:\x64\x00\x00\x00", 15), ClSlot::PLU, "", 1, 100, ""},
        {"L item one byte short", string("F=02.4C,04:\x64\x00\x00", 14), ClSlot::PLU, "", 0, 0, ""},
        {"L item of 2 bytes", string("F=02.4C,02:\x01\x02,", 14), ClSlot::PLU, "", 1, 0x0201, ""},
        {"S item with a byte after", "x F=0A.53,03:abc,", ClSlot::NameLine1, "", 1, 0, "abc"},
        {"S item ending the reply", "x F=0A.53,03:abc", ClSlot::NameLine1, "", 1, 0, "abc"},
        {"S item one byte short", "x F=0A.53,03:ab", ClSlot::NameLine1, "", 0, 0, ""},
        {"S item empty", "F=0A.53,00:", ClSlot::NameLine1, "", 1, 0, ""},
        {"S length digits missing", "F=0A.53,0", ClSlot::NameLine1, "", 0, 0, ""},
        {"W item ending the reply", string("F=09.57,02:\x05\x01", 13), ClSlot::GroupCode, "", 1, 0x105, ""},
        {"W item of one byte", string("F=09.57,01:\x05", 12), ClSlot::GroupCode, "", 1, 5, ""},
        {"M item", string("F=04.4D,01:\x03", 12), ClSlot::TypeGoods, "", 1, 3, ""},
        {"M item without value", string("F=04.4D,00:", 11), ClSlot::TypeGoods, "", 1, 0, ""},
        {"B items are not decoded", string("F=0F.42,01:\x03", 12), 13, "", 0, 0, ""},
        {"absent", "F=0A.53,03:abc", ClSlot::NameLine2, "", 0, 0, ""},
        {"prefix at the very end", "abcF=02.4C,", ClSlot::PLU, "", 0, 0, ""},
        {"text item", "X=00.D=005:ab\rcd", ClSlot::MessageText, "", 1, 5, "ab\rcd"},
        {"text item cut short", "X=00.D=005:ab\rc", ClSlot::MessageText, "", 0, 5, ""},
        {"text item empty", "X=00.D=000:", ClSlot::MessageText, "", 0, 0, ""},
        {"weight 6 digits", "W=00012A" + string(41, '.'), 0, "W", 1, 0x12A, "00012A"},
        {"weight 8 digits", "W=0000012A" + string(41, '.'), 0, "W", 1, 0x12A, "0000012A"},
        {"weight absent", string(49, '.'), 0, "W", 0, 0, ""},
        {"unknown key", "Q=12", 0, "Q", 0, 0, ""},
    };
    expectFields(cases);
}

// An item is found only where one stands: a value (a name, a message text)
// may hold any text, an item's head included, and is stepped over by its
// length; past an item that does not hold together nothing is found.
TEST(Cl5000Fields, ItemsAreFoundWhereTheyStandNotInsideValues)
{
    using std::string;
    // The bytes 39 30 00 00, low byte first, are 0x3039 = 12345. The planted prices hold the
    // characters "1234", which would read as 0x34333231, so a wrong match shows in the value.
    const string price = string("F=06.4C,04:\x39\x30\0\0.", 16); // 12345
    // In the first case the length 0F covers the 15 bytes of "F=06.4C,04:1234", so the walk goes
    // on behind them and reaches the real price. Where a length or colon is broken, the end of the
    // value is unknown, and the good price behind it must not be found either.
    const GetCase cases[] = {
        {"a name holding a price item", "X=00.N=0001.F=0A.53,0F:F=06.4C,04:1234." + price, ClSlot::Price, "",
         1, 12345, ""},
        {"a name holding only the price's head", "F=0A.53,08:F=06.4C,." + price, ClSlot::Price, "", 1, 12345,
         ""},
        {"a name holding a name item", "F=0A.53,0E:F=1E.53,03:abc.F=1E.53,02:de.", ClSlot::NameLine2, "", 1,
         0, "de"},
        {"the name holding it is still read whole", "F=0A.53,0E:F=1E.53,03:abc.F=1E.53,02:de.",
         ClSlot::NameLine1, "", 1, 0, "F=1E.53,03:abc"},
        {"a name holding a message text", "X=00.F=0A.53,0B:D=005:hello.", ClSlot::MessageText, "", 0, 0, ""},
        {"a message text holding a price item", "D=00F:F=06.4C,04:1234", ClSlot::Price, "", 0, 0, ""},
        {"a message text holding another text", "D=009:D=003:abc", ClSlot::MessageText, "", 1, 9,
         "D=003:abc"},
        {"a name holding a weight", "F=0A.53,08:W=00012A" + string(30, '.'), 0, "W", 0, 0, ""},
        {"a name whose length is no number", "F=0A.53,0x:F=06.4C,." + price, ClSlot::Price, "", 0, 0, ""},
        {"a name without its colon", "F=0A.53,08F=06.4C,." + price, ClSlot::Price, "", 0, 0, ""},
        {"a name longer than the reply", "F=0A.53,FF:F=06.4C,04:1234", ClSlot::Price, "", 0, 0, ""},
        {"a text longer than the reply", "D=0FF:F=06.4C,04:1234", ClSlot::Price, "", 0, 0, ""},
    };
    expectFields(cases);
}

// The walk lands exactly on the byte after each value: items may follow one
// another with nothing between them, a value may end in the first letter of a
// head, and a length's two (a text's three) digits both count. Each reply
// walks to its end and its price is the real one, 12345.
TEST(Cl5000Fields, TheWalkStepsOverEachValueExactly)
{
    using std::string;
    // The same price without the closing dot, 15 bytes, so that it can stand directly against its
    // neighbours.
    const string price = string("F=06.4C,04:\x39\x30\0\0", 15);
    // A length of 12 is 0x12 = 18 bytes. If only its last digit counted, the walk would skip "xy"
    // and land on the planted price. After "SyrF" a step one byte short would take "F=" for a
    // head.
    const GetCase cases[] = {
        {"items side by side", "F=0A.53,03:abc" + price, ClSlot::Price, "", 1, 12345, ""},
        {"an empty name side by side", "F=0A.53,00:" + price, ClSlot::Price, "", 1, 12345, ""},
        {"a name ending in F before an equals sign", "F=0A.53,04:SyrF=" + price, ClSlot::Price, "", 1, 12345,
         ""},
        {"a name ending in D before an equals sign", "F=0A.53,04:SyrD=" + price, ClSlot::Price, "", 1, 12345,
         ""},
        {"a name of 0x12 bytes holding a price", "F=0A.53,12:xyF=06.4C,04:1234z." + price, ClSlot::Price, "",
         1, 12345, ""},
        {"a name of 0x20 bytes beginning with a price",
         "F=1E.53,20:F=06.4C,04:1234" + string(17, '.') + price, ClSlot::Price, "", 1, 12345, ""},
        {"a text of 0x010 bytes beginning with a price", "D=010:F=06.4C,04:1234z" + price, ClSlot::Price, "",
         1, 12345, ""},
        {"the name after items side by side", "F=06.4C,00:F=0A.53,03:abc", ClSlot::NameLine1, "", 1, 0,
         "abc"},
    };
    expectFields(cases);
    // A right price does not show that the rest of the reply holds together, so the walk to the
    // end is checked as well.
    for (const auto& c : cases)
        EXPECT_TRUE(s::ClReplyWalks(s::asBytes(c.reply))) << c.name;
}

TEST(Cl5000Fields, WalkAndNoDataMark)
{
    using std::string;
    struct Case {
        const char* name;
        string reply;
        bool walks;
        bool noData;
    };
    // The mark N=0000 counts only where the walk reaches it as an item: the name of 0x0A = 10
    // bytes hides "x.N=0000.y". HexToInt would take "zz" as 0 and let the walk go on to the mark,
    // so the length's digits must be checked before they are converted. An empty reply walks but
    // does not say that there is no data.
    const Case cases[] = {
        {"the scale's empty number", "X=00.N=0000.", true, true},
        {"a number with goods", "X=00.N=0001.F=0A.53,03:abc.", true, false},
        {"a name holding the empty number's mark", "X=00.N=0001.F=0A.53,0A:x.N=0000.y.", true, false},
        {"the mark after a name", "F=0A.53,03:abc.N=0000.", true, true},
        {"nothing", "", true, false},
        {"a value one byte short", "F=0A.53,03:ab", false, false},
        {"a length without its second digit", "F=0A.53,3:abc", false, false},
        {"a text one byte short", "D=004:abc", false, false},
        {"a head cut short", "X=00.F=0A.5", false, false},
        {"the mark behind a value that does not hold", "F=0A.53,zz:.N=0000.", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(s::ClReplyWalks(s::asBytes(c.reply)), c.walks) << c.name;
        EXPECT_EQ(s::ClReplySaysNoData(s::asBytes(c.reply)), c.noData) << c.name;
    }
}

TEST(Cl5000jChecksum, AppendSum)
{
    // The status request: its body sums to 0xA0.
    const Bytes body{0, 0, 0, 0, 0x2C, 0, 0, 0x3A, 0x3A};
    // The sum goes behind the unchanged body as one byte: 0x2C + 0x3A + 0x3A = 0xA0. Only the low
    // byte is kept, so 0xFF + 0x02 = 0x101 gives 0x01, and an empty body sums to 0.
    EXPECT_EQ(s::AppendSum(body), (Bytes{0, 0, 0, 0, 0x2C, 0, 0, 0x3A, 0x3A, 0xA0}));
    EXPECT_EQ(s::AdditiveSum(Bytes{0xFF, 0x02}), 0x01);
    EXPECT_EQ(s::AppendSum({}), (Bytes{0x00}));
}

// The sum goes eight bytes at a time: every length around that step, and
// bytes whose lanes wrap, give the plain sum's low byte.
TEST(Cl5000jChecksum, AdditiveSumOfEveryLengthIsThePlainSumsLowByte)
{
    // The body grows by one byte after each check, so it holds exactly n bytes when length n is
    // tested, beginning with none.
    Bytes body;
    for (std::size_t n = 0; n <= 300; ++n) {
        unsigned plain = 0;
        for (std::uint8_t b : body)
            plain += b;
        // ASSERT ends the test at the first wrong length; the longer bodies contain the same bytes
        // and would only repeat the failure.
        ASSERT_EQ(s::AdditiveSum(body), static_cast<std::uint8_t>(plain)) << "length " << n;
        // Every third byte is 0xFF and the others vary, for example 0xA5 for n = 1 and 0xCA for n
        // = 2, so sums pass 0xFF early and carries are exercised.
        body.push_back(static_cast<std::uint8_t>(n % 3 == 0 ? 0xFF : 0x80 + n * 37));
    }
}

} // namespace
