/*
 * Runs the menu commands that open and append data files and checks the records, the questions and
 * the log they leave behind. The harness answers the file chooser and the dialogs from lists, so
 * each test puts the path and the answer there before it calls the command. The command then reads
 * the text file into the context's records, which the test inspects directly. In scale server mode
 * some lines of a file set marks on records already in memory instead of adding new ones.
 */
#include "exchange/menu_commands/load_menu_commands.h"
#include "logged_lines.h"
#include "support/scale_harness.h"
#include "text_file_support.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace vendrok;

TEST(LoadMenuCommands, OpenLoadsTheChosenFileAndSaysWhenItIsMissing)
{
    test::ScaleHarness h;
    // In a goods line the leading 1 is the line's type and the second field the PLU, so this line
    // gives PLU 5.
    h.prompts.fileAnswers.push_back(test::writeDataFile(h.dir / "in.txt", {"1;5;0;;Сыр;"}));
    exchange::openDataFile(h.ctx);
    ASSERT_EQ(h.ctx.Records.goods().size(), 1u);
    EXPECT_TRUE(h.prompts.dialogs.empty());

    const std::string missing = (h.dir / "none.txt").string();
    h.prompts.fileAnswers.push_back(missing);
    exchange::openDataFile(h.ctx);
    EXPECT_EQ(test::loggedLines(h.ctx),
              (std::vector<test::LoggedLine>{{scale::LogError, "Файл не найден: \"" + missing + "\""}}));
    // The goods loaded by the first call are still there: a file that is not found must not cost
    // the user the current set.
    EXPECT_EQ(h.ctx.Records.goods().size(), 1u);
}

TEST(LoadMenuCommands, AppendAsksFirst)
{
    test::ScaleHarness h;
    // PLU 1 differs from the file's PLU 5, so a confirmed append gives two records. With the same
    // number the record would be overwritten and the count would stay at one.
    h.ctx.Records.goodsToChange().append(test::goods(1, "в памяти"));
    const auto file = test::writeDataFile(h.dir / "in.txt", {"1;5;0;;Сыр;"});
    h.prompts.fileAnswers.push_back(file);
    h.prompts.answerNo();
    exchange::appendDataFile(h.ctx);
    ASSERT_EQ(h.prompts.dialogs.size(), 1u);
    EXPECT_EQ(h.prompts.dialogs[0].title, "Внимание");
    EXPECT_EQ(h.prompts.dialogs[0].text,
              "При добавлении данных (по товару или сообщениям) из файла,\rданные с "
              "существующим номером (PLU) будут перезаписаны,\rиначе добавлены.\r\r"
              "Продолжить ?");
    EXPECT_EQ(h.ctx.Records.goods().size(), 1u);

    // The same path is queued again, so the test does not depend on whether the refused call had
    // already taken the first one.
    h.prompts.fileAnswers.push_back(file);
    h.prompts.answerYes();
    exchange::appendDataFile(h.ctx);
    EXPECT_EQ(h.ctx.Records.goods().size(), 2u);
    EXPECT_EQ(h.prompts.dialogs.size(), 2u);
}

TEST(LoadMenuCommands, InScaleServerModeTheServerLinesMarkWhatMemoryHolds)
{
    test::ScaleHarness h;
    h.optionsSource.programOptions.CB_ScalesServer = true;
    h.ctx.Records.goodsToChange().append(test::goods(7, "Хлеб"));
    h.ctx.Records.goodsToChange().append(test::goods(8, "Сыр"));
    h.ctx.Records.messagesToChange().append(test::message(3, {"Акция"}));
    h.ctx.Records.settleGoods();
    h.ctx.Records.settleMessages();

    // Added to memory: the marks stay beside the file's goods.
    h.prompts.fileAnswers.push_back(
        test::writeDataFile(h.dir / "marks.txt", {"4;1;7;", "4;2;3;", "4;1;99;", "1;5;0;;Масло;"}));
    h.prompts.answerYes();
    exchange::appendDataFile(h.ctx);
    // Bound by reference, since the checks after the second load read the same set through it.
    const auto& goods = h.ctx.Records.goods();
    // PLU 7 and 8 were there and the file adds PLU 5, which sorts first. The mark for PLU 99 finds
    // no record and must not create one.
    ASSERT_EQ(goods.size(), 3u);
    EXPECT_EQ(goods[0].PLU, 5);
    EXPECT_EQ(goods[0].SS_Delete, 0);
    EXPECT_EQ(goods[1].PLU, 7);
    EXPECT_EQ(goods[1].SS_Delete, 1);
    EXPECT_EQ(goods[2].SS_Delete, 0);
    ASSERT_EQ(h.ctx.Records.messages().size(), 1u);
    EXPECT_EQ(h.ctx.Records.messages()[0].SS_Delete, 1);
    const auto log = test::loggedLines(h.ctx);
    // The lines are looked for anywhere in the log, so other entries may stand between them and
    // their order is not checked.
    for (const test::LoggedLine& expected :
         {test::LoggedLine{scale::LogNote, " Сервер Весов: пометка на удаление товара PLU: 7;"},
          test::LoggedLine{scale::LogSuccess, " Сервер Весов: товар PLU: 7 помечен на удаление."},
          test::LoggedLine{scale::LogSuccess, " Сервер Весов: сообщение № 3 помечено на удаление."},
          test::LoggedLine{scale::LogError, " Сервер Весов: Ошибка, данный PLU не найден в БД весов!"}})
        EXPECT_NE(std::find(log.begin(), log.end(), expected), log.end()) << expected;

    // A type-5 line marks everything for upload and is the last line read.
    h.prompts.fileAnswers.push_back(test::writeDataFile(h.dir / "all.txt", {"5;", "1;6;0;;Кефир;"}));
    exchange::openDataFile(h.ctx);
    // Still three: had the line after "5;" been read, PLU 6 would make it four.
    ASSERT_EQ(goods.size(), 3u);
    for (const auto& record : goods) {
        EXPECT_EQ(record.SS_Updated, 1) << record.PLU;
        // PLU 7 was marked for deletion by the first file. Marking it for upload has to take that
        // mark back from 1 to 0.
        EXPECT_EQ(record.SS_Delete, 0) << record.PLU;
    }
    EXPECT_EQ(h.ctx.Records.messages()[0].SS_Updated, 1);
}

} // namespace
