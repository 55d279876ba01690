/*
 * Checks how a load reads each kind of line: comments that change the field separator, the line
 * marker or the name width, plain comments, goods records, and commands for the scale server. What
 * a line does shows in the goods in memory, in the settings, in the log or in the calls a
 * recording handler receives. Order matters throughout, because a separator or a width set by one
 * line governs the lines after it.
 */
#include "loader_support.h"
#include "logged_lines.h"
#include "platform/text_utils.h"
#include "platform/utf8.h"

#include <gtest/gtest.h>

namespace {

using namespace vendrok;
using exchange::LoadStatus;
using test::LoggedLine;
using Lines = std::vector<std::string>;

// Keeps the order of the set, so a comparison checks both which goods were loaded and in what
// order.
std::vector<std::int32_t> plusOf(const scale::T_CAS_Array_Goods& set)
{
    std::vector<std::int32_t> plus;
    for (const auto& r : set)
        plus.push_back(r.PLU);
    return plus;
}

bool logged(const scale::ScaleContext& ctx, const LoggedLine& line)
{
    const auto lines = test::loggedLines(ctx);
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(LoaderLines, SeparatorsChangeMidFileAndDoNotOutlastTheLoad)
{
    test::LoaderHarness h;
    // The keyword counts whatever its case and blanks, and the character that starts the line
    // becomes the separator. In "// Разделитель полей ;" that is the slash, not the semicolon at
    // the end, so the next line is split at slashes.
    const auto result =
        h.load({", // РазделительПолей ", "1,5,0,,Сыр,", "# // Разделитель Строк", "1,6,0,,Хлеб#белый,",
                "// Разделитель полей ;", "1/7/0//Соль/", "; // разделитель ПОЛЕЙ", "1;8;0;;Мука;"});
    EXPECT_TRUE(result.ok());
    EXPECT_EQ(plusOf(h.ctx.Records.goods()), (std::vector<std::int32_t>{5, 6, 7, 8}));
    // The file's marker split the name; the record holds it as the program
    // writes it, with its own marker, so that a reload gives the same.
    EXPECT_EQ(platform::trim(h.ctx.Records.goods()[1].NameLine1.str()), "Хлеб");
    EXPECT_EQ(platform::trim(h.ctx.Records.goods()[1].NameLine2.str()), "белый");
    EXPECT_EQ(h.ctx.Records.goods()[1].Name.str(), "Хлеб | белый");
    // The last separator in the file is also ";", so the marker is the stronger check: the file
    // left it at "#", and here it is "|" again.
    EXPECT_EQ(h.ctx.FieldSeparator, ";");
    EXPECT_EQ(h.ctx.LineMarker, "|");
    const auto log = test::loggedTexts(h.ctx);
    const Lines expectedStart{"Загрузка файла: \"" + (h.dir / "in.txt").string() + "\"",
                              "Разделитель полей по умолчанию \";\"",
                              "Разделитель строк по умолчанию \"|\"",
                              "Используется разделитель полей (из файла) \",\"",
                              "Используется разделитель строк (из файла) \"#\"",
                              "Используется разделитель полей (из файла) \"/\"",
                              "Используется разделитель полей (из файла) \";\""};
    // Checked first because the slice below takes seven entries: the file name, the two defaults
    // and the four changes.
    ASSERT_GE(log.size(), expectedStart.size());
    EXPECT_EQ(Lines(log.begin(), log.begin() + 7), expectedStart);
}

TEST(LoaderLines, CommentsAndNamesHoldingSlashes)
{
    test::LoaderHarness h;
    // Blanks around a comment are dropped in the log. The slashes inside a goods name do not start
    // a comment, since that line begins with a record type.
    h.load({"  // текст  ", "1;5;0;;Сыр 1//2 кг;"});
    EXPECT_TRUE(logged(h.ctx, {scale::LogSuccess, "Комментарий: // текст"}));
    ASSERT_EQ(h.ctx.Records.goods().size(), 1u);
    EXPECT_EQ(platform::trim(h.ctx.Records.goods()[0].NameLine1.str()), "Сыр 1//2 кг");
}

// Written, a tab or a no-break space is a blank, and the line would then
// announce a separator: the load reads it so at once, not only the reload.
TEST(LoaderLines, AKeywordSpelledWithATabOrNoBreakSpaceIsStillTheKeyword)
{
    for (const std::string blank : {"\t", "\xc2\xa0"}) {
        test::LoaderHarness h;
        // The second line looks like a record with "#" as its type, but the keyword in it wins:
        // "#" becomes the separator, no goods 6 results, and the next line is split at "#".
        h.load({"1;5;0;;Сыр;", "#;6;0;;// разделитель" + blank + "полей;", "1#7#0##Хлеб#"});
        EXPECT_EQ(plusOf(h.ctx.Records.goods()), (std::vector<std::int32_t>{5, 7}));
        EXPECT_TRUE(logged(h.ctx, {scale::LogCommand, "Используется разделитель полей (из файла) \"#\""}));
    }
}

TEST(LoaderLines, RecordTypeIsTheFirstFieldAsAnInteger)
{
    test::LoaderHarness h;
    // A blank before the type is accepted and a blank after it is not, so only goods 6 is loaded.
    // The line numbers in the reports count from 1.
    h.load({"1 ;5;0;;a;", " 1;6;0;;b;", "4;1;123;", "x;7;"});
    EXPECT_EQ(plusOf(h.ctx.Records.goods()), std::vector<std::int32_t>{6});
    const auto log = test::loggedLines(h.ctx);
    for (const auto& expected :
         {LoggedLine{scale::LogError, " Неизвестная команда в строке №1 \"1 ;5;0;;a;\";"},
          LoggedLine{scale::LogError, " Неизвестная команда в строке №3 \"4;1;123;\";"},
          LoggedLine{scale::LogError, " Неизвестная команда в строке №4 \"x;7;\";"}})
        EXPECT_NE(std::find(log.begin(), log.end(), expected), log.end()) << expected.text;
}

TEST(LoaderLines, ScaleServerLinesGoToTheServer)
{
    test::LoaderHarness h;
    h.optionsSource.programOptions.CB_ScalesServer = true;
    test::RecordingServerHandler server;
    // The handler gets the "4" line whole, while "7" is reported as unknown and reading goes on.
    // Goods 6, after the "5" line, is not loaded, yet the load still counts as ok.
    const auto result =
        h.load({"4;1;123;", "7;1;", "1;5;0;;a;", "5;", "1;6;0;;b;"}, exchange::kServerDatabaseLoad, &server);
    EXPECT_TRUE(result.ok());
    EXPECT_EQ(server.commandLines, Lines{"4;1;123;"});
    EXPECT_EQ(server.markAllCalls, 1);
    EXPECT_EQ(plusOf(h.ctx.Records.goods()), std::vector<std::int32_t>{5});
    EXPECT_TRUE(logged(h.ctx, {scale::LogError, " Сервер Весов: неизвестная команда в строке \"7;1;\";"}));
}

TEST(LoaderLines, SplitPositionComments)
{
    struct Case {
        const char* line;
        std::int32_t position;
    };
    // 250 is kept while 300 falls back to 40. Padded to three digits, 005 is raised to 10, but a
    // bare 5 gives 40.
    const Case cases[] = {
        {"300 // ПОЗИЦИЯ РАЗДЕЛИТЕЛЯ СТРОК", 40},        {"35 // позиция разделителя строк", 35},
        {"005 // ПОЗИЦИЯРАЗДЕЛИТЕЛЯСТРОК", 10},          {"5 // ПОЗИЦИЯРАЗДЕЛИТЕЛЯСТРОК", 40},
        {"250 // позицияразделителястрок", 250},         {"33 // ПоЗиЦиЯ рАзДеЛиТеЛя СтРоК", 33},
        {"34 // позиция\tразделителя\xc2\xa0строк", 34},
    };
    for (const auto& c : cases) {
        test::LoaderHarness h;
        // No row expects 77, so a comment that went unrecognised would show.
        h.connectionSettings.connectionParams.CAS_SprNumChar = 77;
        h.load({c.line});
        EXPECT_EQ(h.connectionSettings.connectionParams.CAS_SprNumChar, c.position) << c.line;
        // The log names the position applied, not the number written in the file.
        EXPECT_TRUE(logged(h.ctx, {scale::LogCommand, "Установлена позиция разделителя строк (из файла) \"" +
                                                          std::to_string(c.position) + "\""}));
    }
}

TEST(LoaderLines, TheLineWidthCommentAppliesToTheGoodsAfterIt)
{
    test::LoaderHarness h;
    h.connectionSettings.connectionParams.Model = scale::ScaleModel::CL5000;
    const std::string name = "Очень длинное название товара для проверки";
    // The name has 42 characters, too many for one line at either width. The second record alone
    // is wrapped at 12, so the comment does not reach back to goods already read.
    h.load({"1;1;0;1;" + name + ";", "12 // позиция разделителя строк", "1;2;0;1;" + name + ";"});
    ASSERT_EQ(h.ctx.Records.goods().size(), 2u);
    // Left-aligned lines are filled to the width: 40 before the comment, 12 after it.
    EXPECT_EQ(platform::utf8Length(h.ctx.Records.goods()[0].NameLine1.str()), 40u);
    EXPECT_EQ(platform::utf8Length(h.ctx.Records.goods()[1].NameLine1.str()), 12u);
}

} // namespace
