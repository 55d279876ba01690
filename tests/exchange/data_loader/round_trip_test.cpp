#include "exchange/data_loader/data_file_loader.h"
#include "exchange/data_writers/tables_file_writer.h"
#include "logged_lines.h"
#include "support/paths.h"
#include "support/scale_harness.h"
#include "text_file_support.h"

#include <gtest/gtest.h>

namespace {

using namespace vendrok;

// Loads the file with the default options, which the file's own separator
// lines must override, then saves it with the options given.
std::string saveAfterLoading(const std::string& input, const std::filesystem::path& output,
                             const scale::ProgramOptions& options)
{
    test::ScaleHarness h;
    const auto result = exchange::LoadDataFile(h.ctx, input, exchange::kOpenFileLoad);
    h.services.programOptions = options;
    EXPECT_TRUE(result.ok());
    EXPECT_EQ(result.rejectedLines, 0u);
    EXPECT_TRUE(exchange::WriteTablesFile(h.ctx, h.services.connection(), output.string()));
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
    h.services.connectionParams.Model = scale::ScaleModel::CL5000;
    h.services.connectionParams.CAS_SprNumChar = 40;
    const std::string line1(40, 'A');
    const std::string line2 = std::string(39, 'B') + "Z";
    const auto file = test::writeDataFile(h.dir / "in.txt", {"1;1;0;1;" + line1 + "|" + line2 + ";"});
    for (int pass = 0; pass < 2; ++pass) {
        ASSERT_TRUE(exchange::LoadDataFile(h.ctx, file, exchange::kServerDatabaseLoad).ok());
        ASSERT_EQ(h.ctx.Records.goods().size(), 1u);
        EXPECT_EQ(h.ctx.Records.goods()[0].NameLine1.str(), line1);
        EXPECT_EQ(h.ctx.Records.goods()[0].NameLine2.str(), line2);
        ASSERT_TRUE(exchange::WriteTablesFile(h.ctx, h.services.connection(), file));
    }
}

} // namespace
