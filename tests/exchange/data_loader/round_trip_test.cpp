#include "exchange/data_loader/data_file_loader.h"
#include "exchange/data_writers/tables_file_writer.h"
#include "logged_lines.h"
#include "support/name_reload.h"
#include "support/paths.h"
#include "support/scale_harness.h"
#include "text_file_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using namespace vendrok;

// Loads the file with the default options, which the file's own separator
// lines must override, then saves it with the options given.
std::string saveAfterLoading(const std::string& input, const std::filesystem::path& output,
                             const scale::ProgramOptions& options)
{
    test::ScaleHarness h;
    const auto result = exchange::LoadDataFile(h.ctx, input, exchange::kOpenFileLoad);
    h.optionsSource.programOptions = options;
    EXPECT_TRUE(result.ok());
    EXPECT_EQ(result.rejectedLines, 0u);
    EXPECT_TRUE(exchange::WriteTablesFile(h.ctx, h.connectionSettings.connection(), output.string()));
    return test::fileBytes(output);
}

TEST(RoundTrip, OddBytesAreStableAfterTheFirstSave)
{
    test::TempDir dir;
    for (const bool server : {false, true}) {
        for (const char* separator : {";", "\t", ","}) {
            scale::ProgramOptions options;
            options.Separator = separator;
            options.CB_ScalesServer = server;
            const auto first = saveAfterLoading(test::dataPath("textfiles/odd-bytes.txt").string(),
                                                dir / "first.txt", options);
            const auto second = saveAfterLoading((dir / "first.txt").string(), dir / "second.txt", options);
            EXPECT_EQ(first, second) << "separator '" << separator << "' server " << server;
        }
    }
}

TEST(RoundTrip, WhatTheOddBytesBecome)
{
    test::TempDir dir;
    saveAfterLoading(test::dataPath("textfiles/odd-bytes.txt").string(), dir / "t.txt", {});
    const std::string bytes = test::fileBytes(dir / "t.txt");
    // Windows-1251 throughout, CR LF only, no control byte left in a data line.
    EXPECT_EQ(bytes.find('\0'), std::string::npos);
    EXPECT_EQ(bytes.find('\t'), std::string::npos);
    const auto lines = test::dataFileLines(dir / "t.txt");
    const auto line = [&](std::string_view start) {
        for (const auto& l : lines)
            if (l.starts_with(start))
                return l;
        return std::string("<missing> ") + std::string(start);
    };
    EXPECT_EQ(line("1;1;"), "1;1;100;;Сыр твёрдый | весовой;;;12345;;;;;;1;;;;;");
    // 0x98 has no letter in the code page and comes back as the same byte;
    // 0xFF is "я".
    EXPECT_EQ(line("1;2;"), "1;2;200;1;Нуль байт \xc2\x98 и я | ;1;AB;;01.02.2024;;;;;1;;;;;");
    EXPECT_NE(bytes.find("\xcd\xf3\xeb\xfc \xe1\xe0\xe9\xf2 \x98 \xe8 \xff"), std::string::npos);
    EXPECT_EQ(line("1;4;"), "1;4;400;;//  не комментарий | а имя;;;1;;;;;;1;;;;;");
    EXPECT_EQ(line("2;5;"), "2;5;Строка с табуляцией;вторая \xc2\x98я;;;;;;;;;;;;;;;;;;");
    EXPECT_EQ(line("2;6;"), "2;6;текст  с точкой с запятой;;;;;;;;;;;;;;;;;;;");
    EXPECT_EQ(line("2;7;"), "2;7;последнее;;;;;;;;;;;;;;;;;;;");
}

TEST(RoundTrip, FullWidthClNameLinesSurviveAReload)
{
    test::ScaleHarness h;
    h.connectionSettings.connectionParams.Model = scale::ScaleModel::CL5000;
    h.connectionSettings.connectionParams.CAS_SprNumChar = 40;
    const std::string line1(40, 'A');
    const std::string line2 = std::string(39, 'B') + "Z";
    const auto file = test::writeDataFile(h.dir / "in.txt", {"1;1;0;1;" + line1 + "|" + line2 + ";"});
    for (int pass = 0; pass < 2; ++pass) {
        ASSERT_TRUE(exchange::LoadDataFile(h.ctx, file, exchange::kServerDatabaseLoad).ok());
        ASSERT_EQ(h.ctx.Records.goods().size(), 1u);
        EXPECT_EQ(h.ctx.Records.goods()[0].NameLine1.str(), line1);
        EXPECT_EQ(h.ctx.Records.goods()[0].NameLine2.str(), line2);
        ASSERT_TRUE(exchange::WriteTablesFile(h.ctx, h.connectionSettings.connection(), file));
    }
}

// Goods and messages with what the written lines carry besides texts:
// dates, times of day, negative numbers, the scale server's marks; names
// and lines with blanks, digits, points, colons, minus signs and "?" (and
// none of the separators the option keeps: a text loses those to blanks).
const std::vector<std::string> kEveryKindOfField = {
    "1;5;-7;;Молоко 2.5% | 1-литр: пакет;1;AB;-150;01.02.2024;5;-500;3;7;2;02.03.2024 "
    "10:15:30;-12;3400;7;1;0;"
    "04.03.2024 9:05:00;",
    "1;6;100;1;Что? | Хлеб серый;;;4550;;;;;;1;;;;;0;1;29.02.2024;",
    "1;12;0;2;Сыр российский весовой;;;1;;;;;;3;;;;;1;1;;",
    "2;7;Акция: скидка 10%;до 01.04.2024 9:00;-5 руб.;Новый разделитель полей;;;;;;;;;;;;;;;;1;0;"
    "03.03.2024 18:30:00;",
};

// Whatever the separator fields hold, a file the program writes reads back
// as the same records. A field separator the lines use for anything else (a
// date's point, a time's colon, a minus sign, a digit, the comment mark, "?"
// and what the file's code page lacks, the name marker) is written as ";";
// a marker a written name cannot carry (the field separator, a no-break
// space, "?" and what the code page lacks) as "|".
TEST(RoundTrip, EveryFieldComesBackWhateverTheSeparatorOptions)
{
    struct Case {
        const char* separator;
        const char* marker;
        const char* writtenSeparator;
        const char* writtenMarker;
    };
    for (const Case& c :
         {Case{";", "|", ";", "|"},        Case{",", "|", ",", "|"},   Case{"\t", "|", "\t", "|"},
          Case{"#", "|", "#", "|"},        Case{"ж", "|", "ж", "|"},   Case{"*", "|", "*", "|"},
          Case{"+", "|", "+", "|"},        Case{"\"", "|", "\"", "|"}, Case{"\xc2\xa0", "|", "\xc2\xa0", "|"},
          Case{".", "|", ";", "|"},        Case{":", "|", ";", "|"},   Case{"-", "|", ";", "|"},
          Case{"0", "|", ";", "|"},        Case{"2", "|", ";", "|"},   Case{"9", "|", ";", "|"},
          Case{"/", "|", ";", "|"},        Case{"?", "|", ";", "|"},   Case{"|", "|", ";", "|"},
          Case{"☕", "|", ";", "|"},        Case{" ", "|", ";", "|"},   Case{"", "|", ";", "|"},
          Case{";", "#", ";", "#"},        Case{";", "~", ";", "~"},   Case{"|", "#", "|", "#"},
          Case{";", ";", ";", "|"},        Case{";", "?", ";", "|"},   Case{";", "☕", ";", "|"},
          Case{";", "\xc2\xa0", ";", "|"}, Case{".", ";", ";", "|"}}) {
        SCOPED_TRACE(std::string("separator option '") + c.separator + "', marker '" + c.marker + "'");
        test::ScaleHarness first;
        first.optionsSource.programOptions.CB_ScalesServer = true;
        const auto input = test::writeDataFile(first.dir / "in.txt", kEveryKindOfField);
        ASSERT_EQ(exchange::LoadDataFile(first.ctx, input, exchange::kServerDatabaseLoad).rejectedLines, 0u);
        ASSERT_EQ(first.ctx.Records.goods().size(), 3u);
        ASSERT_EQ(first.ctx.Records.messages().size(), 1u);

        first.optionsSource.programOptions.Separator = c.separator;
        first.optionsSource.programOptions.SepEnter = c.marker;
        const std::string written = (first.dir / "ScalesBD.dat").string();
        ASSERT_TRUE(exchange::WriteTablesFile(first.ctx, first.connectionSettings.connection(), written));
        const auto lines = test::dataFileLines(written);
        const std::string sep = c.writtenSeparator;
        const std::string marker = c.writtenMarker;
        EXPECT_NE(std::find(lines.begin(), lines.end(), sep + " // РазделительПолей "), lines.end());
        EXPECT_NE(std::find(lines.begin(), lines.end(), marker + " // РазделительСтрок"), lines.end());

        test::ScaleHarness again;
        again.optionsSource.programOptions.CB_ScalesServer = true;
        const auto result = exchange::LoadDataFile(again.ctx, written, exchange::kServerDatabaseLoad);
        EXPECT_EQ(result.rejectedLines, 0u);
        const auto& goods = first.ctx.Records.goods();
        const auto& reloaded = again.ctx.Records.goods();
        EXPECT_TRUE(test::sameGoodsAfterReload(std::vector(goods.begin(), goods.end()),
                                               std::vector(reloaded.begin(), reloaded.end()), marker));
        const auto& messages = first.ctx.Records.messages();
        const auto& messagesAgain = again.ctx.Records.messages();
        EXPECT_TRUE(std::vector(messagesAgain.begin(), messagesAgain.end()) ==
                    std::vector(messages.begin(), messages.end()));
    }
}

} // namespace
