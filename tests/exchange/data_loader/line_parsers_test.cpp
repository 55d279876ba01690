/*
 * Runs short data files through the loader and checks the records, the result and the log they
 * leave. Lines that start with 1 carry goods and lines that start with 2 carry messages. Each load
 * gets a fresh LoaderHarness, so no records or options pass from one case to another; options and
 * existing records must be set before load is called. Merge mode is chosen by kServerInputLoad
 * together with a RecordingServerHandler, and its goods are read from the handler's mergedGoods.
 */
#include "loader_support.h"
#include "logged_lines.h"
#include "platform/date_time.h"
#include "platform/text_utils.h"

#include <gtest/gtest.h>

namespace {

using namespace vendrok;
using exchange::LoadStatus;
using test::LoggedLine;
using Log = std::vector<LoggedLine>;

// The log texts are compared whole, so the spacing and the entities without semicolons are part of
// what is expected.
const std::string kIndent = "&nbsp&nbsp&nbsp&nbsp&nbsp ";
const std::string kGoOn =
    kIndent + "Продолжаем обработку файла дальше (см. \"настройки\"/\"параметры программы\")";
const std::string kStop = kIndent + "Прерываем обработку файла (см. \"настройки\"/\"параметры программы\")";

// The log entries after the three opening lines of a load and before the
// lines that say what went into memory.
Log lineReports(const scale::ScaleContext& ctx)
{
    auto log = test::loggedLines(ctx);
    // The log must hold at least three entries here, as erasing past its end is undefined. The
    // closing lines are taken off by their prefix because their number is not fixed.
    log.erase(log.begin(), log.begin() + 3);
    while (!log.empty() && log.back().text.starts_with("Загружены "))
        log.pop_back();
    return log;
}

Log redLines(std::initializer_list<std::string> texts)
{
    Log log;
    for (const auto& text : texts)
        log.push_back({scale::LogError, text});
    return log;
}

TEST(GoodsLineParser, EveryFieldOfTheLine)
{
    test::LoaderHarness h;
    // Fields count from 1: the name is field 5, the price 8, the goods type 14, the erase date 15
    // and the three totals 16 to 18. Field 14 is empty here, and TypeGoods still comes out as 1.
    // The bar in the name stays in Name and splits the text between NameLine1 and NameLine2.
    h.load({"1;5;100;;Сыр | твёрдый;1;AB;12345;01.02.2024;;1500;3;7;;05.03.2024 "
            "9:30:00;10;20;30;1;1;01.03.2024;"});
    ASSERT_EQ(h.ctx.Records.goods().size(), 1u);
    const auto& r = h.ctx.Records.goods()[0];
    EXPECT_EQ(r.PLU, 5);
    EXPECT_EQ(r.Code, 100);
    EXPECT_EQ(r.Align, 0);
    EXPECT_EQ(r.Image, 1);
    EXPECT_EQ(r.LabelImage.str(), "AB");
    EXPECT_EQ(r.Price, 12345);
    EXPECT_EQ(r.LifeDate, platform::encodeDate(2024, 2, 1));
    EXPECT_EQ(r.LifeDays, 0);
    EXPECT_EQ(r.Tare, 1500);
    EXPECT_EQ(r.GroupCode, 3);
    EXPECT_EQ(r.MessageStr, 7);
    EXPECT_EQ(r.TypeGoods, 1);
    EXPECT_DOUBLE_EQ(r.RO_DateErase, platform::encodeDateTime({2024, 3, 5, 9, 30, 0, 0}));
    EXPECT_EQ(r.RO_TtlSumma, 10);
    EXPECT_EQ(r.RO_TtlWeight, 20);
    EXPECT_EQ(r.RO_TtlCount, 30);
    // Outside scale-server mode the marks are not read.
    EXPECT_EQ(r.SS_Updated, 0);
    EXPECT_EQ(r.SS_DateUpdate, 0);
    EXPECT_EQ(r.Name.str(), "Сыр | твёрдый");
    // Centred lines are filled to the line width.
    EXPECT_EQ(platform::trim(r.NameLine1.str()), "Сыр");
    EXPECT_EQ(platform::trim(r.NameLine2.str()), "твёрдый");
}

TEST(GoodsLineParser, ValueRules)
{
    test::LoaderHarness h;
    h.optionsSource.programOptions.CB_ScalesServer = true;
    // Odd values are adjusted without a log entry. Align 5 becomes 0 and goods type 0 becomes 1.
    // Image and goods type keep the low byte: 300 gives 44 and 258 gives 2. The label text is
    // trimmed and then cut to five characters, and 31.02.2024 gives date 0. In the last line field
    // 17 is x, so the 3 in field 18 is not taken as the count, yet the 7 in field 19 still sets
    // the mark to 1.
    h.load({"1;1;0;5;a;;;;;;;;;0;;;;;1;0;05.03.2024 10:00:00;",
            "1;2;0;;b;300;  AB CDEFG ;;31.02.2024;;;;;258;", "1;3;0;;ends after the name",
            "1;4;0;;d;;;;;;;;;2;;1;x;3;7;;"});
    ASSERT_EQ(h.ctx.Records.goods().size(), 4u);
    const auto& s = h.ctx.Records.goods();
    EXPECT_EQ(s[0].Align, 0);
    EXPECT_EQ(s[0].TypeGoods, 1);
    EXPECT_EQ(s[0].SS_Updated, 1);
    EXPECT_DOUBLE_EQ(s[0].SS_DateUpdate, platform::encodeDateTime({2024, 3, 5, 10, 0, 0, 0}));
    EXPECT_EQ(s[1].Image, 300 % 256);
    EXPECT_EQ(s[1].LabelImage.str(), "AB CD");
    EXPECT_EQ(s[1].LifeDate, 0);
    EXPECT_EQ(s[1].TypeGoods, 2);
    EXPECT_EQ(s[2].TypeGoods, 1);
    EXPECT_EQ(s[2].Price, 0);
    // A total that does not convert ends the totals quietly; the marks are
    // still read from their own fields.
    EXPECT_EQ(s[3].RO_TtlSumma, 1);
    EXPECT_EQ(s[3].RO_TtlWeight, 0);
    EXPECT_EQ(s[3].RO_TtlCount, 0);
    EXPECT_EQ(s[3].SS_Updated, 1);
    EXPECT_EQ(lineReports(h.ctx), Log{});
}

TEST(GoodsLineParser, FieldErrorsAreReportedWithTheirFieldAndTheLineIsDropped)
{
    struct Case {
        const char* line;
        const char* field;
        const char* error;
    };
    // Each line is good up to the field named beside it, since the report is about the first field
    // that fails. PLU 0 does convert, but the rule that a PLU is at least 1 refuses it with a text
    // of its own.
    const Case cases[] = {
        {"1;;100;", "2 \"PLU - PLU, целое число\"", "'' is not a valid integer value"},
        {"1;y5;", "2 \"PLU - PLU, целое число\"", "'y5' is not a valid integer value"},
        {"1;0;", "2 \"PLU - PLU, целое число\"", "номер PLU должен быть не меньше 1"},
        {"1;5;1 00;", "3 \"Code - код товара, целое число\"", "'1 00' is not a valid integer value"},
        {"1;5;0;a;", "4 \"Align - выравнивание: 0-по центру, 1-по левому краю, 2-оставить как есть\"",
         "'a' is not a valid integer value"},
        {"1;5;0;;n;i;", "6 \"Image - код картинки, число: 0, 1, 2\"", "'i' is not a valid integer value"},
        {"1;5;0;;n;;;abc;", "8 \"Price - цена, целое число\"", "'abc' is not a valid integer value"},
        {"1;5;0;;n;;;;;d;", "10 \"LifeDays - срок годности, число дней\"",
         "'d' is not a valid integer value"},
        {"1;5;0;;n;;;;;;t;", "11 \"Tare - тара, целое число\"", "'t' is not a valid integer value"},
        {"1;5;0;;n;;;;;;;g;", "12 \"GroupCode - код группы, целое число\"",
         "'g' is not a valid integer value"},
        {"1;5;0;;n;;;;;;;;m;", "13 \"MessageStr - номер сообщения, целое число\"",
         "'m' is not a valid integer value"},
        {"1;5;0;;n;;;;;;;;;1.5;",
         "14 \"TypeGoods - Тип товара для CAS CL ХХХХ (0, 1 - весовой, 2 - штучный, 3 - счетный) \"",
         "'1.5' is not a valid integer value"},
    };
    for (const auto& c : cases) {
        test::LoaderHarness h;
        // The good second line shows that loading went on. A dropped line leaves the result ok and
        // is seen only in rejectedLines and the log.
        const auto result = h.load({c.line, "1;9;0;;next;"});
        EXPECT_TRUE(result.ok()) << c.line;
        EXPECT_EQ(result.rejectedLines, 1u) << c.line;
        ASSERT_EQ(h.ctx.Records.goods().size(), 1u) << c.line;
        EXPECT_EQ(h.ctx.Records.goods()[0].PLU, 9);
        const auto reports = lineReports(h.ctx);
        // Guards the range below: taking begin() + 4 from a shorter log would be undefined.
        ASSERT_GE(reports.size(), 4u);
        EXPECT_EQ(Log(reports.begin(), reports.begin() + 4),
                  redLines({"Ошибка загрузки файла:", kIndent + "Строка файла: 1; \"" + c.line + "\"",
                            kIndent + "Поле в строке: " + c.field + "; Ошибка: " + c.error, kGoOn}))
            << c.line;
        EXPECT_EQ(reports.back(), (LoggedLine{scale::LogError, "Не загружено строк файла из-за ошибок: 1"}));
    }
}

TEST(GoodsLineParser, WithTheOptionAFieldErrorStopsTheFile)
{
    test::LoaderHarness h;
    // With this option true, a field error ends the load as Stopped. PLU 4, stored before the
    // error, stays in memory, and the line for PLU 9 is not loaded.
    h.optionsSource.programOptions.CB_NotBreak = true;
    const auto result = h.load({"1;4;0;;first;", "1;5;0;;n;;;abc;", "1;9;0;;never read;"});
    EXPECT_EQ(result.status, LoadStatus::Stopped);
    ASSERT_EQ(h.ctx.Records.goods().size(), 1u);
    EXPECT_EQ(h.ctx.Records.goods()[0].PLU, 4);
    const auto reports = lineReports(h.ctx);
    ASSERT_GE(reports.size(), 4u);
    // The fourth entry is where the two modes differ: this text takes the place of kGoOn.
    EXPECT_EQ(reports[3], (LoggedLine{scale::LogError, kStop}));
}

TEST(GoodsLineParser, DuplicatePlusLastLineWins)
{
    test::LoaderHarness h;
    // The later line replaces the whole record and is not merged into it: its price field is
    // empty, so the earlier 100 turns into 0. The record keeps its place in the list, with PLU 5
    // still ahead of PLU 6.
    h.load({"1;5;100;;first;;;100;", "1;6;0;;other;", "1;5;200;;second;;;;;;;;;;;;;;"});
    ASSERT_EQ(h.ctx.Records.goods().size(), 2u);
    EXPECT_EQ(h.ctx.Records.goods()[0].PLU, 5);
    EXPECT_EQ(h.ctx.Records.goods()[0].Code, 200);
    EXPECT_EQ(h.ctx.Records.goods()[0].Price, 0);
    EXPECT_EQ(platform::trim(h.ctx.Records.goods()[0].NameLine1.str()), "second");
    EXPECT_EQ(lineReports(h.ctx), redLines({"Данные для PLU № 5 уже есть в файле",
                                            "Cтрока файла № 3: 1;5;200;;second;;;;;;;;;;;;;;",
                                            "Ранее загруженные данные будут перезаписаны последними"}));
}

TEST(GoodsLineParser, ABadDuplicateLeavesTheEarlierRecordWhole)
{
    test::LoaderHarness h;
    // Code 200 and the new name come before the bad price in field 8. None of them may reach the
    // stored record, so a line has to be parsed to its end before it replaces anything.
    h.load({"1;5;100;;first;;;100;", "1;5;200;;second;;;abc;"});
    ASSERT_EQ(h.ctx.Records.goods().size(), 1u);
    EXPECT_EQ(h.ctx.Records.goods()[0].Code, 100);
    EXPECT_EQ(h.ctx.Records.goods()[0].Price, 100);
    EXPECT_EQ(platform::trim(h.ctx.Records.goods()[0].NameLine1.str()), "first");
}

TEST(MessageLineParser, LinesNumbersAndDuplicates)
{
    test::LoaderHarness h;
    // Texts are stored by position, with field 3 going to S[0] and field 21 to S[18]. The 25 texts
    // on this line cause no error.
    std::string many = "2;3";
    for (int i = 1; i <= 25; ++i)
        many += ";s" + std::to_string(i);
    const std::string longText(60, 'x');
    // Message 4 has no text, so it is refused and counted while the load stays ok. The last line
    // takes the place of the first one, as both have number 3, and the 60 characters of message 5
    // are cut to 54.
    const auto result = h.load({"2;3;old;", "2;4;;;", "2;5;" + longText + ";", many});
    EXPECT_TRUE(result.ok());
    ASSERT_EQ(h.ctx.Records.messages().size(), 2u);
    const auto& m3 = h.ctx.Records.messages()[0];
    EXPECT_EQ(m3.Number, 3);
    EXPECT_EQ(m3.S[0].str(), "s1");
    EXPECT_EQ(m3.S[18].str(), "s19");
    EXPECT_EQ(h.ctx.Records.messages()[1].S[0].str(), std::string(54, 'x'));
    EXPECT_EQ(lineReports(h.ctx),
              redLines({kIndent + "Строка: 2; \"Нет данных в сообщении\"",
                        "Данные для ссобщения № 3 уже есть в файле", "Cтрока файла № 4: " + many,
                        "Ранее загруженные данные будут перезаписаны последними",
                        "Не загружено строк файла из-за ошибок: 1"}));
}

// What would be blank once written is refused as blank: no-break spaces,
// control characters and the separator the program writes with.
TEST(MessageLineParser, AMessageBlankOnceWrittenIsRefused)
{
    test::LoaderHarness h;
    // The third line switches the separator from a semicolon to a comma, so in the lines after it
    // a semicolon is plain text. It is stored as a space: message 3 becomes blank and is refused,
    // while message 4 keeps " x". The separator line counts in the numbering, which is why the
    // refused lines are 1, 2 and 4.
    const auto result = h.load(
        {"2;1;\xc2\xa0;", "2;2;\t\x01 ;\xc2\xa0\xc2\xa0;", ", // РазделительПолей ", "2,3,;,", "2,4,;x,"});
    EXPECT_TRUE(result.ok());
    EXPECT_EQ(result.rejectedLines, 3u);
    EXPECT_EQ(result.firstRefusedLine, 1u);
    EXPECT_EQ(result.firstRefusal, "Нет данных в сообщении");
    ASSERT_EQ(h.ctx.Records.messages().size(), 1u);
    EXPECT_EQ(h.ctx.Records.messages()[0].Number, 4);
    EXPECT_EQ(h.ctx.Records.messages()[0].S[0].str(), " x");
    const auto reports = lineReports(h.ctx);
    for (const char* line : {"1", "2", "4"})
        EXPECT_NE(std::find(reports.begin(), reports.end(),
                            LoggedLine{scale::LogError,
                                       kIndent + "Строка: " + line + "; \"Нет данных в сообщении\""}),
                  reports.end())
            << line;
}

TEST(MessageLineParser, ABadNumberStopsTheFile)
{
    test::LoaderHarness h;
    // An empty message number stops the load even with default options, where a bad goods field
    // only drops its line. Message 1 stays loaded and message 3 is not reached.
    const auto result = h.load({"2;1;a;", "2;;b;", "2;3;c;"});
    EXPECT_EQ(result.status, LoadStatus::Stopped);
    ASSERT_EQ(h.ctx.Records.messages().size(), 1u);
    const auto reports = lineReports(h.ctx);
    ASSERT_GE(reports.size(), 3u);
    EXPECT_EQ(
        Log(reports.begin(), reports.begin() + 3),
        redLines({"Ошибка загрузки файла:", kIndent + "Строка: 2; \"2;;b;\"",
                  kIndent + "Поле: 2 \"Number - номер сообщения, целое число\"; Ошибка: '' is not a valid "
                            "integer value"}));
}

TEST(MergeModePlu, ByCodeOrTheLowestFreeNeverAnUnrelatedRecord)
{
    test::LoaderHarness h;
    // The existing records hold PLU 1 with code 100, and PLU 2 and 4 with code 0. Code 0 means no
    // code, so it must not match either of the last two.
    for (const auto& [plu, code] : {std::pair{1, 100}, std::pair{2, 0}, std::pair{4, 0}}) {
        auto r = test::goods(plu, "db");
        r.Code = code;
        h.ctx.Records.goodsToChange().append(r);
    }
    test::RecordingServerHandler server;
    // Code 100 finds PLU 1. The line with code 0 gets 3, the lowest gap, and code 555 then gets 5,
    // as 1 to 4 are taken. PLU 7 is used as given, and code 556 gets 6. A number handed out has to
    // count as used at once, or two lines of one file would share it.
    const auto result = h.load(
        {"1;;100;;by code;", "1;0;0;;no code;", "1;-3;555;;new code;", "1;7;0;;given;", "1;;556;;next free;"},
        exchange::kServerInputLoad, &server);
    EXPECT_TRUE(result.ok());
    std::vector<std::pair<std::int32_t, std::int32_t>> merged;
    for (const auto& r : server.mergedGoods)
        merged.emplace_back(r.PLU, r.Code);
    EXPECT_EQ(merged, (std::vector<std::pair<std::int32_t, std::int32_t>>{
                          {1, 100}, {3, 0}, {5, 555}, {7, 0}, {6, 556}}));
    const auto log = lineReports(h.ctx);
    // Two entries for each of the four lines without a usable PLU; the line that gives PLU 7 adds
    // none.
    const Log expected{{scale::LogCommand, " СВ: PLU для кода 100 не задано в исходном файле."},
                       {scale::LogCommand, " СВ: с кодом 100 найдено PLU: 1"},
                       {scale::LogCommand, " СВ: PLU для кода 0 не задано в исходном файле."},
                       {scale::LogCommand, " СВ: коду 0 присвоен PLU: 3"},
                       {scale::LogCommand, " СВ: PLU для кода 555 не задано в исходном файле."},
                       {scale::LogCommand, " СВ: коду 555 присвоен PLU: 5"},
                       {scale::LogCommand, " СВ: PLU для кода 556 не задано в исходном файле."},
                       {scale::LogCommand, " СВ: коду 556 присвоен PLU: 6"}};
    ASSERT_GE(log.size(), expected.size());
    EXPECT_EQ(Log(log.begin(), log.begin() + 8), expected);
}

TEST(MergeModePlu, NoLineTakesPluZeroWhenEveryPluIsInUse)
{
    test::LoaderHarness h;
    h.ctx.Records.goodsToChange().reserve(exchange::UsedPluSet::kMaxFreePLU);
    for (std::int32_t plu = 1; plu <= exchange::UsedPluSet::kMaxFreePLU; ++plu)
        h.ctx.Records.goodsToChange().append(test::goods(plu, ""));
    test::RecordingServerHandler server;
    // The limit holds for the search alone: a line that names PLU 100000 itself is still taken,
    // while the line without a PLU is dropped, not stored under 0.
    const auto result =
        h.load({"1;;777;;no room;", "1;100000;0;;given;"}, exchange::kServerInputLoad, &server);
    EXPECT_EQ(result.rejectedLines, 1u);
    ASSERT_EQ(server.mergedGoods.size(), 1u);
    EXPECT_EQ(server.mergedGoods[0].PLU, 100000);
    const auto reports = lineReports(h.ctx);
    ASSERT_GE(reports.size(), 2u);
    // Entry 0 says that the PLU was not given, so the refusal comes second.
    EXPECT_EQ(reports[1],
              (LoggedLine{scale::LogError, " СВ: для кода 777 нет свободного PLU (все от 1 до 99999 "
                                           "заняты), строка файла № 1 не загружена"}));
}

TEST(MergeModePlu, OutsideMergeModeAMissingPluIsAnError)
{
    test::LoaderHarness h;
    auto r = test::goods(1, "db");
    r.Code = 100;
    h.ctx.Records.goodsToChange().append(r);
    // Code 100 belongs to PLU 1, but a default load doesn't look a PLU up by code. The line is
    // refused, and the existing record keeps its name.
    const auto result = h.load({"1;;100;;x;"});
    EXPECT_EQ(result.rejectedLines, 1u);
    EXPECT_EQ(h.ctx.Records.goods().size(), 1u);
    EXPECT_EQ(platform::trim(h.ctx.Records.goods()[0].NameLine1.str()), "db");
}

} // namespace
