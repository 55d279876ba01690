/*
 * Runs the block and file writers against a scale harness and compares their whole output: header
 * lines, record lines, connection parameters and log entries. Records go in through the sets to
 * change, the options and connection parameters are set on the harness, and the writer then
 * returns lines to the caller or saves a file that is read back. The expected headers hold a fixed
 * date and time, so the harness's clock has to stand still at that moment. The combined file is
 * checked as a frame around the same blocks that are tested singly.
 */
#include "exchange/data_writers/goods_block_writer.h"
#include "exchange/data_writers/link_params_block.h"
#include "exchange/data_writers/messages_block_writer.h"
#include "exchange/data_writers/tables_file_writer.h"
#include "logged_lines.h"
#include "scale/link/connection_description.h"
#include "support/scale_harness.h"
#include "text_file_support.h"

#include <gtest/gtest.h>

namespace {

using namespace vendrok;
using Lines = std::vector<std::string>;
using test::goods;
using test::LoggedLine;
using test::message;

// The semicolon after TypeRecord belongs to the text: it stays when the program's separator is a
// comma.
const std::string kGoodsFields =
    "// TypeRecord; PLU, Code, Align, Name, Image, LabelImage, Price, LifeDate, "
    "LifeDays, Tare, GroupCode, MessageStr, TypeGoods, RO_DateErase, RO_TtlSumma, "
    "RO_TtlWeight, RO_TtlCount";
const std::string kZeroRule = "// если в числовом поле данные равны нулю, то поле может быть пустым, но "
                              "обязательно указание разделителя полей для пустого поля";

// GoogleTest builds a new fixture for each test, so records, options and log never carry over from
// one test to the next.
struct Writers : ::testing::Test {
    Writers()
    {
        // The blanks are deliberate: the link block is expected to show the address without them.
        h.services.connectionParams.CAS_IP_or_COM = " 10.0.0.5 ";
        h.services.connectionParams.CAS_Port = 5001;
        h.services.connectionDescription = "протокол; IP 10.0.0.5";
    }
    // PLU 7 goes in before PLU 5, while the tests expect 5 first; the written order is by number,
    // not by insertion.
    void addGoods()
    {
        auto bread = goods(7, "Хлеб");
        bread.Price = 4550;
        h.ctx.Records.goodsToChange().append(bread);
        h.ctx.Records.goodsToChange().append(goods(5, "Сыр", "твёрдый"));
    }
    // Number 4 before 2, for the same reason as in the goods.
    void addMessages()
    {
        h.ctx.Records.messagesToChange().append(message(4, {"Акция"}));
        h.ctx.Records.messagesToChange().append(message(2, {"Свежее", "каждый день"}));
    }
    std::string path(const char* name) const { return (h.dir / name).string(); }
    // Builds the block anew at each call, so a test can change a parameter and ask again.
    Lines linkBlock() const { return exchange::WriteLinkParamsBlock(h.services.connection()); }

    test::ScaleHarness h;
};

TEST_F(Writers, GoodsBlockFileWithSemicolon)
{
    addGoods();
    // With a null block pointer the lines go to the file; with a pointer they go to the caller
    // instead.
    ASSERT_TRUE(exchange::WriteGoodsBlock(h.ctx, h.services.connection(), path("g.txt"), nullptr));
    const std::string status = h.services.goodsStatusLine();
    // The count line describes the range of numbers: from 5 to 7 there are three, two are loaded,
    // so one is empty.
    EXPECT_EQ(
        test::dataFileLines(h.dir / "g.txt"),
        (Lines{"// Данные по товару, по состоянию на 05.03.2024 14:05:00", "// Vendrok Vendrok 0.1",
               "// \"Весы №1\" протокол; IP 10.0.0.5", "; // РазделительПолей ", "| // РазделительСтрок",
               "// R1: 5; R2: 7; Loaded: 2; Empty: 1;", "// Ниже использованы следующие поля:", kGoodsFields,
               kZeroRule, "// поле TypeRecord для товара всегда 1", "1;5;0;;Сыр | твёрдый;;;;;;;;;;;;;;",
               "1;7;0;;Хлеб | ;;;4550;;;;;;;;;;;"}));
    EXPECT_EQ(
        test::loggedLines(h.ctx),
        (std::vector<LoggedLine>{{scale::LogCommand, "Сформированы данные: " + status},
                                 {scale::LogCommand, "Записан файл Товаров: \"" + path("g.txt") + "\""}}));
    // Windows-1251 with CR LF after every line, the last one too.
    const std::string bytes = test::fileBytes(h.dir / "g.txt");
    // C4 E0 are the first two letters of the header in Windows-1251; UTF-8 would need four bytes
    // for them. The check from offset 0 also rules out a byte order mark.
    EXPECT_EQ(bytes.substr(0, 5), "// \xC4\xE0");
    EXPECT_EQ(bytes.substr(bytes.size() - 4), ";;\r\n");
}

TEST_F(Writers, GoodsBlockWithAnotherSeparatorAndScaleServerColumns)
{
    h.services.programOptions.Separator = ",";
    h.services.programOptions.SepEnter = "#";
    h.services.programOptions.CB_ScalesServer = true;
    addGoods();
    Lines block;
    ASSERT_TRUE(exchange::WriteGoodsBlock(h.ctx, h.services.connection(), "unused", &block));
    // Ten header lines and two records.
    ASSERT_EQ(block.size(), 12u);
    EXPECT_EQ(block[3], ", // РазделительПолей ");
    EXPECT_EQ(block[4], "# // РазделительСтрок");
    // The goods count line follows the program's separator, unlike the one of the messages block.
    EXPECT_EQ(block[5], "// R1: 5, R2: 7, Loaded: 2, Empty: 1,");
    EXPECT_EQ(block[7], kGoodsFields + ", SS_Updated, SS_Delete, SS_DateUpdate");
    EXPECT_EQ(block[10], "1,5,0,,Сыр # твёрдый,,,,,,,,,,,,,,0,0,,");
    // The write also leaves the option values in the context as its current separator and marker.
    EXPECT_EQ(h.ctx.FieldSeparator, ",");
    EXPECT_EQ(h.ctx.LineMarker, "#");
    // The path was given, but since the lines went to the block nothing may appear on disk.
    EXPECT_FALSE(std::filesystem::exists("unused"));
}

TEST_F(Writers, GoodsTypeZeroBecomesWeighedOnlyForTheCl5000jFamily)
{
    using scale::ScaleModel;
    for (const auto model : {ScaleModel::CL5000J, ScaleModel::CL5000JR, ScaleModel::CL3000, ScaleModel::LP15,
                             ScaleModel::LP16, ScaleModel::CL5000}) {
        // The write can change the record itself, so each model starts with its own harness and an
        // untouched type 0.
        test::ScaleHarness fresh;
        fresh.services.connectionParams.Model = model;
        fresh.ctx.Records.goodsToChange().append(goods(1, "a"));
        Lines block;
        exchange::WriteGoodsBlock(fresh.ctx, fresh.services.connection(), {}, &block);
        const bool family =
            model == ScaleModel::CL5000J || model == ScaleModel::CL5000JR || model == ScaleModel::CL3000;
        // The type is changed in the stored record, not just in the written line; CL5000 without
        // the J keeps 0.
        EXPECT_EQ(fresh.ctx.Records.goods()[0].TypeGoods, family ? 1 : 0);
        EXPECT_EQ(block.back(), family ? "1;1;0;;a | ;;;;;;;;;1;;;;;" : "1;1;0;;a | ;;;;;;;;;;;;;;");
    }
}

TEST_F(Writers, MessagesBlockKeepsItsCountLineWithSemicolons)
{
    for (const char* separator : {";", ","}) {
        test::ScaleHarness fresh;
        fresh.services.programOptions.Separator = separator;
        fresh.ctx.Records.messagesToChange().append(message(4, {"Акция"}));
        fresh.ctx.Records.messagesToChange().append(message(2, {"Свежее", "каждый день"}));
        const std::string file = (fresh.dir / "m.txt").string();
        ASSERT_TRUE(exchange::WriteMessagesBlock(fresh.ctx, file, nullptr));
        const std::string s = separator;
        // A message line has 19 texts. Two are given in message 2, which leaves 17 empty ones;
        // message 4 has one text and so needs one more separator. Taking the first char works only
        // for one-byte separators.
        const std::string empties(17, separator[0]);
        EXPECT_EQ(test::dataFileLines(file),
                  (Lines{"// Данные по сообщениям, по состоянию на 05.03.2024 14:05:00",
                         "// Vendrok Vendrok 0.1", "// \"Весы №1\" ", s + " // РазделительПолей ",
                         "// R1; 2; R2; 4; Loaded;2; Empty; 1;", "// Ниже использованы следующие поля:",
                         "// TypeRecord; Number, S1, S2, S3, S4, S5, S6, S7, S8",
                         "// поле TypeRecord для сообщений всегда 2",
                         "2" + s + "2" + s + "Свежее" + s + "каждый день" + s + empties,
                         "2" + s + "4" + s + "Акция" + s + s + empties}));
        const auto log = test::loggedTexts(fresh.ctx);
        ASSERT_EQ(log.size(), 2u);
        EXPECT_EQ(log[0], "Сформированы данные: " + fresh.services.messagesStatusLine());
        EXPECT_EQ(log[1], "Записан файл Сообщений: \"" + file + "\"");
    }
}

// Having nothing to write counts as success: the result is true, and neither lines nor log entries
// appear.
TEST_F(Writers, EmptySetsWriteNoBlock)
{
    Lines block;
    EXPECT_TRUE(exchange::WriteGoodsBlock(h.ctx, h.services.connection(), path("g.txt"), &block));
    EXPECT_TRUE(exchange::WriteMessagesBlock(h.ctx, path("m.txt"), nullptr));
    EXPECT_TRUE(block.empty());
    EXPECT_FALSE(std::filesystem::exists(path("m.txt")));
    EXPECT_TRUE(test::loggedLines(h.ctx).empty());
}

TEST_F(Writers, LinkParamsBlockForEachKindOfLink)
{
    // A reference into the harness: values set for one kind of link stay for the later ones, such
    // as the timeout 700 and the repeat count 2.
    auto& c = h.services.connectionParams;
    const std::string head = "// параметры связи: ";
    const std::string note =
        "// данные параметры должны использоваться при установке параметров связи в файлах "
        "автоматической загрузки/выгрузки";

    c.Model = scale::ScaleModel::LP16;
    c.Link = scale::LinkKind::Tcp;
    c.CAS_Number = 3;
    c.CAS_TimeOut = 700;
    c.CAS_Rep = 2;
    EXPECT_EQ(linkBlock(), (Lines{"", "", head + scale::GetDescCas(c), note, "3; CAS_IP_or_COM; 10.0.0.5;",
                                  "3; CAS_V16; 1;", "3; CAS_Number; 3;", "3; CAS_Ethernet; 1;",
                                  "3; CAS_Port; 5001;", "3; CAS_TimeOut; 700;", "3; CAS_Rep; 2;"}));

    // The number 3 and the port 5001 are still set, but this model on a serial link writes
    // neither.
    c.Model = scale::ScaleModel::LP15;
    c.Link = scale::LinkKind::Serial;
    c.CAS_IP_or_COM = "COM2";
    c.CAS_COM_Speed = 1;
    EXPECT_EQ(linkBlock(),
              (Lines{"", "", head + scale::GetDescCas(c), note, "3; CAS_IP_or_COM; COM2;", "3; CAS_V15; 1;",
                     "3; CAS_COM; 1;", "3; CAS_COM_Speed; 1;", "3; CAS_TimeOut; 700;", "3; CAS_Rep; 2;"}));

    // Entries 0 to 3 are two empty lines, the description and the note; 4 is the address, so the
    // model stands at 5.
    c.Model = scale::ScaleModel::CL3000;
    EXPECT_EQ(linkBlock()[5], "3; CAS_CL3000; 1;");
    EXPECT_EQ(linkBlock()[6], "3; CAS_Number; 3;");

    // With no model, no link and an address of blanks only, just the timeout and the repeat count
    // remain.
    c.Model.reset();
    c.Link = scale::LinkKind::None;
    c.CAS_IP_or_COM = "   ";
    EXPECT_EQ(linkBlock(),
              (Lines{"", "", head + scale::GetDescCas(c), note, "3; CAS_TimeOut; 700;", "3; CAS_Rep; 2;"}));
}

TEST_F(Writers, TablesFileWithBothSetsEmptyHoldsTheConnectionParameters)
{
    ASSERT_TRUE(exchange::WriteTablesFile(h.ctx, h.services.connection(), path("t.dat")));
    Lines expected{"", "// Внимание! в этом файле могут быть данные как по Товару так и по Сообщениям весов"};
    for (const auto& line : linkBlock())
        expected.push_back(line);
    expected.emplace_back();
    EXPECT_EQ(test::dataFileLines(h.dir / "t.dat"), expected);
    EXPECT_EQ(test::loggedTexts(h.ctx), Lines{"Записан файл Товаров и Сообщений: \"" + path("t.dat") + "\""});
}

TEST_F(Writers, TablesFileJoinsTheBlocks)
{
    addGoods();
    addMessages();
    ASSERT_TRUE(exchange::WriteTablesFile(h.ctx, h.services.connection(), path("t.dat")));
    const auto lines = test::dataFileLines(h.dir / "t.dat");
    const std::size_t link = linkBlock().size();
    // Two opening lines, the link block, two lines before the goods, 12 goods lines, an empty
    // line, then 8 header lines and 2 records of the messages.
    ASSERT_EQ(lines.size(), 2 + link + 1 + 1 + 12 + 1 + 10);
    EXPECT_EQ(lines[2 + link + 2], "// Данные по товару, по состоянию на 05.03.2024 14:05:00");
    EXPECT_EQ(lines[2 + link + 2 + 12], "");
    EXPECT_EQ(lines[2 + link + 2 + 13], "// Данные по сообщениям, по состоянию на 05.03.2024 14:05:00");
    EXPECT_EQ(test::loggedTexts(h.ctx).back(), "Записан файл Товаров и Сообщений: \"" + path("t.dat") + "\"");
}

TEST_F(Writers, AFailedSaveIsLoggedReportedAndLeavesNoFile)
{
    addGoods();
    // The folder does not exist, so the save itself fails after the lines have been built.
    const std::string nowhere = path("no-such-folder/t.dat");
    EXPECT_FALSE(exchange::WriteTablesFile(h.ctx, h.services.connection(), nowhere));
    EXPECT_FALSE(exchange::WriteGoodsBlock(h.ctx, h.services.connection(), nowhere, nullptr));
    const auto log = test::loggedLines(h.ctx);
    ASSERT_FALSE(log.empty());
    // Both writers got the same path; the last entry comes from the goods block, which ran second.
    EXPECT_EQ(log.back().level, scale::LogError);
    EXPECT_EQ(log.back().text, "Ошибка записи файла: \"" + nowhere + "\": Не удается найти указанный файл.");
}

TEST_F(Writers, CharactersWithoutWindows1251CodeAreCounted)
{
    h.ctx.Records.goodsToChange().append(goods(1, "Чай ☕ и 😀"));
    ASSERT_TRUE(exchange::WriteGoodsBlock(h.ctx, h.services.connection(), path("g.txt"), nullptr));
    // The emoji takes four bytes in UTF-8 but gives a single "?" and counts once, hence 2. Lost
    // characters do not make the write fail.
    EXPECT_EQ(test::dataFileLines(h.dir / "g.txt").back(), "1;1;0;;Чай ? и ? | ;;;;;;;;;;;;;;");
    const auto log = test::loggedLines(h.ctx);
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[1], (LoggedLine{scale::LogError,
                                  "Символов без кода Windows-1251, записанных в файл как \"?\": 2"}));
}

} // namespace
