/*
 * Runs the menu commands that write goods, messages and link parameters to text files, and the one
 * that logs the link parameters. The tests queue the chosen path in the harness, call the command,
 * then read the file, the dialogs or the log. Expected link parameters come from the same block
 * writer the commands are compared with, so these tests check where the block is placed and not
 * its wording.
 */
#include "exchange/data_writers/link_params_block.h"
#include "exchange/menu_commands/save_menu_commands.h"
#include "logged_lines.h"
#include "support/scale_harness.h"
#include "text_file_support.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using namespace vendrok;
using Lines = std::vector<std::string>;

TEST(SaveMenuCommands, NothingToWriteIsRefusedWithADialog)
{
    test::ScaleHarness h;
    exchange::saveGoodsToFile(h.ctx);
    exchange::saveMessagesToFile(h.ctx);
    exchange::saveGoodsAndMessagesToFile(h.ctx);
    ASSERT_EQ(h.services.dialogs.size(), 3u);
    for (const auto& d : h.services.dialogs) {
        EXPECT_EQ(d.title, "Внимание");
        EXPECT_EQ(d.text, "Нет данных, для записи в файл.");
        EXPECT_EQ(d.icon, scale::DialogIcon::Warning);
        EXPECT_EQ(d.buttons, scale::DialogButtons::Ok);
        EXPECT_EQ(d.centreOn, scale::AppWindow::Main);
    }
    // The refusal comes before the file chooser, so the user is not asked for a name that would go
    // unused.
    EXPECT_EQ(h.services.countOf("chooseFile"), 0u);
}

TEST(SaveMenuCommands, TheChosenNameLosesADoubledExtensionOnly)
{
    test::ScaleHarness h;
    h.ctx.Records.goodsToChange().append(test::goods(1, "a"));
    // The folder's own name has a dot in it. Cutting extensions must look at the file name alone,
    // or "v1.2" would be damaged.
    const auto folder = h.dir / "v1.2";
    std::filesystem::create_directory(folder);
    // The last extension goes because another stands before it: "цены.txt.bdt" becomes "цены.txt".
    // The first extension need not be a known one, as "обе.весы.bdt" becomes "обе.весы" below.
    h.services.fileAnswers.push_back((folder / "цены.txt.bdt").string());
    // Taken before the save, so it is the text the chooser's title should carry.
    const std::string status = h.services.goodsStatusLine();
    exchange::saveGoodsToFile(h.ctx);
    EXPECT_TRUE(std::filesystem::exists(folder / "цены.txt"));
    const auto titles = h.services.callsTo("chooseFile");
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_NE(titles[0].find(" Запись в файл; " + status), std::string::npos);

    h.ctx.Records.messagesToChange().append(test::message(1, {"m"}));
    h.services.fileAnswers.push_back((folder / "обе.весы.bdt").string());
    exchange::saveGoodsAndMessagesToFile(h.ctx);
    EXPECT_TRUE(std::filesystem::exists(folder / "обе.весы"));
}

TEST(SaveMenuCommands, LinkParamsReplaceTheOldBlockAndKeepTheRest)
{
    test::ScaleHarness h;
    h.services.connectionParams.CAS_IP_or_COM = "10.0.0.9";
    // The old block is spread out on purpose: blank lines ahead of it, its heading, a note, and
    // parameter lines with and without a leading space. All of these must go, while the goods
    // line, the blank line after it and the closing comment stay in order.
    const auto file = test::writeDataFile(
        h.dir / "in.txt",
        {"", "  ", "// параметры связи: old", "3; CAS_IP_or_COM; 1.1.1.1;",
         "// данные параметры должны использоваться при установке параметров связи в файлах "
         "автоматической загрузки/выгрузки",
         " 3; CAS_Port; 7;", "1;5;0;;Сыр | ;", "", "// конец"});
    h.services.fileAnswers.push_back(file);
    exchange::saveLinkParamsIntoFile(h.ctx);

    Lines expected = exchange::WriteLinkParamsBlock(h.services.connection());
    // At the top of a file the block is written without its first line.
    expected.erase(expected.begin());
    // The leading empty string is the line that parts the new block from the goods. In the old
    // file the goods followed the block directly.
    for (const char* line : {"", "1;5;0;;Сыр | ;", "", "// конец"})
        expected.emplace_back(line);
    EXPECT_EQ(test::dataFileLines(file), expected);
    EXPECT_TRUE(test::loggedLines(h.ctx).empty());

    // A name that does not exist gets the block alone.
    const auto fresh = (h.dir / "new.txt").string();
    h.services.fileAnswers.push_back(fresh);
    exchange::saveLinkParamsIntoFile(h.ctx);
    Lines alone = exchange::WriteLinkParamsBlock(h.services.connection());
    alone.erase(alone.begin());
    // The separating empty line is written even when nothing follows the block.
    alone.emplace_back();
    EXPECT_EQ(test::dataFileLines(fresh), alone);
}

TEST(SaveMenuCommands, LinkParamsAreNotWrittenOverAFileThatCannotBeRead)
{
    test::ScaleHarness h;
    // A folder opens but does not read, like a file locked by another program.
    const auto folder = h.dir / "locked.txt";
    std::filesystem::create_directory(folder);
    // Gives the folder some content, so that deleting or replacing the path to make room for the
    // output would be noticed.
    std::ofstream(folder / "kept") << "x";
    h.services.fileAnswers.push_back(folder.string());
    exchange::saveLinkParamsIntoFile(h.ctx);
    const auto log = test::loggedLines(h.ctx);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].level, scale::LogError);
    EXPECT_TRUE(log[0].text.starts_with("Ошибка чтения файла: \"" + folder.string() + "\": ")) << log[0].text;
    EXPECT_TRUE(std::filesystem::exists(folder / "kept"));
}

TEST(SaveMenuCommands, GeneratedLinkParamsAreOneLogEntry)
{
    test::ScaleHarness h;
    exchange::logLinkParams(h.ctx);
    std::string entry;
    // The line break goes before each line but the first: lines "a" and "b" give "a<BR>", a break,
    // then "b<BR>". An empty first line still leaves "<BR>" in the entry, so the test for an empty
    // entry holds.
    for (const auto& line : exchange::WriteLinkParamsBlock(h.services.connection()))
        entry += (entry.empty() ? "" : "\r\n") + line + "<BR>";
    EXPECT_EQ(test::loggedLines(h.ctx), (std::vector<test::LoggedLine>{{scale::LogNote, entry}}));
}

} // namespace
