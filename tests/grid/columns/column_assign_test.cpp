/*
 * Checks how a grid column, its title and the grid's column defaults are copied with Assign, and
 * how a stored column layout is read into a grid. The Assign tests follow one path: set up a
 * source, often with grid defaults it only inherits, assign it to a second object, then compare
 * both the values and the Assigned flags, since a value alone does not tell an own setting from an
 * inherited one. Some settings stay inherited in the copy while others become its own, and the
 * tests keep these two groups apart. The ReadColumns tests need the order BeginLoading,
 * ReadColumns, markers and indexes, Loaded when sort marks are involved.
 */
#include "grid_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace vendrok::grid {
namespace {

using test::GridFixture;

// Values the source assigned are copied and stay assigned; values it only
// inherits are not copied, so the copy goes on inheriting its own defaults.
TEST(ColumnAssign, CopiesInheritableValuesOnlyWhereTheSourceAssignedThem)
{
    // One inheritable setting: flag is its bit in the column's assigned set, and set gives it a
    // value that expectCopied then looks for. The same set serves on the source in the first half
    // of the loop and on the copy in the second.
    struct Case {
        const char* what;
        TColumnAssignedFlag flag;
        std::function<void(TColumnEx&)> set;
        std::function<void(TColumnEx&)> expectCopied;
    };
    const Case cases[] = {
        {"Color", cvColor, [](TColumnEx& c) { c.SetColor(ui::Color(0x123456)); },
         [](TColumnEx& c) { EXPECT_EQ(c.Color(), ui::Color(0x123456)); }},
        {"Width", cvWidth, [](TColumnEx& c) { c.SetWidth(91); },
         [](TColumnEx& c) { EXPECT_EQ(c.Width(), 91); }},
        {"Font", cvFont,
         [](TColumnEx& c) {
             // Only the point size is changed, on a local copy of the font the column shows now;
             // the column itself changes when SetFont hands the font back.
             QFont font = c.Font().qfont();
             font.setPointSize(17);
             c.SetFont(font);
         },
         [](TColumnEx& c) { EXPECT_EQ(c.Font().qfont().pointSize(), 17); }},
        {"Alignment", cvAlignment, [](TColumnEx& c) { c.SetAlignment(ui::taRightJustify); },
         [](TColumnEx& c) { EXPECT_EQ(c.Alignment(), ui::taRightJustify); }},
        {"ReadOnly", cvReadOnly, [](TColumnEx& c) { c.SetReadOnly(true); },
         [](TColumnEx& c) { EXPECT_TRUE(c.ReadOnly()); }},
        {"LookupDisplayFields", cvLookupDisplayFields, [](TColumnEx& c) { c.SetLookupDisplayFields("B;C"); },
         [](TColumnEx& c) { EXPECT_EQ(c.LookupDisplayFields(), "B;C"); }},
        {"Checkboxes", cvCheckboxes, [](TColumnEx& c) { c.SetCheckboxes(true); },
         [](TColumnEx& c) { EXPECT_TRUE(c.Checkboxes()); }},
    };
    for (const Case& k : cases) {
        // Both halves build their own fixture in their own scope, so a value assigned in the first
        // cannot show up in the second.
        SCOPED_TRACE(k.what);
        {
            GridFixture f;
            f.grid->SetDataSource(&f.source);
            TColumnEx& source = f.add("A", 0);
            // Puts the source back on its defaults, so that k.set below is what assigns the flag
            // under test.
            source.RestoreDefaults();
            k.set(source);
            TColumnEx& copy = f.grid->Columns().Add();
            copy.Assign(source);
            EXPECT_EQ(copy.FieldName(), "A");
            EXPECT_TRUE(copy.Assigned(k.flag));
            k.expectCopied(copy);
        }
        {
            GridFixture f;
            f.grid->SetDataSource(&f.source);
            TColumnEx& source = f.add("A", 0);
            source.RestoreDefaults();
            TColumnEx& copy = f.grid->Columns().Add();
            k.set(copy); // an own value from before is dropped too
            copy.Assign(source);
            // Only the flag is checked here. The value now comes from the copy's defaults, so
            // expectCopied, which looks for the assigned value, does not apply.
            EXPECT_FALSE(copy.Assigned(k.flag));
        }
    }
}

// The font's colour goes with the copy when the source set one (its font
// then being its own); a source that set none leaves the copy in the grid's
// text colour, as restoring the defaults does.
TEST(ColumnAssign, CopiesTheFontsColourWhereTheSourceSetIt)
{
    // copyBefore differs from copyAfter in both rows, so Assign has to change the copy to pass:
    // clDefault must become clBlue in the first, and clRed must go back to clDefault in the
    // second.
    const struct Case {
        const char* name;
        ui::Color source, copyBefore, copyAfter;
    } cases[] = {
        {"set", ui::clBlue, ui::clDefault, ui::clBlue},
        {"not set", ui::clDefault, ui::clRed, ui::clDefault},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GridFixture f;
        f.grid->SetDataSource(&f.source);
        TColumnEx& source = f.add("A", 0);
        // The second row passes clDefault here, which has to count as setting no colour: the check
        // of cvFont below expects that flag to stay off for it.
        source.SetFontColor(c.source);
        TColumnEx& copy = f.grid->Columns().Add();
        copy.SetFontColor(c.copyBefore);
        copy.Assign(source);
        EXPECT_EQ(copy.FontColor(), c.copyAfter);
        // The colour is tracked by the font's own flag, so copying clBlue also makes cvFont
        // assigned on the copy, though no font was set.
        EXPECT_EQ(copy.Assigned(cvFont), c.source != ui::clDefault);
    }
    // The same reset without Assign: a red column returns to clDefault through RestoreDefaults
    // alone.
    GridFixture f;
    TColumnEx& column = f.add("A", 0);
    column.SetFontColor(ui::clRed);
    column.RestoreDefaults();
    EXPECT_EQ(column.FontColor(), ui::clDefault);
}

TEST(ColumnAssign, CopiesTheOtherSettingsAsTheSourceShowsThem)
{
    GridFixture f;
    f.grid->SetDataSource(&f.source);
    TColumnEx& source = f.add("A", 0);
    source.RestoreDefaults();
    source.DropDownRows = 3;
    source.SetButtonStyle(cbsEllipsis);
    source.PickList() = QStringList{"да", "нет"};
    source.SetKeyList({"1", "0"});
    source.SetDesignWidth(123);
    source.SetAutoFitColWidth(false);
    source.DropDownWidth = 200;
    source.Increment = 0.5;
    source.Tag = 7;
    source.SetVisible(false);
    source.SetNotInKeyListIndex(1);
    source.Footer().SetValue("итого");
    source.Footers().Add().SetValue("первая");
    source.Footers().Add().SetValue("вторая");
    source.EditButtons().Add().SetWidth(20);
    int updates = 0;
    source.OnUpdateData = [&](TColumnEx&, std::string&, platform::FieldValue&, bool&, bool& handled) {
        ++updates;
        handled = true;
    };
    // Inherited from the grid's defaults in the source; the copy keeps them
    // as its own values.
    f.grid->ColumnDefValues().SetEndEllipsis(true);
    // These defaults change after the source was restored and nothing assigns them on the source,
    // so it shows them only by reading through to the grid.
    f.grid->ColumnDefValues().ToolTips = true;
    f.grid->ColumnDefValues().AutoDropDown = true;
    f.grid->ColumnDefValues().SetAlwaysShowEditButton(true);
    f.grid->ColumnDefValues().DblClickNextVal = true;
    f.grid->ColumnDefValues().DropDownSizing = true;
    f.grid->ColumnDefValues().DropDownShowTitles = true;

    TColumnEx& copy = f.grid->Columns().Add();
    copy.Assign(source);
    // Turning the defaults off again tells a copied value from an inherited one. AutoDropDown, for
    // instance, was true when Assign ran and is false in the grid now, so a copy that still
    // inherited it would fail the checks at the end.
    f.grid->ColumnDefValues().SetEndEllipsis(false);
    f.grid->ColumnDefValues().ToolTips = false;
    f.grid->ColumnDefValues().AutoDropDown = false;
    f.grid->ColumnDefValues().SetAlwaysShowEditButton(false);
    f.grid->ColumnDefValues().DblClickNextVal = false;
    f.grid->ColumnDefValues().DropDownSizing = false;
    f.grid->ColumnDefValues().DropDownShowTitles = false;

    EXPECT_EQ(copy.DropDownRows, 3);
    EXPECT_EQ(copy.ButtonStyle(), cbsEllipsis);
    EXPECT_EQ(copy.PickList(), (QStringList{"да", "нет"}));
    EXPECT_EQ(copy.KeyList(), (QStringList{"1", "0"}));
    EXPECT_EQ(copy.DesignWidth(), 123);
    EXPECT_FALSE(copy.AutoFitColWidth());
    EXPECT_EQ(copy.DropDownWidth, 200);
    EXPECT_EQ(copy.Increment, 0.5);
    EXPECT_EQ(copy.Tag, 7);
    EXPECT_FALSE(copy.Visible());
    EXPECT_EQ(copy.NotInKeyListIndex(), 1);
    EXPECT_EQ(copy.Footer().Value(), "итого");
    // The counts are asserted, not just expected, because the lines after them index into the
    // collections.
    ASSERT_EQ(copy.Footers().Count(), 2);
    EXPECT_EQ(copy.Footers()[0].Value(), "первая");
    EXPECT_EQ(copy.Footers()[1].Value(), "вторая");
    ASSERT_EQ(copy.EditButtons().Count(), 1);
    EXPECT_EQ(copy.EditButtons()[0].Width(), 20);
    EXPECT_TRUE(copy.EndEllipsis());
    EXPECT_TRUE(copy.ToolTips());
    EXPECT_TRUE(copy.AutoDropDown());
    EXPECT_TRUE(copy.AlwaysShowEditButton());
    EXPECT_TRUE(copy.DblClickNextVal());
    EXPECT_TRUE(copy.DropDownSizing());
    EXPECT_TRUE(copy.DropDownShowTitles());
    // A text field wraps by default: the copy holds that as its own value.
    EXPECT_TRUE(copy.Assigned(cvWordWrap));
    EXPECT_TRUE(copy.WordWrap());
    ASSERT_TRUE(copy.OnUpdateData);
    // Calls the handler through the copy. The count going from 0 to 1 shows that the copied
    // handler still reaches the local counter, and that Assign did not run it.
    copy.UpdateDataValues("x", {}, true);
    EXPECT_EQ(updates, 1);
}

// Width first, then the bounds: a minimum above the maximum still wins.
TEST(ColumnAssign, WidthBoundsEndAsInTheSource)
{
    GridFixture f;
    TColumnEx& source = f.grid->Columns().Add();
    source.SetMinWidth(50);
    source.SetMaxWidth(40);
    // 45 breaks both bounds: it is over the maximum of 40 and under the minimum of 50. The minimum
    // has the last word, so the width becomes 50.
    source.SetWidth(45);
    ASSERT_EQ(source.Width(), 50);
    TColumnEx& copy = f.grid->Columns().Add();
    // The copy starts far from the source's width and without its bounds, so it can reach 50 only
    // through what Assign brings in.
    copy.SetWidth(300);
    copy.Assign(source);
    EXPECT_EQ(copy.MinWidth(), 50);
    EXPECT_EQ(copy.MaxWidth(), 40);
    EXPECT_EQ(copy.Width(), 50);
}

// The two columns belong to different grids on purpose. Only the source's grid turns its title
// defaults on, so a true value on the copy must have come from the source and not from the copy's
// own grid.
TEST(ColumnAssign, TitleCopiesAssignedValuesThenItsShownSettings)
{
    GridFixture from;
    GridFixture to;
    to.grid->SetUseMultiTitle(true);
    TColumnEx& source = from.add("A", 60, "Цена");
    source.Title().SetColor(ui::Color(0x00FF00));
    source.Title().SetSortMarker(smDownEx);
    from.grid->ColumnDefValues().Title().TitleButton = true;
    from.grid->ColumnDefValues().Title().SetOrientation(tohVertical);
    from.grid->ColumnDefValues().Title().SetEndEllipsis(true);
    from.grid->ColumnDefValues().Title().ToolTips = true;

    TColumnEx& copy = to.grid->Columns().Add();
    copy.Assign(source);
    EXPECT_EQ(copy.Title().Caption(), "Цена");
    EXPECT_EQ(copy.Title().Color(), ui::Color(0x00FF00));
    // Not assigned in the source: follows the copy's own grid (multi-level
    // titles centre).
    EXPECT_FALSE(copy.Assigned(cvTitleAlignment));
    EXPECT_EQ(copy.Title().Alignment(), ui::taCenter);
    EXPECT_FALSE(copy.Assigned(cvTitleFont));
    EXPECT_TRUE(copy.Title().TitleButton());
    EXPECT_EQ(copy.Title().Orientation(), tohVertical);
    EXPECT_TRUE(copy.Title().EndEllipsis());
    EXPECT_TRUE(copy.Title().ToolTips());
    // The source merely inherited these four, yet they become the copy's own values, unlike the
    // alignment and font above, which stay unassigned.
    for (TColumnAssignedFlag flag : {cvTitleButton, cvTitleEndEllipsis, cvTitleToolTips, cvTitleOrientation})
        EXPECT_TRUE(copy.Assigned(flag)) << flag;
    EXPECT_EQ(copy.Title().SortMarker(), smDownEx);
    // Sort indexes start at 1. The copy is the only marked column in its grid, so it comes first
    // and the list holds it alone.
    EXPECT_EQ(copy.Title().SortIndex(), 1);
    EXPECT_EQ(to.grid->SortMarkedColumnList().size(), 1u);
}

TEST(ColumnAssign, GridDefaultsCopyEveryValue)
{
    GridFixture from;
    GridFixture to;
    to.grid->SetUseMultiTitle(true);
    TColumnDefValuesEx& s = from.grid->ColumnDefValues();
    s.SetAlwaysShowEditButton(true);
    s.SetEndEllipsis(true);
    s.AutoDropDown = true;
    s.DblClickNextVal = true;
    s.DropDownShowTitles = true;
    s.DropDownSizing = true;
    s.ToolTips = true;
    s.Title().SetColor(ui::Color(0x0000FF));
    s.Title().SetEndEllipsis(true);
    s.Title().SetOrientation(tohVertical);
    s.Title().TitleButton = true;
    s.Title().ToolTips = true;

    // Both names are references to the defaults inside the grids, so Assign changes the target
    // grid in place.
    TColumnDefValuesEx& d = to.grid->ColumnDefValues();
    d.Assign(s);
    EXPECT_TRUE(d.AlwaysShowEditButton());
    EXPECT_TRUE(d.EndEllipsis());
    EXPECT_TRUE(d.AutoDropDown);
    EXPECT_TRUE(d.DblClickNextVal);
    EXPECT_TRUE(d.DropDownShowTitles);
    EXPECT_TRUE(d.DropDownSizing);
    EXPECT_TRUE(d.ToolTips);
    EXPECT_EQ(d.Title().Color(), ui::Color(0x0000FF));
    // The source's alignment was its grid's default: this one follows its own grid.
    EXPECT_EQ(d.Title().Alignment(), ui::taCenter);
    EXPECT_TRUE(d.Title().EndEllipsis());
    EXPECT_EQ(d.Title().Orientation(), tohVertical);
    EXPECT_TRUE(d.Title().TitleButton);
    EXPECT_TRUE(d.Title().ToolTips);
}

// A stored layout's columns replace the grid's, never add to them.
TEST(ReadColumns, EmptiesTheCollectionThenAddsTheStoredColumns)
{
    GridFixture f;
    f.grid->SetDataSource(&f.source);
    f.add("N", 40);
    f.add("A", 50);
    f.add("B", 60, "Бэ");
    // An empty caption or width means the layout stored none. Field A is in the old columns too,
    // with width 50, which shows whether the old column was thrown away or reused.
    const TStoredColumnEx stored[] = {
        {"C", std::string("Цэ"), 70, false},
        {"A", std::nullopt, std::nullopt, true},
    };
    f.grid->ReadColumns(stored);
    TDBGridColumnsEx& columns = f.grid->Columns();
    // Three old columns and two stored ones must give 2, not 5.
    ASSERT_EQ(columns.Count(), 2);
    EXPECT_EQ(columns[0].FieldName(), "C");
    EXPECT_EQ(columns[0].Title().Caption(), "Цэ");
    EXPECT_EQ(columns[0].Width(), 70);
    EXPECT_FALSE(columns[0].Visible());
    EXPECT_EQ(columns[1].FieldName(), "A");
    // With no stored caption the title falls back to the field name, and the flags show that
    // neither it nor the old width of 50 was kept as an own value.
    EXPECT_EQ(columns[1].Title().Caption(), "A");
    EXPECT_FALSE(columns[1].Assigned(cvWidth));
    EXPECT_FALSE(columns[1].Assigned(cvTitleCaption));
    EXPECT_TRUE(columns[1].Visible());
    EXPECT_TRUE(columns.IsPersistent());
}

// While loading, markers and indexes are only stored; once loaded the list
// of marked columns follows the indexes, with no holes.
TEST(ReadColumns, LoadedRebuildsTheSortMarkedListFromTheIndexes)
{
    // indexes holds the sort index given to each column by position, 0 meaning unmarked;
    // expectedOrder lists column positions. With {1, 0, 3}, columns 0 and 2 are marked, so the
    // order is {0, 2} and index 3 closes up to 2, giving {1, 0, 2}.
    struct Case {
        const char* what;
        int indexes[3];
        std::vector<int> expectedOrder;
        int expectedIndexes[3];
    };
    const Case cases[] = {
        {"in order of the indexes", {2, 0, 1}, {2, 0}, {2, 0, 1}},
        {"a skipped index closes up", {1, 0, 3}, {0, 2}, {1, 0, 2}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        GridFixture f;
        f.grid->SetOptionsEx(dghMultiSortMarking);
        int notices = 0;
        // Hooked up before loading begins, so the final count covers the whole load: two marked
        // columns mean four setter calls, yet one notice in all is expected.
        f.grid->OnSortMarkingChanged = [&] { ++notices; };
        // Must come before the columns and markers are set, since it is the loading state that
        // holds the marked list back until Loaded.
        f.grid->BeginLoading();
        const TStoredColumnEx stored[] = {{"N", {}, {}, true}, {"A", {}, {}, true}, {"B", {}, {}, true}};
        f.grid->ReadColumns(stored);
        for (int i = 0; i < 3; ++i) {
            if (k.indexes[i] == 0)
                continue;
            f.grid->Columns()[i].Title().SetSortMarker(smUpEx);
            f.grid->Columns()[i].Title().SetSortIndex(k.indexes[i]);
        }
        // Two columns already carry a marker and an index here, but the list stays empty until
        // Loaded builds it.
        EXPECT_TRUE(f.grid->SortMarkedColumnList().empty());
        f.grid->Loaded();
        std::vector<int> order;
        for (TColumnEx* c : f.grid->SortMarkedColumnList())
            order.push_back(c->Index());
        EXPECT_EQ(order, k.expectedOrder);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(f.grid->Columns()[i].Title().SortIndex(), k.expectedIndexes[i]) << i;
        EXPECT_EQ(notices, 1);
    }
}

} // namespace
} // namespace vendrok::grid
