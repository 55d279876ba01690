#include "editing/editable_grid_fixture.h"

#include <gtest/gtest.h>

#include <optional>

namespace vendrok::grid {
namespace {

using test::EditableGridFixture;

// The record's goods key (GoodsCode) and the text its lookup field keeps.
void setGoods(EditableGridFixture& f, std::optional<std::int64_t> code, const char* text)
{
    platform::Field& key = f.table.field(5);
    platform::Field& shown = f.table.field(6);
    if (code)
        key.setAsLargeInt(*code);
    else
        key.clear();
    if (text)
        shown.setAsString(text);
    else
        shown.clear();
}

// A lookup cell steps through the records of its goods list (Apple 1 ..
// Elderberry 5), going round at both ends; only a step of exactly 1.0 goes
// forward. An empty key, or one the list does not hold, starts at the first
// record, from which a step back goes to the last.
TEST(ColumnLookup, StepFieldValueWalksTheLookupRecordsRound)
{
    struct Case {
        const char* what;
        std::optional<std::int64_t> start;
        const char* startText;
        double step;
        std::int64_t key;
        const char* text;
    };
    const Case cases[] = {
        {"forward", 2, "Banana", 1.0, 3, "Cherry"},
        {"forward from the last: the first", 5, "Elderberry", 1.0, 1, "Apple"},
        {"back", 3, "Cherry", -1.0, 2, "Banana"},
        {"back from the first: the last", 1, "Apple", -1.0, 5, "Elderberry"},
        {"any other step goes back", 2, "Banana", 2.0, 1, "Apple"},
        {"an empty cell forward: the record after the first", std::nullopt, nullptr, 1.0, 2, "Banana"},
        {"an empty cell back: the last", std::nullopt, nullptr, -1.0, 5, "Elderberry"},
        {"a key not in the list forward", 9, "Fig", 1.0, 2, "Banana"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EditableGridFixture f;
        f.table.edit();
        setGoods(f, c.start, c.startText);
        f.column(EditableGridFixture::kGoods).StepFieldValue(c.step);
        EXPECT_EQ(f.table.field(5).asLargeInt(), c.key);
        EXPECT_EQ(f.table.field(6).asString(), c.text);
        f.table.cancel();
    }
}

TEST(ColumnLookup, ACellThatMayNotChangeIsNotStepped)
{
    EditableGridFixture f;
    f.grid.SetReadOnly(true);
    f.table.edit();
    f.column(EditableGridFixture::kGoods).StepFieldValue(1.0);
    EXPECT_EQ(f.table.field(5).asLargeInt(), 2);
    EXPECT_EQ(f.table.field(6).asString(), "Banana");
    f.table.cancel();
}

// A lookup cell shows its column's special row where the record's key is
// the row's value, or, when the row stands for keys the list does not hold,
// where the lookup found nothing.
TEST(ColumnLookup, TheSpecialRowShowsInPlaceOfItsKey)
{
    struct Case {
        const char* what;
        std::optional<std::int64_t> code;
        const char* text;
        bool visible;
        bool showIfNotInList;
        std::optional<std::int64_t> rowValue;
        std::string shown;
    };
    const Case cases[] = {
        {"an empty key is the row's empty value", std::nullopt, nullptr, true, true, std::nullopt, "(нет)"},
        {"a key of the list", 2, "Banana", true, true, std::nullopt, "Banana"},
        {"a key the list does not hold", 9, nullptr, true, true, std::nullopt, "(нет)"},
        {"... unless the row stands for its value alone", 9, nullptr, true, false, std::nullopt, ""},
        {"the row's own value", 2, "Banana", true, true, 2, "(нет)"},
        {"a hidden row shows nothing", std::nullopt, nullptr, false, true, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EditableGridFixture f;
        TColumnEx& goods = f.column(EditableGridFixture::kGoods);
        TSpecRowEx& row = goods.DropDownSpecRow();
        row.SetCellsText("(нет)");
        row.SetVisible(c.visible);
        row.SetShowIfNotInKeyList(c.showIfNotInList);
        if (c.rowValue)
            row.SetValue(KeyValue::single(platform::FieldValue(*c.rowValue)));
        f.table.edit();
        setGoods(f, c.code, c.text);
        EXPECT_EQ(goods.DisplayText(), c.shown);
        f.table.cancel();
    }
}

// With several fields shown in the list, the cell shows the row's text for
// the lookup's result field.
TEST(ColumnLookup, TheSpecialRowsTextIsTheCellOfTheResultField)
{
    EditableGridFixture f;
    TColumnEx& goods = f.column(EditableGridFixture::kGoods);
    goods.SetLookupDisplayFields("Id;Title");
    goods.DropDownSpecRow().SetCellsText("0;(нет)");
    goods.DropDownSpecRow().SetVisible(true);
    f.table.edit();
    setGoods(f, std::nullopt, nullptr);
    EXPECT_EQ(goods.DisplayText(), "(нет)");
    f.table.cancel();
}

} // namespace
} // namespace vendrok::grid
