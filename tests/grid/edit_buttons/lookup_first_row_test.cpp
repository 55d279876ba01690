/*
 * Checks how the text of a special row is cut into cells, and how the row object reports changes
 * and copies itself. Setters report through one handler when a value really changes, and an update
 * block holds the reports back until it ends.
 */
#include "grid/edit_buttons/lookup_first_row.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vendrok::grid {
namespace {

struct ParseCase {
    const char* text;
    std::vector<std::string> cells;
};

TEST(SpecRowCellsTest, SplitsTheCellText)
{
    // An empty cell counts at the start or in the middle, but a separator at the very end adds
    // none: ";a" gives two cells, "a;" one. Quotes keep a semicolon inside a cell, a doubled quote
    // stands for one, and an unclosed quote runs to the end. Control characters are dropped at the
    // edges of a cell and split cells in the middle, while a space stays.
    const ParseCase cases[] = {
        {"", {}},
        {"none", {"none"}},
        {"a;b", {"a", "b"}},
        {"a;;b", {"a", "", "b"}},
        {"a;", {"a"}},
        {";a", {"", "a"}},
        {"a; b", {"a", " b"}},
        {"\t\ra;\n\tb\r\n", {"a", "b"}},
        {"\"x;y\";z", {"x;y", "z"}},
        {"\"say \"\"no\"\"\";2", {"say \"no\"", "2"}},
        {"\"open", {"open"}},
        {"\"\";b", {"", "b"}},
        {"нет;значения", {"нет", "значения"}},
        {"a\x01"
         "b",
         {"a", "b"}},
    };
    for (const ParseCase& c : cases) {
        EXPECT_EQ(ParseSpecRowCells(c.text), c.cells) << c.text;
    }
}

TEST(SpecRowTest, ReportsChangesOutsideUpdatesAndReadsCellsByIndex)
{
    TSpecRowEx row;
    int changes = 0;
    row.SetOnChange([&] { ++changes; });
    row.SetCellsText("(none);-");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(row.CellText(0), "(none)");
    EXPECT_EQ(row.CellText(1), "-");
    // An index past the last cell or below zero gives an empty text instead of failing.
    EXPECT_EQ(row.CellText(2), "");
    EXPECT_EQ(row.CellText(-1), "");

    row.SetCellsText("(none);-"); // the same text: nothing changes
    // The value starts as null, so this is no change either.
    row.SetValue(KeyValue::null());
    EXPECT_EQ(changes, 1);

    row.BeginUpdate();
    row.SetVisible(true);
    row.SetValue(KeyValue::single(platform::FieldValue(std::in_place_type<std::int64_t>, 0)));
    EXPECT_EQ(changes, 1);
    // Two changes inside the block come out as one report.
    row.EndUpdate();
    EXPECT_EQ(changes, 2);
}

TEST(SpecRowTest, AssignCopiesAllButTheShortCut)
{
    TSpecRowEx source;
    source.SetCellsText("all");
    source.SetColor(ui::clRed);
    source.SetValue(KeyValue::single(platform::FieldValue(std::in_place_type<std::int64_t>, 5)));
    source.SetVisible(true);
    source.SetShowIfNotInKeyList(false);
    source.SetShortCut(1);

    TSpecRowEx target;
    int changes = 0;
    target.SetOnChange([&] { ++changes; });
    target.Assign(source);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(target.CellText(0), "all");
    EXPECT_EQ(target.Color(), ui::clRed);
    EXPECT_TRUE(VarEquals(target.Value(), source.Value()));
    EXPECT_TRUE(target.Visible());
    EXPECT_FALSE(target.ShowIfNotInKeyList());
    // The source has shortcut 1, yet the target keeps its default.
    EXPECT_EQ(target.ShortCut(), TSpecRowEx::kDefaultShortCut);
    EXPECT_FALSE(target.FontAssigned());
}

} // namespace
} // namespace vendrok::grid
