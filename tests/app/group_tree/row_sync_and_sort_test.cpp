/*
 * Checks delayed row reporting, table sorting and reopening on a remembered record against a fake
 * search host. Nothing here waits in real time: the row cases step a manual timeline past the
 * delay. The sort cases share four rows and record the sorter's callbacks, and the last case
 * combines a sort with a reopen on the same table.
 */
#include "app/group_tree/row_sync.h"
#include "app/group_tree/table_sort.h"
#include "platform/ui/manual_timeline.h"
#include "table_search/fake_search_host.h"

#include <gtest/gtest.h>

namespace vendrok::app {
namespace {

using test::FakeSearchHost;
using Ids = std::vector<int>;

TEST(RowSyncTest, ABurstOfPaintsGivesOneStatusUpdateAfterTheLast)
{
    ui::ManualTimeline time;
    FakeSearchHost host;
    for (int i = 1; i <= 50; ++i)
        host.add({i, "Товар " + std::to_string(i)});
    RowSync sync(host);
    std::vector<std::string> infoLines;
    sync.OnInfoLine = [&](const std::string& id) { infoLines.push_back(id); };

    host.table.first();
    // Each 150 ms gap ends before the delay does, and the next paint restarts it, so nothing is
    // written in the loop. first() and 30 next() calls end on row 31.
    for (int i = 0; i < 30; ++i) {
        host.table.next();
        sync.restartRowSync(); // the grid paints as it scrolls
        time.advance(150);
    }
    // The paint hook itself asks for nothing.
    EXPECT_EQ(host.repaints, 0);
    EXPECT_TRUE(host.panelWrites[0].empty());

    // 150 ms have already passed since the last paint; 60 more make 210, enough for the update.
    time.advance(60);
    EXPECT_EQ(host.panelWrites[0], std::vector<std::string>{" 31"});
    // With the info line off the owner hears an empty text, once per row.
    EXPECT_EQ(infoLines, std::vector<std::string>{""});
    EXPECT_EQ(sync.lastInfoId(), "31");

    sync.restartRowSync();
    time.advance(RowSync::kDelayMs);
    EXPECT_EQ(infoLines.size(), 1u); // same row: not reported again
    sync.infoLineOn = true;
    // The row is the same as before, yet this call reports it, now with its ID because the info
    // line is on.
    sync.notifyInfoLine(true);
    EXPECT_EQ(infoLines.back(), "31");
    EXPECT_EQ(host.repaints, 0);
}

TEST(RowSyncTest, NothingWhileTheWindowIsHidden)
{
    ui::ManualTimeline time;
    FakeSearchHost host;
    host.add({1, "Товар"});
    host.showing = false;
    RowSync sync(host);
    sync.restartRowSync();
    time.advance(1000);
    EXPECT_TRUE(host.panelWrites[0].empty());
}

class SortTest : public ::testing::Test {
protected:
    SortTest()
    {
        host.add({1, "b сыр", 0, 300});
        host.add({2, "B сыр", 0, 100});
        host.add({3, "a кефир", 0, 200});
        host.add({4, "A кефир", 0, 400});
        sorter.clearSortMarkers = [this] { ++markerClears; };
        sorter.clickColumnTitle = [this](int column) { clicked.push_back(column); };
    }

    FakeSearchHost host;
    // Must stay declared after host, whose table it is constructed with.
    TableSorter sorter{host, host.table};
    int markerClears = 0;
    std::vector<int> clicked;
};

TEST_F(SortTest, SortsCaseSensitivelyAndBackToLoadOrder)
{
    // Prices 400, 300, 200, 100 belong to rows 4, 1, 3, 2, an order that differs from both the
    // load order and the name order.
    sorter.sortTable("PRICE", SortMarker::Down);
    EXPECT_EQ(host.visibleIds(), (Ids{4, 1, 3, 2}));
    sorter.sortTable("DESCR", SortMarker::Up);
    // Letter case tells the names apart: capitals first, never tied.
    EXPECT_EQ(host.visibleIds(), (Ids{4, 2, 3, 1}));
    EXPECT_EQ(host.hints.back(), "сортировка данных...");

    sorter.sortMenuCommand("без сортировки");
    EXPECT_EQ(host.visibleIds(), (Ids{1, 2, 3, 4}));
    EXPECT_EQ(markerClears, 1);
    EXPECT_EQ(host.hints.back(), "снятие сортировки...");
    EXPECT_EQ(host.saves, host.restores);
}

TEST_F(SortTest, OtherMenuItemsClickTheTitlesTheyName)
{
    sorter.sortMenuCommand("по полю Цена");
    EXPECT_EQ(clicked, std::vector<int>{host.columnOf("PRICE")});
    clicked.clear();
    sorter.sortMenuCommand("по полю Группа"); // a hidden column's title does nothing
    EXPECT_TRUE(clicked.empty());
}

TEST(ReopenTest, StartsOnTheRememberedRecordInTheMiddleOfTheGridEvenAfterASort)
{
    FakeSearchHost host;
    host.link.setBufferCount(21);
    // 101 is prime, so the 100 prices all differ. Record 42 gets 1554 % 101 = 39 and sorts to the
    // 39th row, away from its load position.
    for (int i = 1; i <= 100; ++i)
        host.add({i, "Товар", 0, (i * 37) % 101});
    TableSorter sorter(host, host.table);
    sorter.sortTable("PRICE", SortMarker::Up);
    host.table.first();

    ASSERT_TRUE(reopenOnRecord(host.table, " 42 "));
    EXPECT_EQ(host.table.fieldByName("ID").asInteger(), 42);
    // Counted from 0, row 10 is the middle of the 21 buffered rows.
    EXPECT_EQ(host.table.activeRecord(), 10);

    EXPECT_FALSE(reopenOnRecord(host.table, "   "));
    EXPECT_FALSE(reopenOnRecord(host.table, "999"));
    EXPECT_FALSE(reopenOnRecord(host.table, "нет")); // not a number for the ID field
    // The failed lookups must leave the cursor where the successful one put it.
    EXPECT_EQ(host.table.fieldByName("ID").asInteger(), 42);
}

} // namespace
} // namespace vendrok::app
