#include "controls/memory_table/ex_memory_data.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using vendrok::controls::TExMemoryData;
using vendrok::platform::Bookmark;
using vendrok::platform::FieldType;

// Bookmarks compare in the order the records are shown, which after a sort
// is not the order of their IDs.
TEST(ExMemoryDataBookmarks, CompareFollowsTheDisplayOrderAfterASort)
{
    TExMemoryData table;
    table.addField("PRICE", FieldType::Integer);
    table.open();
    std::vector<Bookmark> marks; // by ID: prices 30, 10, 20
    for (int price : {30, 10, 20}) {
        table.append();
        table.field(0).setAsInteger(price);
        table.post();
        marks.push_back(table.bookmark());
    }
    EXPECT_EQ(table.compareBookmarks(marks[0], marks[1]), -1);
    table.SortRecords("PRICE", false, false); // shown: 10, 20, 30
    EXPECT_EQ(table.compareBookmarks(marks[0], marks[1]), 1);
    EXPECT_EQ(table.compareBookmarks(marks[1], marks[2]), -1);
    EXPECT_EQ(table.compareBookmarks(marks[2], marks[0]), -1);
    EXPECT_EQ(table.compareBookmarks(marks[2], marks[2]), 0);
    EXPECT_EQ(table.compareBookmarks(Bookmark(), marks[1]), -1);

    // A deleted record has no place: it compares by ID.
    table.gotoBookmark(marks[0]);
    table.deleteRecord();
    EXPECT_EQ(table.compareBookmarks(marks[0], marks[1]), -1);
    EXPECT_EQ(table.compareBookmarks(marks[1], marks[2]), -1); // the living keep the sorted order
}

} // namespace
