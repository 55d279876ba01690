/*
 * Runs a merge of input lines into a small scale database and checks what it leaves behind: the
 * records' values, their update and deletion marks, their change dates and the log. A test first
 * sets options, loads the database and backdates records, then merges one or more files. Options
 * go in before loading, and dates before merging, because the merge reads both. The log is emptied
 * at the start of a merge, so log checks see the latest one alone. Stamps written by a merge equal
 * now() as long as the test has not advanced the harness clock.
 */
#include "server_merge_support.h"

#include "exchange/data_writers/tables_file_writer.h"
#include "platform/date_time.h"
#include "scale/log/log_level.h"
#include "scale/records/record_text.h"

#include <gtest/gtest.h>

namespace {

using namespace vendrok;
using scale::LogCommand;
using scale::LogError;
using scale::LogNote;
using scale::LogSuccess;
using test::goodsLine;
using test::LoggedLine;
using test::MergeHarness;

// The harness clock's moment and a few days around it.
platform::DateTime now()
{
    return platform::encodeDateTime({2024, 3, 5, 14, 5, 0, 0});
}
// A DateTime counts days, with the time of day as the fraction, so subtracting whole days keeps
// the hour: daysAgo(2) is 3 March 2024, 14:05. Half a day is 0.5, which the ageing test uses.
platform::DateTime daysAgo(int days)
{
    return now() - days;
}

// Builds the text the merge logs for a record, from the record as stored. Called after the merge,
// it therefore shows the new values: a price of 1200 gives "12.00". Calling it before the merge
// would give the old price.
std::string facts(const scale::GoodsRecord& r)
{
    return "PLU: " + std::to_string(r.PLU) + "; Код: " + std::to_string(r.Code) + "; " + r.Name.str() +
           "; Цена: " + scale::PriceText(r.Price) + ";";
}

// ---- Goods: a table of cases ---------------------------------------------

struct GoodsCase {
    // Becomes part of the test's name through the generator at the end of the suite, so it has to
    // be unique and made of letters, digits or underscores.
    const char* name;
    bool alwaysDownload;
    std::string fileLine;
    // What PLU 5 holds afterwards and what was logged about it.
    std::int32_t price;
    // The expected SS_Updated of PLU 5: 1 when the record has to go to the scale, 0 when the scale
    // already has it.
    std::uint8_t updated;
    std::uint8_t deleted;
    // The expected change date of PLU 5. now() means the merge stamped the record; daysAgo(2) is
    // the date given before the merge and means it was left alone.
    platform::DateTime date;
    // "{facts}" stands for PLU 5's facts afterwards, "{facts7}" for PLU 7's.
    std::vector<LoggedLine> lines;
};

class GoodsMergeCase : public ::testing::TestWithParam<GoodsCase> {};

// Runs one file line against the same two records. PLU 5 is the one a case is about, while PLU 6
// is in none of the files and shows that a record missing from the input keeps its mark and date.
TEST_P(GoodsMergeCase, MarksAndLogLines)
{
    const GoodsCase& c = GetParam();
    MergeHarness h;
    h.optionsSource.programOptions.CB_AlwaysDownload = c.alwaysDownload;
    h.database({goodsLine(5, 100, "Сыр", 1000), goodsLine(6, 101, "Хлеб", 500)});
    // Both records get a date that differs from now(), otherwise a new stamp could not be told
    // from an untouched one. Two days is also well under the 30 after which the merge marks goods
    // for deletion.
    h.changedOn(5, daysAgo(2));
    h.changedOn(6, daysAgo(2));

    const auto result = h.mergeFile({c.fileLine});
    EXPECT_TRUE(result.ok());
    const auto& r = h.goods(5);
    EXPECT_EQ(r.Price, c.price);
    EXPECT_EQ(r.SS_Updated, c.updated);
    EXPECT_EQ(r.SS_Delete, c.deleted);
    EXPECT_DOUBLE_EQ(r.SS_DateUpdate, c.date);
    // The other database record is untouched.
    EXPECT_EQ(h.goods(6).SS_Updated, 0);
    EXPECT_DOUBLE_EQ(h.goods(6).SS_DateUpdate, daysAgo(2));

    std::vector<LoggedLine> expected{
        {LogCommand, " Сервер Весов: поиск изменений данных по товарам в БД весов."}};
    // The line is taken by copy because its placeholder is replaced below, and the test parameter
    // is const.
    for (auto line : c.lines) {
        // The placeholder is filled in only now because the facts come from the merged record. The
        // 7 is the length of "{facts}"; that text does not match inside "{facts7}", where a digit
        // stands before the brace.
        if (const auto at = line.text.find("{facts}"); at != std::string::npos)
            line.text.replace(at, 7, facts(r));
        // PLU 7 is looked up just for a line that names it. In the cases that never create it, the
        // lookup itself would fail the test.
        if (const auto at = line.text.find("{facts7}"); at != std::string::npos)
            line.text.replace(at, 8, facts(h.goods(7)));
        expected.push_back(line);
    }
    auto logged = h.log();
    // The merge's lines come between the reading's notes and the summary.
    const auto first = std::find(logged.begin(), logged.end(), expected.front());
    ASSERT_NE(first, logged.end());
    // Compares a run of lines starting at the search heading, so order and adjacency count. The
    // length is capped at what the log still holds: a log that is too short gives a failed
    // comparison instead of a read past its end.
    EXPECT_EQ(std::vector<LoggedLine>(
                  first, first + std::min<std::ptrdiff_t>(logged.end() - first, expected.size())),
              expected);
}

// The expected values describe PLU 5 even where the file is about another record: in NewPlu it
// keeps price 1000 and its old date. EveryFieldDiffers fixes the order of the difference lines,
// which is that of the fields in the file line. It also shows how empty database fields read: no
// date prints as 30.12.1899, and an empty goods type counts as 1. A tare of 250 prints as 0.250.
// In CodeOnly, code 100 leads to PLU 5, so the line is a price change and not a new record.
INSTANTIATE_TEST_SUITE_P(
    Cases, GoodsMergeCase,
    ::testing::Values(GoodsCase{"Changed",
                                false,
                                goodsLine(5, 100, "Сыр", 1200),
                                1200,
                                1,
                                0,
                                now(),
                                {{LogCommand, " СВ: Изменен {facts}"},
                                 {LogNote, " - различие в цене: старая: 10.00; новая: 12.00;"}}},
                      GoodsCase{
                          "EveryFieldDiffers",
                          false,
                          "1;5;300;1;Масло;2;AB;1200;01.02.2025;7;250;3;9;2;",
                          1200,
                          1,
                          0,
                          now(),
                          {{LogCommand, " СВ: Изменен {facts}"},
                           {LogNote, " - различие в выравнивание: старое: 0; новое: 1;"},
                           {LogNote, " - различие в коде товара: старый: 100; новый: 300;"},
                           {LogNote, " - различие в наименовании: старое: \"Сыр\"; новое: \"Масло\";"},
                           {LogNote, " - различие в коде картинки: старый: 0; новый: 2;"},
                           {LogNote, " - различие в тексте под картинку: старый: \"\"; новый: \"AB\";"},
                           {LogNote, " - различие в цене: старая: 10.00; новая: 12.00;"},
                           {LogNote, " - различие в дате годности: старая: 30.12.1899; новая: 01.02.2025;"},
                           {LogNote, " - различие в сроке годности: старый: 0; новый: 7;"},
                           {LogNote, " - различие в таре: старая: 0.000; новая: 0.250;"},
                           {LogNote, " - различие в коде группы: старый: 0; новый: 3;"},
                           {LogNote, " - различие в сообщении: старое: 0; новое: 9;"},
                           {LogNote, " - различие в типе товара: старое: 1; новое: 2;"}}},
                      // Seen again unchanged: no upload, but its age starts anew.
                      GoodsCase{"Equal",
                                false,
                                goodsLine(5, 100, "Сыр", 1000),
                                1000,
                                0,
                                0,
                                now(),
                                {{LogSuccess, " СВ: Без изменений {facts}"}}},
                      // Trailing blanks of the name and the sales totals are not compared.
                      GoodsCase{"EqualButBlanksAndTotals",
                                false,
                                goodsLine(5, 100, "Сыр  ", 1000, ";;;;;;;700;800;900;"),
                                1000,
                                0,
                                0,
                                now(),
                                {{LogSuccess, " СВ: Без изменений {facts}"}}},
                      GoodsCase{"EqualAlwaysDownload",
                                true,
                                goodsLine(5, 100, "Сыр", 1000),
                                1000,
                                1,
                                0,
                                now(),
                                {{LogCommand, " СВ: Изменен {facts}"}}},
                      GoodsCase{"NewPlu",
                                false,
                                goodsLine(7, 102, "Чай", 300),
                                1000,
                                0,
                                0,
                                daysAgo(2),
                                {{LogNote, " СВ: Введен новый товар, {facts7}"}}},
                      // A line without a PLU takes the PLU of the database's record with its code.
                      GoodsCase{"CodeOnly",
                                false,
                                "1;;100;;Сыр;;;1500;;;;;;;",
                                1500,
                                1,
                                0,
                                now(),
                                {{LogCommand, " СВ: Изменен {facts}"},
                                 {LogNote, " - различие в цене: старая: 10.00; новая: 15.00;"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GoodsMerge, ACodeOnlyLineWithAnUnknownCodeTakesTheLowestFreePlu)
{
    MergeHarness h;
    h.database({goodsLine(1, 100, "Сыр", 1000), goodsLine(3, 101, "Хлеб", 500)});
    // An empty PLU and a PLU of 0 are treated alike. PLUs 1 and 3 are taken, so code 555 gets 2.
    // Code 556 then gets 4, because the number given out one line earlier already counts as taken.
    h.mergeFile({"1;;555;;Чай;;;300;;;;;;;", "1;0;556;;Кофе;;;400;;;;;;;"});
    EXPECT_EQ(h.goods(2).Code, 555);
    EXPECT_EQ(h.goods(4).Code, 556);
    EXPECT_EQ(h.goods(2).SS_Updated, 1);
    EXPECT_TRUE(h.logged({LogCommand, " СВ: коду 555 присвоен PLU: 2"}));
}

TEST(GoodsMerge, AnEmptyDatabaseBecomesTheFileAllMarked)
{
    MergeHarness h;
    // The file lists PLU 2 before PLU 1 on purpose: the log lines checked below must follow the
    // order of the file, not that of the numbers.
    const auto result = h.mergeFile({goodsLine(2, 20, "Чай", 300), goodsLine(1, 10, "Кофе", 400)});
    EXPECT_TRUE(result.ok());
    ASSERT_EQ(h.ctx.Records.goods().size(), 2u);
    for (const auto& r : h.ctx.Records.goods()) {
        EXPECT_EQ(r.SS_Updated, 1);
        EXPECT_EQ(r.SS_Delete, 0);
        EXPECT_DOUBLE_EQ(r.SS_DateUpdate, now());
    }
    const auto lines = h.log();
    const auto at =
        std::find(lines.begin(), lines.end(),
                  LoggedLine{LogCommand, " Сервер Весов: БД товаров весов пуста, создаем ее заново."});
    // Has to stop the test on failure, since the next checks read the two entries after this
    // position.
    ASSERT_NE(at, lines.end());
    EXPECT_EQ(*(at + 1), (LoggedLine{LogNote, " СВ: Введен новый товар, " + facts(h.goods(2))}));
    EXPECT_EQ(*(at + 2), (LoggedLine{LogNote, " СВ: Введен новый товар, " + facts(h.goods(1))}));
}

// The second merge compares the file with a database that already holds 1200 from the first, so it
// finds no change. The record has not gone to the scale in between, so an equal comparison must
// not clear the mark; if it did, the new price would never be sent.
TEST(GoodsMerge, AnUnsentChangeKeepsItsMarkWhenTheSameFileComesAgain)
{
    MergeHarness h;
    h.database({goodsLine(5, 100, "Сыр", 1000)});
    h.mergeFile({goodsLine(5, 100, "Сыр", 1200)});
    const platform::DateTime firstRun = h.goods(5).SS_DateUpdate;
    // Moves the clock by one minute, so that the second merge's stamp is later than the first.
    // Without this the two would be equal and the comparison below would fail.
    h.clock.advanceMs(60'000);
    h.mergeFile({goodsLine(5, 100, "Сыр", 1200)});
    EXPECT_EQ(h.goods(5).SS_Updated, 1);
    EXPECT_GT(h.goods(5).SS_DateUpdate, firstRun);
    EXPECT_TRUE(h.logged({LogSuccess, " СВ: Без изменений " + facts(h.goods(5))}));
}

// A name without a marker is logged as the name rule joins it: line 1, a
// blank, line 2 (here empty). The database, written with the marker and read
// back, holds the same name: the same file again changes nothing.
TEST(GoodsMerge, ANameWithoutMarkerIsJoinedByTheRuleAndStaysEqualOnceWritten)
{
    const std::string line = "1;3;3003;;Сыр Российский;1;AB;45000;;30;15;3;2;;";
    const std::string logged = " СВ: Введен новый товар, PLU: 3; Код: 3003; Сыр Российский ; Цена: 450.00;";
    const std::string unchanged = " СВ: Без изменений PLU: 3; Код: 3003; Сыр Российский ; Цена: 450.00;";
    MergeHarness h;
    h.database({goodsLine(5, 100, "Хлеб", 1000)});
    h.mergeFile({line});
    EXPECT_TRUE(h.logged({LogNote, logged}));

    std::vector<std::string> written;
    // Writes the database out as file lines and keeps the one for PLU 3. The prefix includes the
    // closing semicolon, so a PLU such as 30 would not match.
    for (const auto& l : exchange::TablesFileLines(h.ctx, h.connectionSettings.connection()))
        if (l.starts_with("1;3;"))
            written.push_back(l);
    ASSERT_EQ(written.size(), 1u);
    EXPECT_TRUE(written[0].starts_with("1;3;3003;;Сыр Российский | ;1;AB;45000;")) << written[0];

    // A fresh harness knows nothing of the first merge except what the written line carries. That
    // is why the mark checked at the end proves that SS_Updated travels through the file: this
    // second merge finds the record equal and would not set it.
    MergeHarness reread;
    reread.database(written);
    EXPECT_EQ(reread.goods(3).Name.str(), "Сыр Российский | ");
    reread.mergeFile({line});
    EXPECT_TRUE(reread.logged({LogSuccess, unchanged}));
    EXPECT_EQ(reread.goods(3).SS_Updated, 1) << "the mark of the first merge stays";
}

// Names are compared trimmed, and also agree when they are written alike:
// a blank at either end, or a doubled blank that the rule for a marker too
// far collapses, is no change, and nothing goes to the scale again. A
// changed letter or a blank moved inside the name is a change.
TEST(GoodsMerge, NamesAgreeOnceTrimmedOrWrittenAlike)
{
    // One pair of spellings of the same goods name, the first loaded into the database and the
    // second merged over it.
    struct Case {
        const char* what;
        // Goes into the alignment field of both lines, so it never shows up as a difference
        // itself. It matters because the way a name is laid out on the scale's lines can depend on
        // it.
        int align;
        std::string database;
        std::string file;
        // The name's difference line; none when the names agree.
        std::string difference;
    };
    const Case cases[] = {
        // As typed, the leading blank stays in the name and on its line.
        {"a leading blank, as typed", 2, "Сыр", " Сыр", ""},
        // 28 characters fill line 1 only with the blanks after them; without
        // them the last word goes to line 2.
        {"trailing blanks after a full line", 0, "Сыр Российский весовой 1000г",
         "Сыр Российский весовой 1000г  ", ""},
        // The marker stands beyond the line: the name is joined with single
        // blanks, while line 1 keeps the doubled one.
        {"a doubled blank, the marker too far", 0, "Колбаса варёная докторская высший сорт|ГОСТ",
         "Колбаса  варёная докторская высший сорт|ГОСТ", ""},
        {"a letter changed", 0, "Сыр Российский", "Сыр Рассийский",
         " - различие в наименовании: старое: \"Сыр Российский\"; новое: \"Сыр Рассийский\";"},
        {"a blank moved", 0, "Сыр Российский", "СырР оссийский",
         " - различие в наименовании: старое: \"Сыр Российский\"; новое: \"СырР оссийский\";"},
        {"a doubled blank, the marker in reach", 0, "Сыр Российский|весовой", "Сыр  Российский|весовой",
         " - различие в наименовании: старое: \"Сыр Российский | весовой\"; новое: \"Сыр  Российский | "
         "весовой\";"},
    };
    // PLU, code and price are the same on both sides, which leaves the name as the one thing the
    // merge can find different.
    const auto line = [](int align, const std::string& name) {
        return "1;5;100;" + std::to_string(align) + ";" + name + ";;;1000;";
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MergeHarness h;
        h.database({line(c.align, c.database)});
        // Taken before the merge so that the check at the end can show whether the file's spelling
        // replaced the stored one.
        const std::string before = h.goods(5).Name.str();

        h.mergeFile({line(c.align, c.file)});

        const auto lines = h.log();
        const auto search =
            std::find(lines.begin(), lines.end(),
                      LoggedLine{LogCommand, " Сервер Весов: поиск изменений данных по товарам в БД весов."});
        ASSERT_NE(search, lines.end());
        // Three entries are read from here: the heading, the verdict and the line after it. The
        // last is needed even when the names agree, to show that no difference line follows.
        ASSERT_GE(lines.end() - search, 3);
        const LoggedLine& verdict = *(search + 1);
        const auto& r = h.goods(5);
        // An empty difference selects the branch for names that agree.
        if (!c.difference.empty()) {
            EXPECT_EQ(verdict.level, LogCommand);
            EXPECT_TRUE(verdict.text.starts_with(" СВ: Изменен PLU: 5; Код: 100; ")) << verdict;
            EXPECT_EQ(*(search + 2), (LoggedLine{LogNote, c.difference}));
            EXPECT_EQ(r.SS_Updated, 1);
        } else {
            EXPECT_EQ(verdict.level, LogSuccess);
            EXPECT_TRUE(verdict.text.starts_with(" СВ: Без изменений PLU: 5; Код: 100; ")) << verdict;
            EXPECT_TRUE(verdict.text.ends_with("; Цена: 10.00;")) << verdict;
            EXPECT_FALSE((search + 2)->text.starts_with(" - различие")) << *(search + 2);
            // Not sent again: the database keeps its record, unmarked.
            EXPECT_EQ(r.SS_Updated, 0);
            // The file's spelling is dropped when the names agree. For " Сыр" the database still
            // holds "Сыр", so it goes on matching what the scale was sent.
            EXPECT_EQ(r.Name.str(), before);
        }
        EXPECT_EQ(r.SS_Delete, 0);
    }
}

// An equal record normally stays unmarked. Here the deletion mark from the earlier merge is still
// set, so when the goods appear in a file again the mark is taken back and the record is marked
// for sending, although none of its fields differ.
TEST(GoodsMerge, AnEqualRecordMarkedForDeletionStaysOnTheScale)
{
    MergeHarness h;
    h.database({goodsLine(5, 100, "Сыр", 1000)});
    h.mergeFile({"4;1;5;"});
    EXPECT_EQ(h.goods(5).SS_Delete, 1);
    h.mergeFile({goodsLine(5, 100, "Сыр", 1000)});
    EXPECT_EQ(h.goods(5).SS_Delete, 0);
    EXPECT_EQ(h.goods(5).SS_Updated, 1);
}

// ---- Ageing -----------------------------------------------------------------

TEST(GoodsAgeing, AfterEachMergeGoodsUnchangedForMoreThanTheDaysAreMarked)
{
    // The ageing pass runs after the merge over the whole database, so PLUs 1 to 4, which the file
    // does not mention, are judged by the dates given here. The age is counted in calendar days
    // and has to exceed 30.
    MergeHarness h;
    h.database({goodsLine(1, 11, "A", 100), goodsLine(2, 12, "B", 200), goodsLine(3, 13, "C", 300),
                goodsLine(4, 14, "D", 400), goodsLine(9, 19, "Z", 900)});
    // The 31 days are just over the limit. PLU 2 below falls on 4 February, 30 calendar days
    // before 5 March, and is therefore kept.
    h.changedOn(1, daysAgo(31));
    h.changedOn(2, daysAgo(30) - 0.5); // 30 days by the date, though more by the hour
    h.changedOn(3, 0);                 // never stamped
    h.changedOn(4, now() + 40);        // a clock that was set back
    h.changedOn(9, daysAgo(1));
    h.mergeFile({goodsLine(9, 19, "Z", 950)});

    EXPECT_EQ(h.goods(1).SS_Delete, 1);
    EXPECT_DOUBLE_EQ(h.goods(1).SS_DateUpdate, daysAgo(31)); // the date stays
    EXPECT_EQ(h.goods(2).SS_Delete, 0);
    EXPECT_EQ(h.goods(3).SS_Delete, 1);
    EXPECT_EQ(h.goods(4).SS_Delete, 0);
    EXPECT_EQ(h.goods(9).SS_Delete, 0);
    EXPECT_TRUE(
        h.logged({LogError, "  СВ: По товару не было изменений более 30 дней, помечен на удаление, код: 11; "
                            "PLU: 1; " +
                                h.goods(1).Name.str() + "; Цена: 1.00;"}));

    // Off: nothing ages.
    MergeHarness off;
    off.optionsSource.programOptions.CB_DelOld = false;
    off.database({goodsLine(1, 11, "A", 100)});
    // The same zero date gets PLU 3 marked above, so the option alone makes the difference here.
    off.changedOn(1, 0);
    off.mergeFile({goodsLine(2, 12, "B", 200)});
    EXPECT_EQ(off.goods(1).SS_Delete, 0);
}

// Records are ordered by code, then by change date, and neighbours with the same code are reported
// in pairs. Three records with code 0 give two reports, 3 with 4 and 4 with 5, so the middle one
// appears twice. Code 0 is not exempt, and code 7, held by one record, gives no report.
TEST(DuplicateCodes, ReportedOlderFirstEachWithTheNext)
{
    MergeHarness h;
    h.database({goodsLine(1, 100, "A", 100), goodsLine(2, 100, "B", 200), goodsLine(3, 0, "C", 300),
                goodsLine(4, 0, "D", 400), goodsLine(5, 0, "E", 500), goodsLine(6, 7, "F", 600)});
    // PLU 1 gets the later date of the two with code 100, so the older PLU 2 has to come first in
    // the report, against the order of the numbers. The goods with code 0 share one date and are
    // expected in PLU order.
    h.changedOn(1, platform::encodeDateTime({2024, 3, 2, 9, 0, 0, 0}));
    h.changedOn(2, platform::encodeDateTime({2024, 3, 1, 9, 0, 0, 0}));
    for (int plu : {3, 4, 5, 6})
        h.changedOn(plu, daysAgo(1));
    h.mergeFile({goodsLine(6, 7, "F", 650)});

    std::vector<LoggedLine> reports;
    // Picks the report lines out of the log by their wording, since the merge writes its other
    // lines to the same log. Their order is kept for the comparison.
    for (const auto& line : h.log()) {
        if (line.text.find("Несколько") != std::string::npos ||
            line.text.find("Товар PLU") != std::string::npos)
            reports.push_back(line);
    }
    const auto one = [&](std::int32_t plu) {
        const auto& r = h.goods(plu);
        return std::to_string(plu) + "; " + r.Name.str() + "; Цена: " + scale::PriceText(r.Price) + ";";
    };
    const std::vector<LoggedLine> expected{
        {LogError, "  СВ: Несколько !? товаров с одинаковым кодом \"0\": "},
        {LogError, "      1й Товар PLU: " + one(3)},
        {LogError, "      2ой Товар PLU: " + one(4)},
        {LogError, "  СВ: Несколько !? товаров с одинаковым кодом \"0\": "},
        {LogError, "      1й Товар PLU: " + one(4)},
        {LogError, "      2ой Товар PLU: " + one(5)},
        {LogError, "  СВ: Несколько !? товаров с одинаковым кодом \"100\": "},
        {LogError, "      1й Товар PLU: " + one(2)},
        {LogError, "      2ой Товар PLU: " + one(1)},
    };
    EXPECT_EQ(reports, expected);
}

// ---- Server command lines ------------------------------------------------------

TEST(ServerCommandLines, MarkForDeletionByNumberAndByAge)
{
    MergeHarness h;
    // The ageing after the merge is switched off, so a mark on PLU 124 can only come from the
    // "4;11;30;" command.
    h.optionsSource.programOptions.CB_DelOld = false;
    h.database({goodsLine(123, 1, "A", 100), goodsLine(124, 2, "B", 200), goodsLine(125, 3, "C", 300),
                "2;1;Акция;", "2;2;Скидка;"});
    h.changedOn(123, daysAgo(5));
    h.changedOn(124, daysAgo(31));
    h.changedOn(125, daysAgo(30));
    // Addresses messages by their position in the table, not by number: position 0 is message 1
    // and position 1 is message 2, as loaded above.
    h.ctx.Records.messagesToChange().update(0,
                                            [&](scale::MessageRecord& m) { m.SS_DateUpdate = daysAgo(40); });
    h.ctx.Records.messagesToChange().update(1,
                                            [&](scale::MessageRecord& m) { m.SS_DateUpdate = daysAgo(3); });

    // The second field selects the action: 1 and 2 mark one product or message by number, 11 and
    // 21 mark goods or messages older than the given number of days. Unknown numbers and an
    // unknown action are logged as errors, yet the load still counts as successful. The last two
    // lines carry values out of range; the negative age leaves PLU 125 unmarked.
    const auto result = h.mergeFile({"4;1;123;", "4;1;999;", "4;11;30;", "4;2;2;", "4;2;77;", "4;21;10;",
                                     "4;7;1;", "4;1;0;", "4;11;-3;"});
    EXPECT_TRUE(result.ok());
    EXPECT_EQ(h.goods(123).SS_Delete, 1);
    // A mark set by number stamps the record with the current time, while a mark set by age keeps
    // the old date, as PLU 124 shows.
    EXPECT_DOUBLE_EQ(h.goods(123).SS_DateUpdate, now());
    EXPECT_EQ(h.goods(124).SS_Delete, 1);
    EXPECT_DOUBLE_EQ(h.goods(124).SS_DateUpdate, daysAgo(31));
    // Exactly 30 days old is not more than 30, so the record stays.
    EXPECT_EQ(h.goods(125).SS_Delete, 0);
    // Message 1 is 40 days old and is marked by the 10-day command. Message 2 is just 3 days old
    // and owes its mark to the command that names it.
    EXPECT_EQ(h.message(1).SS_Delete, 1);
    EXPECT_EQ(h.message(2).SS_Delete, 1);

    // A command logs its announcement before its outcome, and the block must appear without gaps.
    // The list ends with the unknown command; lines logged later are not compared.
    const std::vector<LoggedLine> expected{
        {LogNote, " Сервер Весов: пометка на удаление товара PLU: 123;"},
        {LogSuccess, " Сервер Весов: товар PLU: 123 помечен на удаление."},
        {LogNote, " Сервер Весов: пометка на удаление товара PLU: 999;"},
        {LogError, " Сервер Весов: Ошибка, данный PLU не найден в БД весов!"},
        {LogNote, " Сервер Весов: пометка на удаление товара по которому не было изменений более: 30 дней;"},
        {LogError,
         "  СВ: По товару не было изменений более 30 дней, помечен на удаление, код: 2; PLU: 124; " +
             h.goods(124).Name.str() + "; Цена: 2.00;"},
        {LogNote, " Сервер Весов: пометка на удаление сообщения № 2;"},
        {LogSuccess, " Сервер Весов: сообщение № 2 помечено на удаление."},
        {LogNote, " Сервер Весов: пометка на удаление сообщения № 77;"},
        {LogError, " Сервер Весов: Ошибка, данный № не найден в БД весов!"},
        {LogNote,
         " Сервер Весов: пометка на удаление сообщений по которому не было изменений более: 10 дней;"},
        {LogError, "  СВ: По сообщению не было изменений более 10 дней, помечено на удаление № 1;"},
        {LogError, " Сервер Весов: неизвестная команда в строке \"4;7;1;\";"},
    };
    const auto lines = h.log();
    const auto first = std::find(lines.begin(), lines.end(), expected.front());
    ASSERT_NE(first, lines.end());
    ASSERT_GE(lines.end() - first, static_cast<std::ptrdiff_t>(expected.size()));
    EXPECT_EQ(std::vector<LoggedLine>(first, first + static_cast<std::ptrdiff_t>(expected.size())), expected);
}

TEST(ServerCommandLines, TypeFiveMarksEverythingAndEndsTheFile)
{
    MergeHarness h;
    h.database({goodsLine(1, 1, "A", 100), "2;3;Акция;"});
    h.changedOn(1, daysAgo(3));
    // The order of the lines is what is tested. The first marks PLU 1 for deletion, the second
    // takes that back and marks all records for sending, and the third must not be read any more,
    // so PLU 2 is never created.
    h.mergeFile({"4;1;1;", "5;", goodsLine(2, 2, "B", 200)});
    EXPECT_EQ(h.goods(1).SS_Updated, 1);
    EXPECT_EQ(h.goods(1).SS_Delete, 0);
    EXPECT_DOUBLE_EQ(h.goods(1).SS_DateUpdate, now());
    EXPECT_EQ(h.message(3).SS_Updated, 1);
    EXPECT_FALSE(h.holdsGoods(2));
}

// The same line that marks PLU 1 for deletion in server mode is refused by the reading itself
// here, with its line number in the log, and the record is untouched.
TEST(ServerCommandLines, OutsideServerModeTheyAreUnknownLines)
{
    MergeHarness h;
    h.optionsSource.programOptions.CB_ScalesServer = false;
    h.database({goodsLine(1, 1, "A", 100)});
    h.mergeFile({"4;1;1;"});
    EXPECT_EQ(h.goods(1).SS_Delete, 0);
    EXPECT_TRUE(h.logged({LogError, " Неизвестная команда в строке №1 \"4;1;1;\";"}));
}

// ---- Messages -------------------------------------------------------------------

TEST(MessagesMerge, NewChangedEqualAndLineDifferences)
{
    MergeHarness h;
    h.database({"2;1;Акция;", "2;2;Скидка;;Вторая;", "2;3;Новинка;"});
    // Unlike goods names, message lines are compared with their blanks: "Скидка " differs from
    // "Скидка" and gets its own difference line. Message 3 is missing from the file and stays
    // unmarked.
    h.mergeFile({"2;1;Акция;", "2;2;Скидка ;;Другая;", "2;4;Хлеб;"});
    EXPECT_EQ(h.message(1).SS_Updated, 0);
    EXPECT_EQ(h.message(2).SS_Updated, 1);
    EXPECT_EQ(h.message(2).S[2].str(), "Другая");
    EXPECT_EQ(h.message(3).SS_Updated, 0);
    EXPECT_EQ(h.message(4).SS_Updated, 1);
    const std::vector<LoggedLine> expected{
        {LogCommand, " Сервер Весов: поиск изменений данных по сообщениям в БД весов."},
        {LogSuccess, " СВ: Без изменений сообщение №: 1; Текст: Акция;"},
        {LogCommand, " СВ: Изменено сообщение №: 2; Текст: Скидка Другая;"},
        {LogNote, " - различие в строке 1: старое: Скидка; новое: Скидка ;"},
        {LogNote, " - различие в строке 3: старое: Вторая; новое: Другая;"},
        {LogNote, " СВ: Введено новое сообщение №: 4; Текст: Хлеб;"},
    };
    const auto lines = h.log();
    const auto first = std::find(lines.begin(), lines.end(), expected.front());
    ASSERT_NE(first, lines.end());
    ASSERT_GE(lines.end() - first, static_cast<std::ptrdiff_t>(expected.size()));
    EXPECT_EQ(std::vector<LoggedLine>(first, first + static_cast<std::ptrdiff_t>(expected.size())), expected);
}

TEST(MessagesMerge, AMessageWithoutTextIsMarkedForDeletionNotDropped)
{
    MergeHarness h;
    h.database({"2;4;Акция;"});
    // Lines 1 to 8 empty: no text the scale shows.
    h.mergeFile({"2;4;;;;;;;;;Девятая;"});
    ASSERT_TRUE(h.holdsMessage(4));
    EXPECT_EQ(h.message(4).SS_Delete, 1);
    EXPECT_EQ(h.message(4).SS_Updated, 0);
    EXPECT_EQ(h.message(4).S[0].str(), "Акция");
    EXPECT_TRUE(h.logged({LogSuccess, " Сервер Весов: сообщение № 4 помечено на удаление."}));
}

TEST(MessagesMerge, OnTheCl5000JFamilyTheFilesGoodsOfAChangedMessageGoAgain)
{
    MergeHarness h;
    // Set before the merge, because the model decides whether goods are sent again along with
    // their message.
    h.connectionSettings.connectionParams.Model = scale::ScaleModel::CL5000J;
    // The appended fields give message 7 and goods type 1. All three goods refer to the message,
    // but the file below lists only PLUs 1 and 2, so PLU 3 shows that the rule covers goods
    // present in the file and not all that use the message.
    h.database({goodsLine(1, 1, "A", 100, ";;;;7;1;"), goodsLine(2, 2, "B", 200, ";;;;7;1;"),
                goodsLine(3, 3, "C", 300, ";;;;7;1;"), "2;7;Акция;"});
    h.mergeFile(
        {goodsLine(1, 1, "A", 100, ";;;;7;1;"), goodsLine(2, 2, "B", 200, ";;;;7;1;"), "2;7;Скидка;"});
    // Unchanged goods, yet they carry message 7 to the scale.
    EXPECT_EQ(h.goods(1).SS_Updated, 1);
    EXPECT_EQ(h.goods(2).SS_Updated, 1);
    EXPECT_EQ(h.goods(3).SS_Updated, 0);

    // A message without text for the model: still marked for deletion, and
    // its goods go again.
    MergeHarness empty;
    empty.connectionSettings.connectionParams.Model = scale::ScaleModel::CL5000J;
    empty.database({goodsLine(1, 1, "A", 100, ";;;;7;1;"), "2;7;Акция;"});
    empty.mergeFile({goodsLine(1, 1, "A", 100, ";;;;7;1;"), "2;7;;;;;;;;;Девятая;"});
    EXPECT_EQ(empty.message(7).SS_Delete, 1);
    EXPECT_EQ(empty.goods(1).SS_Updated, 1);

    // Other models: the goods stay as the goods merge left them.
    MergeHarness lp;
    // The model is left at the harness's default. The goods line is equal and the message has
    // changed, as in the first part, so the differing result comes from the model.
    lp.database({goodsLine(1, 1, "A", 100, ";;;;7;1;"), "2;7;Акция;"});
    lp.mergeFile({goodsLine(1, 1, "A", 100, ";;;;7;1;"), "2;7;Скидка;"});
    EXPECT_EQ(lp.goods(1).SS_Updated, 0);
}

} // namespace
