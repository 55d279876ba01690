#include "app/group_tree/row_sync.h"
#include "platform/ui/manual_timeline.h"
#include "table_search/fake_search_host.h"

#include <gtest/gtest.h>

namespace vendrok::app {
namespace {

using test::FakeSearchHost;

TEST(RowSyncTest, ABurstOfPaintsGivesOneStatusUpdateAfterTheLast)
{
    ui::ManualTimeline time;
    FakeSearchHost host;
    for (int i = 1; i <= 50; ++i)
        host.add({i, "Товар " + std::to_string(i)});
    RowSync sync(host);
    std::vector<std::string> infoLines;
    sync.OnInfoLine = [&](const std::string& id) { infoLines.push_back(id); };
    int labelsHidden = 0;
    sync.hideInfoLabels = [&] { ++labelsHidden; };

    host.table.first();
    for (int i = 0; i < 30; ++i) {
        host.table.next();
        sync.restartRowSync(); // the grid paints as it scrolls
        time.advance(150);
    }
    // The paint hook itself asks for nothing.
    EXPECT_EQ(host.repaints, 0);
    EXPECT_TRUE(host.panelWrites[0].empty());

    // 200 ms after the last paint, not sooner.
    time.advance(49);
    EXPECT_TRUE(host.panelWrites[0].empty());
    time.advance(1);
    EXPECT_EQ(host.panelWrites[0], std::vector<std::string>{" 31"});
    // With the info line off the owner hears an empty text, once per row.
    EXPECT_EQ(infoLines, std::vector<std::string>{""});
    EXPECT_EQ(sync.lastInfoId(), "31");
    EXPECT_EQ(labelsHidden, 1);

    sync.restartRowSync();
    time.advance(200);
    EXPECT_EQ(infoLines.size(), 1u); // same row: not reported again
    sync.infoLineOn = true;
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

} // namespace
} // namespace vendrok::app
