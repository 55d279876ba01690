/*
 * Checks how goods and message records turn into table rows. Each table is declared from the same
 * column lists the application uses, then a record is appended, filled by GoodsToRow or
 * MessageToRow and posted, and the cells are read back from the current row. The texts of single
 * cells are also checked directly, without a table. The last test runs against a simulated scale
 * and counts frames and log lines to show when a message is really read.
 */
#include "app/goods_list/goods_row.h"

#include "../table_window/test_table.h"
#include "app/table_window/search_table.h"
#include "platform/date_time.h"
#include "platform/text_utils.h"
#include "scale/records/goods_record.h"
#include "scale/records/message_record.h"
#include "scale/session/scale_session.h"
#include "support/scale_harness.h"
#include "support/sim_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace vendrok::app {
namespace {

// A goods table declared as the builder declares it, with one record appended.
struct GoodsTable {
    // The folder and reference name are set first, then the columns are declared, and only then
    // does loading begin; rows are appended after that.
    explicit GoodsTable(const GoodsTableKind& kind) : kind(kind)
    {
        table.BaseFolder = h.dir.path();
        table.SetReferenceName("CAS_Goods");
        declareColumns(table, goodsColumns(kind));
        table.BeginLoad(1);
    }
    // Appends, fills and posts one record, then returns its ID field. The posted record stays
    // current, so a following text() reads the row just written, also after a second call.
    platform::Field& row(const scale::GoodsRecord& goods)
    {
        table.Tbl().append();
        // The session exists only for a kind with message texts; otherwise GoodsToRow gets a null
        // pointer. Being declared outside the if, it outlives the call that uses it.
        std::optional<scale::ScaleSession> messages;
        if (kind.withMessages)
            messages.emplace(h.ctx);
        GoodsToRow(h.ctx, kind, table.Tbl(), goods, messages ? &*messages : nullptr);
        table.Tbl().post();
        return table.Tbl().fieldByName("ID");
    }
    // Gives the cell as displayed, with the column's format applied, not the raw value: a price of
    // 123456789 comes out as 1 234 567.89, apart from leading blanks.
    std::string text(const char* field) { return table.Tbl().fieldByName(field).displayText(); }

    test::ScaleHarness h;
    GoodsTableKind kind;
    test::TestTable table;
};

// A record whose values each exercise a rule: blanks around the name lines, a price with three
// digit groups, and image 2, which must tick Logo2 but not Logo1.
scale::GoodsRecord milk()
{
    scale::GoodsRecord g;
    g.PLU = 41;
    g.Code = 2041;
    g.NameLine1 = " Молоко ";
    g.NameLine2 = "3.2% ";
    g.GroupCode = 7;
    g.Price = 123456789;
    g.Tare = 1500;
    g.MessageStr = 12;
    g.LifeDays = 30;
    g.Image = 2;
    g.LabelImage = "AB";
    g.TypeGoods = 2;
    return g;
}

TEST(GoodsToRow, FillsEveryColumnOfTheTable)
{
    GoodsTable t({scale::ScaleModel::CL5000, false, false});
    EXPECT_EQ(t.row(milk()).asString(), "41");
    EXPECT_EQ(t.text("STYLE"), "2");
    EXPECT_EQ(t.text("PLU"), "41");
    EXPECT_EQ(t.text("CODE"), "2041");
    // The group code fills two columns: PARENTID and the visible GrCODE.
    EXPECT_EQ(t.text("PARENTID"), "7");
    EXPECT_EQ(t.text("GrCODE"), "7");
    EXPECT_EQ(t.text("TYPEG"), "Штучный");
    EXPECT_EQ(t.text("DESCR"), "Молоко | 3.2%");
    EXPECT_EQ(t.text("MESSAGE"), "12");
    EXPECT_EQ(t.text("LIFE"), "дней 30");
    EXPECT_EQ(platform::trim(t.text("PRICE")), "1 234 567.89");
    EXPECT_EQ(platform::trim(t.text("TARE")), "1.500");
    EXPECT_FALSE(t.table.Tbl().fieldByName("Logo1").asBoolean());
    EXPECT_TRUE(t.table.Tbl().fieldByName("Logo2").asBoolean());
    EXPECT_EQ(t.text("LabelLogo"), "AB");
}

// The totals date is blank for goods whose totals were never reset.
TEST(GoodsToRow, SalesTotalsDateOnlyWhenTheTotalsWereReset)
{
    GoodsTable t({scale::ScaleModel::LP16, false, false});
    scale::GoodsRecord g = milk();
    t.row(g);
    EXPECT_EQ(t.text("TDATE"), "");
    g.PLU = 42;
    // Dates count in days, so adding 0.5 means noon, shown as 12:00.
    g.RO_DateErase = platform::encodeDate(2026, 12, 31) + 0.5;
    t.row(g);
    EXPECT_EQ(t.text("TDATE"), "31.12.26 12:00");
}

TEST(GoodsToRow, CellTexts)
{
    scale::GoodsRecord g = milk();
    // A second line of blanks alone counts as empty.
    g.NameLine2 = "   ";
    EXPECT_EQ(goodsNameText(g, "|"), "Молоко"); // no marker without a second line
    // With no days the shelf life falls back to the date, and with neither it is a dash. The date
    // is still unset at the first check.
    g.LifeDays = 0;
    EXPECT_EQ(shelfLifeText(g), " - ");
    g.LifeDate = platform::encodeDate(2026, 12, 31);
    EXPECT_EQ(shelfLifeText(g), "до 31.12.26");
    // Types 0 and 1 share one text, and a number outside 0 to 3 gives an empty text.
    const std::pair<int, const char*> types[] = {
        {0, "Весовой"}, {1, "Весовой"}, {2, "Штучный"}, {3, "Счетный"}, {4, ""}};
    for (const auto& [type, text] : types)
        EXPECT_EQ(goodsTypeText(type), text) << type;
}

// In scale-server mode the row marked for deletion is the marked row; the
// upload mark stays in its own column.
TEST(GoodsToRow, ServerModeMarksDeletionInStyleAndUploadInItsColumn)
{
    GoodsTable t({scale::ScaleModel::LP16, true, false});
    scale::GoodsRecord g = milk();
    g.SS_Updated = 1;
    g.SS_Delete = 0;
    // The time is a fraction of the day's 1440 minutes: 14 * 60 + 7 = 847 minutes, shown as 14:07.
    g.SS_DateUpdate = platform::encodeDate(2026, 3, 5) + (14 * 60 + 7) / 1440.0;
    t.row(g);
    EXPECT_EQ(t.text("STYLE"), "2");
    EXPECT_TRUE(t.table.Tbl().fieldByName("SS_UPLOAD").asBoolean());
    EXPECT_EQ(t.text("SS_DATE"), "05.03.26 14:07");
    // The same record with both marks swapped: STYLE goes from 2 to 6, the upload box clears, and
    // a zero date leaves its cell blank.
    g.SS_Updated = 0;
    g.SS_Delete = 1;
    g.SS_DateUpdate = 0;
    t.row(g);
    EXPECT_EQ(t.text("STYLE"), "6");
    EXPECT_FALSE(t.table.Tbl().fieldByName("SS_UPLOAD").asBoolean());
    EXPECT_EQ(t.text("SS_DATE"), "");
}

// Lines are joined by a carriage return with trailing blanks cut, and the unused lines after the
// second add nothing. S[8] is the ninth line, just past the eight that are shown.
TEST(MessageToRow, NumberAndTheFirstEightLines)
{
    test::ScaleHarness h;
    test::TestTable table;
    table.BaseFolder = h.dir.path();
    table.SetReferenceName("CAS_Messages");
    declareColumns(table, messageColumns(false));
    table.BeginLoad(1);
    scale::MessageRecord m;
    m.Number = 9;
    m.S[0] = "Хранить ";
    m.S[1] = "при +4";
    m.S[8] = "девятая строка не видна";
    table.Tbl().append();
    MessageToRow(false, table.Tbl(), m);
    table.Tbl().post();
    EXPECT_EQ(table.Tbl().fieldByName("ID").asString(), "9");
    EXPECT_EQ(table.Tbl().fieldByName("CODE").asInteger(), 9);
    EXPECT_EQ(table.Tbl().fieldByName("PARENTID").asString(), "0");
    EXPECT_EQ(table.Tbl().fieldByName("STYLE").asInteger(), 2);
    EXPECT_EQ(table.Tbl().fieldByName("DESCR").asString(), "Хранить\rпри +4");
}

} // namespace
// Only goods with a message of their own ask the scale for it: number 0 is
// "no message" and leaves the cell empty without a read or an error line.
TEST(GoodsToRow, WithMessagesReadsOnlyGoodsThatHaveOne)
{
    const GoodsTableKind kind{scale::ScaleModel::CL5000, false, true};
    test::SimFixture f(kind.model);
    f.sim.withState([](auto&, scalesim::ScaleMemory& memory) {
        memory.messages[1] = {1, {"Хранить при температуре", "от +2 до +6 °C"}};
    });
    test::TestTable table;
    table.BaseFolder = f.harness.dir.path();
    table.SetReferenceName("CAS_Goods");
    declareColumns(table, goodsColumns(kind));
    table.BeginLoad(2);
    scale::GoodsRecord g = milk();
    std::vector<std::string> cells;
    scale::ScaleSession session(f.ctx());
    // One session serves both rows. Goods 40 has message number 0 and goods 41 has number 1, the
    // one stored in the simulator above.
    for (int number : {0, 1}) {
        g.PLU = 40 + number;
        g.MessageStr = number;
        table.Tbl().append();
        GoodsToRow(f.ctx(), kind, table.Tbl(), g, &session);
        table.Tbl().post();
        cells.push_back(table.Tbl().fieldByName("MESSAGE").asString());
    }
    EXPECT_EQ(cells, (std::vector<std::string>{"", "Хранить при температуре\rот +2 до +6 °C"}));
    // Two rows but a single frame: the row with number 0 sent nothing to the scale.
    EXPECT_EQ(f.sim.frames().received().size(), 1u);
    const std::vector<std::string> log = f.logTexts();
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& line) { return line.find("№ 0") != std::string::npos; }),
              0)
        << testing::PrintToString(log);
    // Exactly one log line speaks of a message, matching the single read.
    EXPECT_EQ(
        std::count_if(log.begin(), log.end(),
                      [](const std::string& line) { return line.find("сообщения") != std::string::npos; }),
        1)
        << testing::PrintToString(log);
}

} // namespace vendrok::app
