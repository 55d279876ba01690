/*
 * Checks what a grid column works out from its settings: its width within bounds, the sort markers
 * it shares with its neighbours, its kind, the text and checkbox state it shows, and the value a
 * step leads to. Tests that write a field first put the table into append or edit mode and cancel
 * afterwards. Many of the settings act on each other, so the order of the setters is often part of
 * what is tested.
 */
#include "grid/core/text_measure.h"
#include "grid_fixture.h"

#include <gtest/gtest.h>

namespace vendrok::grid {
namespace {

using test::GridFixture;

TEST(ColumnEx, WidthDefaultsFromTheFieldsDisplayWidthAndStaysUnassignedAtThatValue)
{
    GridFixture f;
    f.table.field(1).setDisplayWidth(10);
    f.grid->SetDataSource(&f.source);
    TColumnEx& c = f.grid->Columns().Add();
    c.SetFieldName("A");
    // The default is the field's display width in zeros of the column's font, plus 4: a zero 7
    // wide would give 74. Measuring it here keeps the test free of the font in use.
    const int zero = gridTextWidth(c.Font().qfont(), "0");
    EXPECT_EQ(c.Width(), zero * 10 + 4);
    // A width equal to the default does not count as the column's own. The 90 below can't be that
    // default, since a whole zero width times 10 plus 4 ends in 4.
    c.SetWidth(zero * 10 + 4);
    EXPECT_FALSE(c.Assigned(cvWidth));
    c.SetWidth(90);
    EXPECT_TRUE(c.Assigned(cvWidth));
    EXPECT_EQ(c.Width(), 90);
}

TEST(ColumnEx, WidthBoundsApplyMaximumThenMinimum)
{
    struct Case {
        const char* what;
        int min, max, assigned, expected;
    };
    // A bound of 0 is no bound. With minimum 50 and maximum 40, a width of 45 is first cut to 40
    // and then raised to 50; the other order would end at 40.
    const Case cases[] = {
        {"-1 changes nothing", 0, 0, -1, 77}, {"minimum applied last", 50, 40, 45, 50},
        {"above the maximum", 0, 60, 80, 60}, {"below the minimum", 30, 0, 10, 30},
        {"inside", 10, 100, 55, 55},
    };
    for (const Case& k : cases) {
        GridFixture f;
        TColumnEx& c = f.grid->Columns().Add();
        c.SetWidth(77);
        c.SetMinWidth(0);
        c.SetMaxWidth(0);
        // Bounds first, then the width under test (the bounds alone may move it).
        c.SetMinWidth(k.min);
        c.SetMaxWidth(k.max);
        // Gives the -1 row a known width to keep. Rows with bounds may already clamp this 77,
        // which does no harm because the next call sets the width again.
        c.SetWidth(77);
        c.SetWidth(k.assigned);
        EXPECT_EQ(c.Width(), k.expected) << k.what;
    }
    GridFixture f;
    TColumnEx& c = f.grid->Columns().Add();
    c.SetWidth(120);
    c.SetMaxWidth(100);
    EXPECT_EQ(c.Width(), 100); // a new maximum narrows at once
    // The minimum may exceed the maximum of 100 and then wins. For the same reason 50 passes the
    // maximum below and is raised to 110.
    c.SetMinWidth(110);
    EXPECT_EQ(c.Width(), 110); // a new minimum widens at once
    EXPECT_EQ(c.BoundedWidth(50), 110);
}

TEST(ColumnEx, OneSortMarkerAtATimeWithoutMultiSortMarking)
{
    GridFixture f;
    TColumnEx& a = f.add("A", 50);
    TColumnEx& b = f.add("B", 50);
    a.Title().SetSortMarker(smUpEx);
    b.Title().SetSortMarker(smDownEx);
    EXPECT_EQ(a.Title().SortMarker(), smNoneEx);
    EXPECT_EQ(a.Title().SortIndex(), 0);
    EXPECT_EQ(b.Title().SortIndex(), 1);
    EXPECT_EQ(f.grid->SortMarkedColumnList(), TColumnsExList{&b});
}

TEST(ColumnEx, MultiSortMarkingNumbersWithoutGapsAndSwapsIndexes)
{
    GridFixture f;
    // The option has to be on before the markers are set, since without it a new marker takes away
    // the earlier one.
    f.grid->SetOptionsEx(f.grid->OptionsEx() | dghMultiSortMarking);
    TColumnEx& a = f.add("A", 50);
    TColumnEx& b = f.add("B", 50);
    TColumnEx& c = f.add("C", 50);
    for (TColumnEx* col : {&a, &b, &c})
        col->Title().SetSortMarker(smUpEx);
    EXPECT_EQ(std::vector<int>({a.Title().SortIndex(), b.Title().SortIndex(), c.Title().SortIndex()}),
              std::vector<int>({1, 2, 3}));
    // Taking out index 2 moves the later ones down, so c goes from 3 to 2.
    b.Title().SetSortMarker(smNoneEx);
    EXPECT_EQ(a.Title().SortIndex(), 1);
    EXPECT_EQ(c.Title().SortIndex(), 2);
    // Index 1 is held by a, which gets c's old index 2 in exchange. The list of marked columns
    // then follows the sort indexes and not the places in the grid.
    c.Title().SetSortIndex(1);
    EXPECT_EQ(a.Title().SortIndex(), 2);
    EXPECT_EQ(c.Title().SortIndex(), 1);
    EXPECT_EQ(f.grid->SortMarkedColumnList(), (TColumnsExList{&c, &a}));
    // Switching multi-marking off keeps only the first marked column.
    f.grid->SetOptionsEx(f.grid->OptionsEx() & ~TDBGridExOptions(dghMultiSortMarking));
    // First means the lowest sort index: c stands last in the grid but has index 1, so it is a
    // that loses its marker.
    EXPECT_EQ(f.grid->SortMarkedColumnList(), TColumnsExList{&c});
    EXPECT_EQ(a.Title().SortMarker(), smNoneEx);
}

TEST(ColumnEx, CycleSortMarker)
{
    GridFixture f;
    TColumnEx& a = f.add("A", 50);
    const TSortMarkerEx withoutKeep[] = {smUpEx, smDownEx, smUpEx};
    for (TSortMarkerEx m : withoutKeep) {
        a.Title().CycleSortMarker(false);
        EXPECT_EQ(a.Title().SortMarker(), m);
    }
    // The loop left the marker at smUpEx. With true the cycle has a third stop, smNoneEx after
    // smDownEx, which the loop never reached with false.
    a.Title().CycleSortMarker(true);
    EXPECT_EQ(a.Title().SortMarker(), smDownEx);
    a.Title().CycleSortMarker(true);
    EXPECT_EQ(a.Title().SortMarker(), smNoneEx);
}

TEST(ColumnEx, KindDoesNotDependOnWhatWasReadBefore)
{
    GridFixture f;
    TColumnEx& c = f.add("A", 50);
    // Keys alone do not change the kind; it takes pick list lines as well, and an empty pick list
    // counts as none.
    c.SetKeyList({"1", "2"});
    EXPECT_EQ(c.ColumnKind(), ckPlain);
    EXPECT_FALSE(c.HasPickList()); // asking made no list
    (void)c.PickList();            // an empty list made by a reader
    EXPECT_EQ(c.ColumnKind(), ckPlain);
    c.PickList() << "one"
                 << "two";
    EXPECT_EQ(c.ColumnKind(), ckKeyPickList);
    c.SetKeyList({});
    EXPECT_EQ(c.ColumnKind(), ckPickList);
    // Checkboxes outrank the pick list, which still has its two lines here.
    c.SetCheckboxes(true);
    EXPECT_EQ(c.ColumnKind(), ckCheckboxes);
}

TEST(ColumnEx, KeyListTextsAndCheckboxStates)
{
    GridFixture f(0);
    TColumnEx& c = f.add("A", 50);
    f.grid->SetDataSource(&f.source);
    c.SetKeyList({"y;Y", "N"});
    struct Case {
        const char* value;
        TCheckBoxState state;
    };
    for (const Case& k :
         {Case{"y", cbChecked}, Case{"Y", cbChecked}, Case{"N", cbUnchecked}, Case{"X", cbGrayed}}) {
        f.table.append();
        f.table.field(1).setAsString(k.value);
        EXPECT_EQ(c.GetCheckboxState(), k.state) << k.value;
        f.table.cancel();
    }
    // A value not in the key list with NotInKeyListIndex past the pick list shows nothing.
    c.SetKeyList({"1", "2", "3"});
    c.PickList() << "one"
                 << "two"
                 << "three";
    c.SetNotInKeyListIndex(5);
    f.table.append();
    f.table.field(1).setAsString("2");
    EXPECT_EQ(c.DisplayText(), "two");
    f.table.field(1).setAsString("9");
    EXPECT_EQ(c.DisplayText(), "");
    c.SetNotInKeyListIndex(0);
    EXPECT_EQ(c.DisplayText(), "one");
    f.table.cancel();
}

TEST(ColumnEx, TitleCaptionOfADefaultColumnIsTheFieldsLabel)
{
    GridFixture f;
    f.grid->SetDataSource(&f.source);
    ASSERT_EQ(f.grid->Columns().Count(), 4);
    // No column was added by hand: the grid made these from the fields. The caption of such a
    // column is written through to its field's label.
    TColumnEx& a = f.grid->Columns()[1];
    EXPECT_FALSE(a.Persistent());
    a.Title().SetTitleCaption("Артикул");
    EXPECT_EQ(f.table.field(1).displayLabel(), "Артикул");
    EXPECT_EQ(f.grid->Columns()[1].Title().Caption(), "Артикул");
}

} // namespace
} // namespace vendrok::grid

namespace vendrok::grid {
namespace {

TEST(ColumnEx, StepFieldValueWalksListsAndNumbers)
{
    struct Case {
        const char* what;
        const char* field;
        QStringList pick, keys;
        platform::FieldValue start;
        double step;
        std::string expected;
    };
    // Lists go round at their ends, and with keys the field receives the key, not the pick list
    // text. Numbers have the step added, so 5 with 3.0 gives 8, but a null steps forward to 0.
    const Case cases[] = {
        {"pick list back from an unknown text: last line",
         "A",
         {"x", "y", "z"},
         {},
         std::string("q"),
         -1.0,
         "z"},
        {"pick list forward", "A", {"x", "y", "z"}, {}, std::string("x"), 1.0, "y"},
        {"pick list forward from the last: first", "A", {"x", "y", "z"}, {}, std::string("z"), 1.0, "x"},
        {"key list forward from the last: first key",
         "A",
         {"one", "two"},
         {"1", "2"},
         std::string("2"),
         1.0,
         "1"},
        {"null number forward: 0, not 1", "N", {}, {}, platform::FieldValue{}, 1.0, "0"},
        {"number backward", "N", {}, {}, platform::FieldValue{std::int64_t{5}}, -1.0, "4"},
        {"number by an increment", "N", {}, {}, platform::FieldValue{std::int64_t{5}}, 3.0, "8"},
    };
    for (const Case& k : cases) {
        test::GridFixture f(1);
        TColumnEx& c = f.add(k.field, 60);
        f.grid->SetDataSource(&f.source);
        // A list is set just where the row has one, so the number rows reach the arithmetic with
        // no pick list at all.
        if (!k.pick.isEmpty())
            c.PickList() = k.pick;
        if (!k.keys.isEmpty())
            c.SetKeyList(k.keys);
        f.table.edit();
        c.Field()->setValue(k.start);
        c.StepFieldValue(k.step);
        EXPECT_EQ(c.Field()->asString(), k.expected) << k.what;
        f.table.cancel();
    }
}

TEST(ColumnEx, CheckBoxesToggleAndAReadOnlyGridStepsNothing)
{
    test::GridFixture f(1);
    TColumnEx& c = f.add("A", 60);
    f.grid->SetDataSource(&f.source);
    // Toggling writes the first text of a line, so "N" turns into "Y" and not "y".
    c.SetKeyList({"Y;y", "N"});
    c.SetCheckboxes(true);
    f.table.edit();
    c.Field()->setAsString("N");
    c.StepFieldValue(1.0);
    EXPECT_EQ(c.Field()->asString(), "Y");
    c.StepFieldValue(1.0);
    EXPECT_EQ(c.Field()->asString(), "N");
    // The table is still in edit mode, so it is the grid's own setting that stops this step.
    f.grid->SetReadOnly(true);
    c.StepFieldValue(1.0);
    EXPECT_EQ(c.Field()->asString(), "N");
    f.table.cancel();
}

} // namespace
} // namespace vendrok::grid
