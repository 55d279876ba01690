/*
 * Checks when the grid rebuilds its layout and how its columns map to fields. BeginLayout and
 * BeginUpdate hold rebuilds back until the matching End call, while PostLayout and DeferLayout
 * leave a request in the Qt event queue, which the tests deliver themselves with sendPostedEvents.
 * Each lock test reads LayoutRebuildCount after SetDataSource and compares against that, so
 * rebuilds caused by binding the source do not count. The later tests cover the field map, raw
 * column numbers, options that exclude each other and frozen columns.
 */
#include "grid/core/invalid_grid_operation.h"
#include "support/grid_fixture.h"

#include <gtest/gtest.h>

namespace vendrok::grid {
namespace {

using test::GridFixture;

TEST(GridLocks, TwoLayoutChangesInsideOneLockGiveOneRebuild)
{
    GridFixture f;
    f.grid->SetDataSource(&f.source);
    const int before = f.grid->LayoutRebuildCount();
    f.grid->BeginLayout();
    // Three separate causes fall inside the lock: an explicit notice, a new column and a changed
    // title height. None may rebuild on its own, and EndLayout must fold them into exactly one
    // rebuild.
    f.grid->LayoutHasChanged();
    f.add("A", 50);
    f.grid->SetTitleLines(2);
    EXPECT_EQ(f.grid->LayoutRebuildCount(), before);
    f.grid->EndLayout();
    EXPECT_EQ(f.grid->LayoutRebuildCount(), before + 1);
}

TEST(GridLocks, AnUpdateLockHoldsTheRebuildUntilItEnds)
{
    GridFixture f;
    f.grid->SetDataSource(&f.source);
    const int before = f.grid->LayoutRebuildCount();
    f.grid->BeginUpdate();
    f.grid->LayoutHasChanged();
    f.grid->LayoutHasChanged();
    EXPECT_EQ(f.grid->LayoutRebuildCount(), before);
    f.grid->EndUpdate();
    EXPECT_EQ(f.grid->LayoutRebuildCount(), before + 1);
}

TEST(GridLocks, PostedLayoutIsQueuedOnceAndNeverReleasesACallersLock)
{
    GridFixture f;
    f.grid->SetDataSource(&f.source);
    f.grid->BeginLayout(); // the caller's lock
    f.grid->PostLayout();
    f.grid->PostLayout();
    EXPECT_TRUE(f.grid->LayoutPending());
    EXPECT_EQ(f.grid->LayoutLock(), 1);
    const int before = f.grid->LayoutRebuildCount();
    // Delivering the request while the caller's lock is held must use the request up without
    // rebuilding and without touching the lock count. The later EndLayout then does the one
    // rebuild that is owed.
    QApplication::sendPostedEvents(f.grid.get());
    EXPECT_EQ(f.grid->LayoutRebuildCount(), before); // the lock still holds it
    EXPECT_EQ(f.grid->LayoutLock(), 1);
    EXPECT_FALSE(f.grid->LayoutPending()); // and nothing spins in the queue
    f.grid->EndLayout();
    EXPECT_EQ(f.grid->LayoutRebuildCount(), before + 1);
}

TEST(GridLocks, DeferLayoutEndsOnlyItsOwnLevelAndRebuildsLater)
{
    GridFixture f;
    f.grid->SetDataSource(&f.source);
    f.grid->BeginLayout(); // the caller's
    f.grid->BeginLayout(); // our own
    const int before = f.grid->LayoutRebuildCount();
    // Two levels are open here, so DeferLayout takes the count from 2 to 1 and does not rebuild.
    // The caller's EndLayout brings it to 0 and rebuilds at once.
    f.grid->DeferLayout();
    EXPECT_EQ(f.grid->LayoutLock(), 1);
    EXPECT_EQ(f.grid->LayoutRebuildCount(), before);
    f.grid->EndLayout();
    const int afterEnd = f.grid->LayoutRebuildCount();
    EXPECT_EQ(afterEnd, before + 1);
    QApplication::sendPostedEvents(f.grid.get()); // the rebuild already ran: the request was dropped
    EXPECT_EQ(f.grid->LayoutRebuildCount(), afterEnd);
    EXPECT_FALSE(f.grid->LayoutPending());
}

TEST(GridLocks, ARemovedFieldIsUnboundAndTheLayoutRebuiltLater)
{
    GridFixture f;
    TColumnEx& b = f.add("B", 50);
    f.grid->SetDataSource(&f.source);
    ASSERT_EQ(b.Field(), f.table.findField("B"));
    f.table.close();
    f.table.removeField(*f.table.findField("B"));
    // The cached pointer must be null straight after the removal, before any posted event runs, so
    // that nothing reaches the removed field in between. The rebuild itself is still only pending,
    // with no lock left behind.
    EXPECT_EQ(b.CachedField(), nullptr);
    EXPECT_EQ(f.grid->LayoutLock(), 0);
    EXPECT_TRUE(f.grid->LayoutPending());
    QApplication::sendPostedEvents(f.grid.get());
    EXPECT_EQ(b.Field(), nullptr);
}

TEST(GridFieldMap, PersistentColumnsMapByNameAndDefaultColumnsShowVisibleFields)
{
    GridFixture f;
    f.add("A", 50);
    // No field has this name. The column still keeps its place in the map: index 1 yields a null
    // field and empty text instead of shifting later columns.
    f.add("MISSING", 50);
    f.grid->SetDataSource(&f.source);
    EXPECT_TRUE(f.grid->DataLink().SparseMap);
    EXPECT_EQ(f.grid->DataLink().MappedField(0), f.table.findField("A"));
    EXPECT_EQ(f.grid->DataLink().MappedField(1), nullptr);
    EXPECT_FALSE(f.grid->DataLink().DefaultFields());
    EXPECT_EQ(f.grid->Columns()[1].DisplayText(), "");

    // With no columns added, the grid makes its own from the visible fields in table order, so
    // hiding B leaves N, A and C.
    GridFixture g;
    g.table.findField("B")->setVisible(false);
    g.grid->SetDataSource(&g.source);
    std::vector<std::string> shown;
    for (int i = 0; i < g.grid->Columns().Count(); ++i)
        shown.push_back(g.grid->Columns()[i].FieldName());
    EXPECT_EQ(shown, (std::vector<std::string>{"N", "A", "C"}));
}

TEST(GridFieldMap, TheMapRefusesMoreEntriesThanItsLimit)
{
    GridFixture f;
    f.grid->SetDataSource(&f.source);
    TGridDataLinkEx& link = f.grid->DataLink();
    link.ClearMapping();
    // Sets the count one below the limit so that "A" is the last entry accepted and "B" the first
    // refused, without adding hundreds of fields.
    link.setMapCountForTest(TGridDataLinkEx::kMaxMapSize - 1);
    EXPECT_TRUE(link.AddMapping("A"));
    try {
        link.AddMapping("B");
        FAIL() << "no error";
    } catch (const EInvalidGridOperation& e) {
        EXPECT_STREQ(e.what(), "Grid requested to display more than 256 columns");
    }
    EXPECT_EQ(link.MapCount(), 1);
}

TEST(GridOptions, IndicatorShiftsRawColumnsAndRowSelectDropsEditing)
{
    GridFixture f(3, TDBGridOptions(dgTitles) | dgIndicator | dgColLines);
    f.grid->SetDataSource(&f.source);
    // The indicator takes raw column 0, so data column 0 is raw column 1; without it the two
    // numberings coincide.
    EXPECT_EQ(f.grid->DataToRawColumn(0), 1);
    f.grid->SetOptions(f.grid->Options() & ~TDBGridOptions(dgIndicator));
    EXPECT_EQ(f.grid->DataToRawColumn(0), 0);
    EXPECT_EQ(f.grid->colCount(), f.grid->Columns().Count());
    f.grid->SetOptions(f.grid->Options() | dgRowSelect | dgEditing | dgAlwaysShowEditor);
    EXPECT_FALSE(f.grid->Options() & dgEditing);
    EXPECT_FALSE(f.grid->Options() & dgAlwaysShowEditor);
    EXPECT_TRUE(f.grid->Options() & dgRowSelect);
}

TEST(GridOptions, HidingAFrozenColumnKeepsTheNumberOfVisibleFrozenColumns)
{
    GridFixture f;
    f.add("N", 40);
    f.add("A", 40);
    f.add("B", 40);
    f.add("C", 40);
    f.grid->SetFrozenCols(2);
    f.grid->SetDataSource(&f.source);
    EXPECT_EQ(f.grid->fixedCols(), 2);
    f.grid->Columns()[0].SetVisible(false);
    // Hiding N makes the fixed range reach one column further: N (hidden), A and B, so two frozen
    // columns stay in view.
    EXPECT_EQ(f.grid->fixedCols(), 3); // the hidden one and two visible ones
}

} // namespace
} // namespace vendrok::grid
