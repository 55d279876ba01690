/*
 * Pins the exact text of single goods and message lines, so a change in field order, blanks or
 * zeros shows up against a literal. Each case builds a record in memory, passes it with a style to
 * the line function and compares the whole string; no file or log takes part. The style decides
 * the separator, the name marker and the server columns.
 */
#include "exchange/data_writers/data_line_format.h"
#include "platform/date_time.h"
#include "scale/records/goods_record.h"
#include "scale/records/message_record.h"
#include "text_file_support.h"

#include <gtest/gtest.h>

namespace {

using namespace vendrok;
using exchange::DataLineStyle;
using test::goods;
using test::message;

// Field separator, marker between the two name lines, and whether the scale server's columns
// follow.
const DataLineStyle kSemicolon{";", "|", false};
const DataLineStyle kComma{",", "|", false};
const DataLineStyle kSemicolonServer{";", "|", true};

// SS_Delete is not set here and comes out as 0 between SS_Updated and the date; the blanks around
// AB show that the label is trimmed.
scale::GoodsRecord fullRecord()
{
    scale::GoodsRecord r = goods(12, "Сыр российский", "1 кг");
    r.Code = 4600001;
    r.Align = 1;
    r.Image = 2;
    r.LabelImage = " AB ";
    r.Price = 12345;
    r.LifeDate = platform::encodeDate(2024, 2, 1);
    r.LifeDays = 30;
    r.Tare = 1500;
    r.GroupCode = 3;
    r.MessageStr = 7;
    r.TypeGoods = 2;
    r.RO_DateErase = platform::encodeDateTime({2024, 3, 1, 9, 30, 5, 0});
    r.RO_TtlSumma = 100;
    r.RO_TtlWeight = -2;
    r.RO_TtlCount = 3;
    r.SS_Updated = 1;
    r.SS_DateUpdate = platform::encodeDate(2024, 3, 5);
    return r;
}

TEST(GoodsLine, ExactFieldsForEachStyle)
{
    struct Case {
        scale::GoodsRecord record;
        DataLineStyle style;
        const char* line;
    };
    auto aligned2 = goods(8, "ABC ", "DEF");
    aligned2.Align = 2;
    // PLU, Code, SS_Updated and SS_Delete are written even when 0; other zero numbers and unset
    // dates leave an empty field. Align 2 joins the name lines without a marker.
    const Case cases[] = {
        {goods(7, "Хлеб"), kSemicolon, "1;7;0;;Хлеб | ;;;;;;;;;;;;;;"},
        {goods(7, "Хлеб"), kComma, "1,7,0,,Хлеб | ,,,,,,,,,,,,,,"},
        {goods(7, "Хлеб"), kSemicolonServer, "1;7;0;;Хлеб | ;;;;;;;;;;;;;;0;0;;"},
        {goods(0, ""), kSemicolon, "1;0;0;; | ;;;;;;;;;;;;;;"},
        {aligned2, kSemicolon, "1;8;0;2;ABC DEF;;;;;;;;;;;;;;"},
        {fullRecord(), kSemicolon,
         "1;12;4600001;1;Сыр российский | 1 кг;2;AB;12345;01.02.2024;30;1500;3;7;2;01.03.2024 "
         "9:30:05;100;-2;3;"},
        {fullRecord(), kSemicolonServer,
         "1;12;4600001;1;Сыр российский | 1 кг;2;AB;12345;01.02.2024;30;1500;3;7;2;01.03.2024 "
         "9:30:05;100;-2;3;"
         "1;0;05.03.2024;"},
        {fullRecord(), DataLineStyle{"\t", "#", true},
         "1\t12\t4600001\t1\tСыр российский # 1 кг\t2\tAB\t12345\t01.02.2024\t30\t1500\t3\t7\t2\t"
         "01.03.2024 9:30:05\t100\t-2\t3\t1\t0\t05.03.2024\t"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(exchange::goodsLine(c.record, c.style), c.line);
}

TEST(GoodsLine, NameFieldLosesMarkersSeparatorsAndControlCharacters)
{
    struct Case {
        const char* line1;
        const char* line2;
        std::int32_t align;
        DataLineStyle style;
        const char* field;
    };
    // Under Align 0 and 1 the marker and the outer blanks go; under Align 2 both stay. Only the
    // style's own separator is replaced, so "c;d" survives a comma style. CR and LF become one
    // blank each.
    const Case cases[] = {
        {"Сыр| твёрдый", "", 0, kSemicolon, "Сыртвёрдый | "},
        {"Сыр |твёрдый;", " 1\tкг ", 1, kSemicolon, "Сыр твёрдый | 1 кг"},
        {"a,b", "c;d", 0, kComma, "a b | c;d"},
        {"\xc2\xa0x\x01", "y\r\nz", 0, kSemicolon, "x | y  z"},
        {" A;B ", " C|D", 2, kSemicolon, " A B  C|D"},
    };
    for (const auto& c : cases) {
        auto r = goods(1, c.line1, c.line2);
        r.Align = c.align;
        EXPECT_EQ(exchange::goodsNameField(r, c.style), c.field) << c.line1;
    }
}

TEST(MessageLine, AllNineteenLinesAsStored)
{
    EXPECT_EQ(exchange::messageLine(message(3, {"Акция"}), kSemicolon), "2;3;Акция;;;;;;;;;;;;;;;;;;;");
    EXPECT_EQ(exchange::messageLine(message(0, {"a"}), kComma), "2,0,a,,,,,,,,,,,,,,,,,,,");
    auto m = message(4, {" с пробелом ", "", "a;b\tc"});
    m.S[18] = "последняя";
    m.SS_Delete = 1;
    // S[18] is the last of the 19 texts and lands right before the server columns. Outer blanks
    // stay in a message text.
    EXPECT_EQ(exchange::messageLine(m, kSemicolonServer),
              "2;4; с пробелом ;;a b c;;;;;;;;;;;;;;;;последняя;0;1;;");
}

} // namespace
