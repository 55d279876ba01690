#include "exchange/menu_commands/load_menu_commands.h"
#include "logged_lines.h"
#include "support/scale_harness.h"
#include "text_file_support.h"

#include <gtest/gtest.h>

namespace {

using namespace vendrok;

TEST(LoadMenuCommands, OpenLoadsTheChosenFileAndSaysWhenItIsMissing)
{
    test::ScaleHarness h;
    h.prompts.fileAnswers.push_back(test::writeDataFile(h.dir / "in.txt", {"1;5;0;;Сыр;"}));
    exchange::openDataFile(h.ctx);
    ASSERT_EQ(h.ctx.Records.goods().size(), 1u);
    EXPECT_TRUE(h.prompts.dialogs.empty());

    const std::string missing = (h.dir / "none.txt").string();
    h.prompts.fileAnswers.push_back(missing);
    exchange::openDataFile(h.ctx);
    EXPECT_EQ(test::loggedLines(h.ctx),
              (std::vector<test::LoggedLine>{{scale::LogError, "Файл не найден: \"" + missing + "\""}}));
    EXPECT_EQ(h.ctx.Records.goods().size(), 1u);
}

TEST(LoadMenuCommands, AppendAsksFirst)
{
    test::ScaleHarness h;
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

    h.prompts.fileAnswers.push_back(file);
    h.prompts.answerYes();
    exchange::appendDataFile(h.ctx);
    EXPECT_EQ(h.ctx.Records.goods().size(), 2u);
    EXPECT_EQ(h.prompts.dialogs.size(), 2u);
}

} // namespace
