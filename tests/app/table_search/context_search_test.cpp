#include "app/table_search/context_search.h"
#include "app/table_search/found_words_paint.h"
#include "app/table_search/search_words.h"
#include "platform/text_utils.h"
#include "table_search/fake_search_host.h"

#include <gtest/gtest.h>

namespace vendrok::app {
namespace {

using test::FakeSearchHost;
using Ids = std::vector<int>;

class ContextSearchTest : public ::testing::Test {
protected:
    ContextSearchTest()
    {
        host.add({1, "Молоко 3.2% пастер.", 120, 1250});
        host.add({2, "Кефир 3.2%", 312, 4500});
        host.add({3, "Молоко топлёное 4%", 1200, 999});
        host.add({4, "ЁЛКА новогодняя", 7, 100});
        host.add({5, "Сыр молочный", 45, 12});
        host.add({6, "milk Latin", 21, 3000});
    }

    // Searches `text` in the column of `field`, as the window does when the
    // operator picks the column and types.
    Ids search(const std::string& field, const std::string& text)
    {
        search_.setSearchColumn(host.columnOf(field), "");
        search_.searchStep(text);
        return host.visibleIds();
    }

    FakeSearchHost host;
    ContextSearch search_{host};
};

TEST(SearchWordsTest, SplitsAtRunsOfBlanksUpperCasedAndNeverEmpty)
{
    struct Case {
        std::string text;
        std::vector<std::string> words;
    };
    const std::vector<Case> cases = {
        {"мол  3", {"МОЛ", "3"}}, {"  ёлка\tЕль  ", {"ЁЛКА", "ЕЛЬ"}}, {"   ", {}}, {"", {}},
        {"milk", {"MILK"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(splitSearchWords(c.text), c.words) << c.text;
}

TEST(SearchWordsTest, UpperCasingEachRecordAgreesWithTheProgramsRule)
{
    std::string out = "left over from the record before, longer than the next";
    for (const std::string text :
         {"молоко Ёжик ёлка", "Latin abc xyz 0-9", "ґєії ђ", "é ß 😀 中文", "", "ÿ"}) {
        upperCaseInto(text, out);
        EXPECT_EQ(out, platform::upperCase(text)) << text;
    }
    // A malformed byte stays itself rather than growing into a replacement.
    upperCaseInto("a\xFF"
                  "b",
                  out);
    EXPECT_EQ(out, "A\xFF"
                   "B");
}

TEST_F(ContextSearchTest, FilterTableByColumnAndWords)
{
    struct Case {
        std::string field;
        std::string text;
        Ids ids;
    };
    const std::vector<Case> cases = {
        {"DESCR", "мол  3", {1}},             // both words, any blanks between
        {"DESCR", "3 мол", {1}},              // any order
        {"DESCR", "  МОЛ  ", {1, 3, 5}},      // inside longer words, any case
        {"DESCR", "ёлка", {4}},               // "ё" finds "Ё"
        {"DESCR", "топлЁн", {3}},             // and "Ё" finds "ё"
        {"DESCR", "елка", {}},                // but "е" is another letter
        {"DESCR", "MiLk", {6}},               // Latin letters
        {"DESCR", "мол сыр", {5}},            // a record with only one word is not found
        {"PLU", "12", {1, 2, 3}},             // numbers in their plain text form: 120, 312, 1200
        {"PRICE", "12.50", {}},               // so a price of 1250 has no point in it
        {"PRICE", "12", {1, 5}},              // 1250 and 12
        {"DESCR", "   ", {1, 2, 3, 4, 5, 6}}, // blanks only: no search at all
    };
    for (const Case& c : cases)
        EXPECT_EQ(search(c.field, c.text), c.ids) << c.field << " '" << c.text << "'";
}

TEST_F(ContextSearchTest, BlanksOnlySwitchTheFilterOffAndTheHighlightingToo)
{
    search("DESCR", "мол");
    EXPECT_TRUE(host.table.filtered());
    EXPECT_TRUE(host.highlight.on);
    EXPECT_EQ(app::gridHighlight(host.highlight).HighlightWords(), QStringList{QStringLiteral("МОЛ")});

    search_.searchStep("    ");
    EXPECT_FALSE(host.table.filtered());
    EXPECT_FALSE(host.highlight.on);
    EXPECT_TRUE(search_.searchWords().empty());
    // An empty text is no history entry.
    EXPECT_EQ(search_.history().entries(), std::vector<std::string>{"мол"});
}

TEST_F(ContextSearchTest, OneStepTellsTheGridOnceAndAsksOneRepaint)
{
    search_.setSearchColumn(host.columnOf("DESCR"), "");
    host.link.changes = host.link.scrolls = host.link.records = 0;
    const int repaints = host.repaints;
    search_.options().countVariant = true; // counting walks the found records too
    search_.searchStep("мол");
    EXPECT_EQ(host.link.changes, 1);
    EXPECT_EQ(host.link.scrolls, 0);
    EXPECT_EQ(host.repaints, repaints + 1);
}

TEST_F(ContextSearchTest, RestrictionNarrowsFurtherWordsAndSurvivesAnEmptyBox)
{
    EXPECT_EQ(search("DESCR", "мол"), (Ids{1, 3, 5}));
    EXPECT_TRUE(search_.restrictToFound("мол"));
    EXPECT_EQ(search_.restrictLabel(), " 'Наименование'=`мол`;");
    EXPECT_EQ(search_.columnLabelText(), "искать в \"Наименование\":  из: << 'Наименование'=`мол`;>>");

    // New words in another column search only the records found before.
    EXPECT_EQ(search("PLU", "12"), (Ids{1, 3}));
    // An empty box keeps the restriction alone.
    search_.searchStep("");
    EXPECT_EQ(host.visibleIds(), (Ids{1, 3, 5}));
    EXPECT_TRUE(host.table.filtered());

    // A second F10 narrows again and describes both steps.
    search_.searchStep("12");
    EXPECT_TRUE(search_.restrictToFound("12"));
    EXPECT_EQ(search_.restrictLabel(), " 'Наименование'=`мол`; 'PLU'=`12`;");
    search_.searchStep("");
    EXPECT_EQ(host.visibleIds(), (Ids{1, 3}));

    // F8: everything again.
    search_.showAll();
    EXPECT_FALSE(search_.restrictOn());
    EXPECT_EQ(search_.restrictLabel(), "");
    EXPECT_FALSE(host.table.filtered());
    EXPECT_EQ(host.visibleIds(), (Ids{1, 2, 3, 4, 5, 6}));
}

TEST_F(ContextSearchTest, RestrictionFindingNothingSwitchesItselfOff)
{
    EXPECT_EQ(search("DESCR", "нетакого"), Ids{});
    EXPECT_FALSE(search_.restrictToFound("нетакого"));
    EXPECT_FALSE(search_.restrictOn());
    search_.searchStep("");
    EXPECT_EQ(host.visibleIds(), (Ids{1, 2, 3, 4, 5, 6}));
}

TEST_F(ContextSearchTest, RestrictionNeedsTextAndAFilteredTable)
{
    search("DESCR", "");
    EXPECT_FALSE(search_.restrictToFound("мол")); // the table is not filtered
    search("DESCR", "мол");
    EXPECT_FALSE(search_.restrictToFound("   ")); // nothing typed
    EXPECT_EQ(search_.restrictLabel(), "");
}

TEST_F(ContextSearchTest, CountFoundText)
{
    search_.options().countVariant = false;
    search("DESCR", "мол");
    EXPECT_EQ(host.panels[1], "");

    search_.options().countVariant = true;
    host.panelWrites.clear();
    search_.searchStep("мол");
    EXPECT_EQ(host.panels[1], "эл 3");
    EXPECT_EQ(host.panelWrites[1].front(), " подсчет... ");
    // The grid starts on the first record found, not where counting ended.
    EXPECT_EQ(host.table.fieldByName("ID").asInteger(), 1);

    search_.searchStep("нетакого");
    EXPECT_EQ(host.panels[1], "нет элементов");

    host.add({7, "Молочная группа", 0, 0, 1});
    search_.searchStep("мол");
    EXPECT_EQ(host.panels[1], "гр 1 эл 3");
}

TEST_F(ContextSearchTest, ChangingTheColumnSearchesTheTextAgainThere)
{
    search("DESCR", "12");
    EXPECT_EQ(host.visibleIds(), Ids{});
    EXPECT_TRUE(search_.setSearchColumn(host.columnOf("PLU"), "12"));
    EXPECT_EQ(host.panels[2], " искать в \"PLU\"");
    EXPECT_EQ(host.current, host.columnOf("PLU"));
    EXPECT_EQ(host.markedTitle, host.columnOf("PLU"));
    search_.searchStep("12");
    EXPECT_EQ(host.visibleIds(), (Ids{1, 2, 3}));
    EXPECT_EQ(search_.searchFieldName(), "PLU");
    // The same column again changes nothing.
    EXPECT_FALSE(search_.setSearchColumn(host.columnOf("PLU"), "12"));
}

TEST_F(ContextSearchTest, AHiddenSearchedColumnGivesWayToTheCurrentOne)
{
    search("PARENTID", "0"); // hidden: the grid's current column (NAME) is searched
    EXPECT_EQ(search_.searchColumnIndex(), host.current);
    EXPECT_EQ(host.visibleIds(), Ids{});
}

TEST_F(ContextSearchTest, HierarchyShowsTheOpenGroupsElementsAndItsAddedRows)
{
    host.add({10, "Молочка", 0, 0, 1 | 16, "0"});      // path row of the open group
    host.add({11, "Сыры", 0, 0, 1 | 8, "10"});         // its subgroup row
    host.add({12, "Молочные продукты", 0, 0, 1, "0"}); // a group record of the table
    host.add({13, "Молоко в группе", 0, 0, 2, "10"});
    search_.setHierarchy(true, "10");
    search("DESCR", "мол");
    EXPECT_EQ(host.visibleIds(), (Ids{10, 11, 13}));
}

TEST(SearchHistoryTest, DeduplicatesAndKeepsTwentyAfterASearch)
{
    SearchHistory history;
    for (int i = 1; i <= 21; ++i)
        history.add("слово" + std::to_string(i));
    ASSERT_EQ(history.entries().size(), 20u);
    EXPECT_EQ(history.entries().front(), "слово21");
    EXPECT_EQ(history.entries().back(), "слово2"); // the oldest went

    history.add("  слово5 ");
    EXPECT_EQ(history.entries().size(), 20u);
    EXPECT_EQ(history.entries().front(), "слово5");
    EXPECT_EQ(std::count(history.entries().begin(), history.entries().end(), "слово5"), 1);
}

TEST(SearchHistoryTest, WritesAtMostThirtyOneEntriesOfSixtyCharacters)
{
    SearchHistory history;
    std::vector<std::string> stored;
    for (int i = 0; i < 40; ++i)
        stored.push_back(std::string(70, 'a') + std::to_string(i));
    stored.insert(stored.begin() + 35, ""); // an empty slot ends the list read back
    history.setEntries(stored);
    EXPECT_EQ(history.entries().size(), 35u);
    const auto written = history.entriesToWrite();
    ASSERT_EQ(written.size(), 31u);
    EXPECT_EQ(written.front(), std::string(60, 'a'));

    std::vector<std::string> cyrillic = {std::string("ё") + std::string(100, 'x')};
    history.setEntries(cyrillic);
    EXPECT_EQ(history.entriesToWrite().front(), "ё" + std::string(59, 'x')); // characters, not bytes
}

} // namespace
} // namespace vendrok::app
