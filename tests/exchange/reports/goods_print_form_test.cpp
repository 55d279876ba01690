// The printable goods list from the operator's templates: the list written
// and opened, messages read once each, and the dialogs of a missing or
// unusable template and of an output that cannot be written.

#include "exchange/reports/goods_print_form.h"

#include "support/goods_sim_kit.h"
#include "support/paths.h"
#include "support/scale_harness.h"
#include "support/test_records.h"
#include "text_file_support.h"

#include "platform/date_time.h"
#include "scale/context/app_services.h"
#include "scale/context/scale_context.h"
#include "scale/context/set_status.h"
#include "scalesim/scale_memory.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vendrok::exchange {
namespace {

using Lines = std::vector<std::string>;

// Prices are whole hundredths, so 4590 is printed as 45.90. Message 0 means the goods have no
// message.
scale::GoodsRecord item(std::int32_t plu, std::int32_t group, std::string_view name, std::int32_t price,
                        std::int32_t message = 0)
{
    return test::goodsRecord(
        {.PLU = plu, .Name = std::string(name), .Price = price, .GroupCode = group, .MessageStr = message});
}

// The template must be in the program folder before printing. copy_file without options fails if
// the target exists, so a test can place each name once.
void useTemplate(const scale::ScaleContext& ctx, const char* fixture, const char* as)
{
    std::filesystem::copy_file(test::dataPath(std::string("printlist/") + fixture), ctx.ProgramDir / as);
}

// PLU 2 begins with "!" and so names group 2 in the heading instead of getting a row. PLU 4 has
// "$PRICE" in its name to show that inserted values are not filled in again. PLU 9 and 7 share
// message 3, and only PLU 9 has a shelf life.
void fillGoods(scale::ScaleContext& ctx)
{
    auto life = item(9, 2, "Кефир", 4590, 3);
    life.LifeDays = 5;
    ctx.Records.goodsToChange().append(life);
    ctx.Records.goodsToChange().append(item(4, 5, "Сыр $PRICE", 123456));
    ctx.Records.goodsToChange().append(item(2, 2, "!Молочные продукты", 0));
    ctx.Records.goodsToChange().append(item(7, 2, "Молоко", 8990, 3));
}

Lines listLines(const scale::ScaleContext& ctx)
{
    return test::dataFileLines(ctx.ProgramDir / "GoodsList.HTML");
}

const std::string kHead =
    "<HTML><HEAD><META content=\"text/html; charset=windows-1251\" http-equiv=Content-Type></HEAD><BODY>";
// The counts come from the same status function the program has, applied to the set as it is after
// printing. The date and time are literals, so the harness has to supply that fixed clock.
std::string infoLine(const scale::ScaleContext& ctx)
{
    return "<H3>Прайс-лист. Весы: \"Весы №1\"</H3><P>LP 1.6 TCP<BR>05.03.2024 14:05:00<BR>" +
           scale::goodsStatusText(ctx.Records.goods(), "");
}

// Message 3 is in memory and there is no simulated scale here, so these tests must run with the
// MemoryOnly mode.
struct PrintFixture : test::ScaleHarness {
    scale::WriteMode mode = scale::WriteMode::MemoryOnly; // messages come from memory
    PrintFixture()
    {
        services.connectionDescription = "LP 1.6 TCP";
        fillGoods(ctx);
        ctx.Records.messagesToChange().append(test::message(3, {"Хранить", "в холоде"}));
        // Printing rearranges the goods. The order the set has from here on, PLU 2 first and 9
        // last, is the one the first test expects back.
        ctx.Records.settleGoods();
    }
};

TEST(GoodsPrintForm, ListWrittenOpenedAndTheSetPutBack)
{
    PrintFixture h;
    useTemplate(h.ctx, "PechForm.html", "PechForm.html");
    printGoodsList(h.ctx, h.mode, false);

    // In group 2 PLU 9 comes before 7: the rows follow the names, Кефир before Молоко, not the
    // numbers. Group 5 has no "!" record, so its heading ends after the number. The price 123456
    // prints as 1 234.56, and goods without a shelf life get " - ".
    EXPECT_EQ(listLines(h.ctx),
              (Lines{kHead, infoLine(h.ctx), "<TABLE BORDER>",
                     "<TR><TH COLSPAN=4>Группа 2 Молочные продукты</TH></TR>",
                     "<TR><TD>9</TD><TD>Кефир</TD><TD ALIGN=RIGHT>  45.90</TD><TD>дней 5",
                     "<TR><TD>7</TD><TD>Молоко</TD><TD ALIGN=RIGHT>  89.90</TD><TD> - ",
                     "<TR><TH COLSPAN=4>Группа 5 </TH></TR>",
                     "<TR><TD>4</TD><TD>Сыр $PRICE</TD><TD ALIGN=RIGHT> 1 234.56</TD><TD> - ",
                     "</TABLE></BODY></HTML>"}));
    const auto path = h.ctx.ProgramDir / "GoodsList.HTML";
    // The whole list of calls is compared, so the document is opened exactly once and by its full
    // path.
    EXPECT_EQ(h.services.callsTo("openDocument"), Lines{path.string()});
    EXPECT_TRUE(h.services.dialogs.empty());
    // Back in the tables' order.
    EXPECT_EQ(h.ctx.Records.goods()[0].PLU, 2);
    EXPECT_EQ(h.ctx.Records.goods()[3].PLU, 9);
}

TEST(GoodsPrintForm, MessagesTemplate)
{
    PrintFixture h;
    useTemplate(h.ctx, "PechFormMess.html", "PechFormMess.html");
    printGoodsList(h.ctx, h.mode, true);
    // Two lines of text are followed by 17 empty ones, so this message is printed with 19 line
    // ends.
    const std::string messageText = "Хранить<BR>в холоде<BR>" + [] {
        std::string rest;
        for (int i = 0; i < 17; ++i)
            rest += "<BR>";
        return rest;
    }();
    const Lines lines = listLines(h.ctx);
    // The plain list has nine lines. Message 3 adds one above PLU 9 and one above PLU 7, which
    // makes eleven. PLU 4 has no message and adds none.
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[4], "<TR><TD COLSPAN=4><I>3: " + messageText + "</I></TD></TR>");
    EXPECT_EQ(lines[5], "<TR><TD>9</TD><TD>Кефир</TD><TD ALIGN=RIGHT>  45.90</TD><TD>дней 5");
    // The message is printed in full again for the second goods, not just the first time it
    // occurs.
    EXPECT_EQ(lines[6], lines[4]);
    EXPECT_EQ(lines[8], "<TR><TH COLSPAN=4>Группа 5 </TH></TR>");
    EXPECT_EQ(lines[9], "<TR><TD>4</TD><TD>Сыр $PRICE</TD><TD ALIGN=RIGHT> 1 234.56</TD><TD> - ");
}

// Asking the scale: a message it does not hold puts the read's error in its
// place, and each message is asked for once.
TEST(GoodsPrintForm, MessagesFromTheScale)
{
    test::SimFixture f(scale::ScaleModel::LP16);
    auto& ctx = f.ctx();
    // No message is put into memory or onto the simulated scale, so reading message 3 has to fail.
    fillGoods(ctx);
    useTemplate(ctx, "PechFormMess.html", "PechFormMess.html");
    printGoodsList(ctx, scale::WriteMode::ScaleAndMemory, true);
    const Lines lines = listLines(ctx);
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[4], "<TR><TD COLSPAN=4><I>3: Ошибка, нет данных!</I></TD></TR>");
    EXPECT_EQ(lines[6], lines[4]);
    const auto frames = f.sim.frames().received();
    // The mode includes the scale, but that applies to the messages. The goods themselves must
    // come from memory.
    EXPECT_EQ(
        std::count_if(frames.begin(), frames.end(), [](const auto& frame) { return frame[0] == '\x84'; }), 0)
        << "no goods read";
    const std::size_t reads = frames.size();
    // Once more with the message twice as often: no more frames.
    ctx.Records.goodsToChange().append(item(11, 2, "Ряженка", 5000, 3));
    // Cleared so that the next count covers the second print alone. It must match the first:
    // message 3 now belongs to three goods but is still asked for once, and nothing is kept from
    // the earlier print.
    f.sim.frames().clear();
    printGoodsList(ctx, scale::WriteMode::ScaleAndMemory, true);
    EXPECT_EQ(f.sim.frames().received().size(), reads);
}

TEST(GoodsPrintForm, MissingTemplateOneDialog)
{
    PrintFixture h;
    printGoodsList(h.ctx, h.mode, false);
    ASSERT_EQ(h.services.dialogs.size(), 1u);
    EXPECT_EQ(h.services.dialogs[0].title, "Внимание");
    EXPECT_EQ(h.services.dialogs[0].text,
              "Ошибка формирования Печатной Формы.\rНе могу найти файл \"PechForm.html\"");
    EXPECT_EQ(h.services.dialogs[0].icon, scale::DialogIcon::Error);
    // The template is looked for before the output is touched, so no empty list is left behind.
    EXPECT_FALSE(std::filesystem::exists(h.ctx.ProgramDir / "GoodsList.HTML"));
    EXPECT_EQ(h.services.countOf("openDocument"), 0u);

    // With no goods nothing happens at all.
    test::ScaleHarness empty;
    // This harness has no template either. The absence of a dialog shows that the empty set is
    // noticed before the template is looked for.
    printGoodsList(empty.ctx, scale::WriteMode::MemoryOnly, true);
    EXPECT_TRUE(empty.services.dialogs.empty());
}

TEST(GoodsPrintForm, TemplateWithoutRowLineTwoDialogsLastListStays)
{
    PrintFixture h;
    // The faulty template is stored under the ordinary name, since the command looks it up by that
    // name.
    useTemplate(h.ctx, "broken-no-row-line.html", "PechForm.html");
    // Stands for the list of an earlier print. It must survive, so the output may not be opened
    // before the template has proved usable.
    test::writeDataFile(h.ctx.ProgramDir / "GoodsList.HTML", {"last list"});
    printGoodsList(h.ctx, h.mode, false);
    // The first dialog gives the cause, the second says that no form was made.
    ASSERT_EQ(h.services.dialogs.size(), 2u);
    EXPECT_EQ(
        h.services.dialogs[0].text,
        "Ошибка формирования Печатной Формы.\rНе удалось найти строку с полями: $PLU, $NAMEGOODS, $PRICE");
    EXPECT_EQ(h.services.dialogs[1].title, "Сообщение");
    EXPECT_EQ(h.services.dialogs[1].text,
              "Ошибка формирования Печатной Формы,\rПечатная Форма не сформирована.");
    EXPECT_EQ(h.services.dialogs[1].icon, scale::DialogIcon::Warning);
    EXPECT_EQ(listLines(h.ctx), Lines{"last list"});
}

TEST(GoodsPrintForm, OutputThatCannotBeWritten)
{
    PrintFixture h;
    useTemplate(h.ctx, "PechForm.html", "PechForm.html");
    // A folder with the output's name makes opening the file for writing fail, while the template
    // itself is good.
    std::filesystem::create_directory(h.ctx.ProgramDir / "GoodsList.HTML");
    printGoodsList(h.ctx, h.mode, false);
    ASSERT_EQ(h.services.dialogs.size(), 2u);
    EXPECT_EQ(h.services.dialogs[0].text, "Ошибка формирования Печатной Формы.\rНе могу записать файл \"" +
                                              (h.ctx.ProgramDir / "GoodsList.HTML").string() + "\"");
    EXPECT_EQ(h.services.countOf("openDocument"), 0u);
}

} // namespace
} // namespace vendrok::exchange
