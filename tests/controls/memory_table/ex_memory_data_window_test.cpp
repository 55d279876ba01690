// The buffer window of the in-memory table as a grid sees it: which records
// its rows show, which row is current, and what it is told.
#include "controls/memory_table/ex_memory_data.h"
#include "platform/dataset/data_source.h"
#include "support/recording_link.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using vendrok::controls::TExMemoryData;
using vendrok::platform::FieldType;
using Strings = std::vector<std::string>;

// Ten records N = 1..10 with CODE "C1".."C10", seen through a four-row link.
class WindowFixture {
public:
    // The grid link is attached after the ten appends and limited to four rows. first() then puts
    // it on records 1 to 4 with row 0 current, and take() empties the list of notices, so a test
    // reads just what its own action causes.
    WindowFixture()
    {
        table.addField("N", FieldType::Integer);
        table.addField("CODE", FieldType::String, 10);
        table.open();
        for (int i = 1; i <= 10; ++i) {
            table.append();
            table.fieldByName("N").setAsInteger(i);
            table.fieldByName("CODE").setAsString("C" + std::to_string(i));
            table.post();
        }
        source.setDataSet(&table);
        grid.setDataSource(&source);
        grid.setBufferCount(4);
        table.first();
        grid.take();
    }

    // Takes a bookmark by really moving to record n, a 1-based number that equals N here because
    // the records were appended in order. It then goes back to the first record and drops the
    // notices of both moves, so the caller starts again from the opening window.
    vendrok::platform::Bookmark bookmarkOf(int n)
    {
        table.setRecNo(n);
        const auto b = table.bookmark();
        table.first();
        grid.take();
        return b;
    }

    TExMemoryData table;
    vendrok::platform::DataSource source;
    vendrok::test::RecordingLink grid;
};

// One action on a fresh fixture and the state it must leave. The rows are N as text, activeRow
// counts from 0 within the window, and the notices stand in the order they arrive.
struct WindowCase {
    const char* what;
    std::function<void(WindowFixture&)> action;
    Strings rows;
    int activeRow;
    Strings notices;
};

TEST(ExMemoryDataWindow, NavigationGivesTheExpectedWindowRowAndNotices)
{
    // A relative move shifts the window just far enough: moveBy(5) reaches record 6, so the window
    // goes from 1-4 to 3-6 and the notice carries the shift, 2. A jump by bookmark or record
    // number rebuilds the window with one record above the target where it can: record 6 gives 5-8
    // and row 1, while record 10 has nothing after it and gives 7-10 and row 3.
    const WindowCase cases[] = {
        {"first", [](auto& f) { f.table.first(); }, {"1", "2", "3", "4"}, 0, {"changed"}},
        {"last", [](auto& f) { f.table.last(); }, {"7", "8", "9", "10"}, 3, {"changed"}},
        {"move inside the window",
         [](auto& f) { EXPECT_EQ(f.table.moveBy(2), 2); },
         {"1", "2", "3", "4"},
         2,
         {"scrolled 0"}},
        {"move past the window edge",
         [](auto& f) { EXPECT_EQ(f.table.moveBy(5), 5); },
         {"3", "4", "5", "6"},
         3,
         {"scrolled 2"}},
        {"move beyond the end",
         [](auto& f) {
             // The result is the distance really covered: from record 1 there are 9 records left,
             // and the window top goes from 1 to 7, hence the notice of 6.
             EXPECT_EQ(f.table.moveBy(20), 9);
             EXPECT_TRUE(f.table.eof());
         },
         {"7", "8", "9", "10"},
         3,
         {"scrolled 6"}},
        {"move back from the end",
         [](auto& f) {
             // From record 10 the move ends on record 5, above the window 7-10, so the window
             // slides up by 2 until that record is its top row.
             f.table.last();
             EXPECT_EQ(f.table.moveBy(-5), -5);
         },
         {"5", "6", "7", "8"},
         0,
         {"changed", "scrolled -2"}},
        {"prior at the start does nothing", [](auto& f) { f.table.prior(); }, {"1", "2", "3", "4"}, 0, {}},
        {"bookmark in the middle",
         [](auto& f) { EXPECT_TRUE(f.table.gotoBookmark(f.bookmarkOf(6))); },
         {"5", "6", "7", "8"},
         1,
         {"changed"}},
        {"bookmark of the last record",
         [](auto& f) { EXPECT_TRUE(f.table.gotoBookmark(f.bookmarkOf(10))); },
         {"7", "8", "9", "10"},
         3,
         {"changed"}},
        {"record number", [](auto& f) { f.table.setRecNo(8); }, {"7", "8", "9", "10"}, 1, {"changed"}},
        {"locate the current record",
         [](auto& f) { EXPECT_TRUE(f.table.Locate("CODE", std::string("C1"))); },
         {"1", "2", "3", "4"},
         0,
         {}},
        {"locate walks forward",
         [](auto& f) { EXPECT_TRUE(f.table.Locate("CODE", std::string("C6"))); },
         {"3", "4", "5", "6"},
         3,
         {"changed"}},
        {"locate inside the first window",
         [](auto& f) {
             f.table.last();
             EXPECT_TRUE(f.table.Locate("N", std::int64_t{2}));
         },
         {"1", "2", "3", "4"},
         1,
         {"changed", "changed"}},
        {"failed locate returns to the record",
         [](auto& f) {
             // Record 7 is now the bottom row of 4-7. The failed search comes back to record 7 but
             // not to that window: it is rebuilt as 6-9 with row 1 current.
             f.table.moveBy(6);
             f.grid.take();
             EXPECT_FALSE(f.table.Locate("CODE", std::string("C99")));
         },
         {"6", "7", "8", "9"},
         1,
         {"changed"}},
    };
    for (const WindowCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new fixture for each case keeps one case's position and notices out of the next.
        WindowFixture f;
        c.action(f);
        EXPECT_EQ(f.grid.rows(f.table.fieldByName("N")), c.rows);
        EXPECT_EQ(f.grid.activeRecord(), c.activeRow);
        EXPECT_EQ(f.grid.take(), c.notices);
    }
}

TEST(ExMemoryDataWindow, InsertAndAppendPlaceTheNewRowAndPostKeepsIt)
{
    WindowFixture f;
    auto& n = f.table.fieldByName("N");
    f.table.moveBy(2); // record 3, row 2
    f.grid.take();

    // The blank record goes in before record 3 and takes its row. The window top stays, so 3 slips
    // to the last row and 4 drops out of view.
    f.table.insert();
    EXPECT_EQ(f.grid.take(), (Strings{"editing", "changed"}));
    EXPECT_EQ(f.grid.rows(n), (Strings{"1", "2", "", "3"}));
    EXPECT_EQ(f.grid.activeRecord(), 2);
    n.setAsInteger(25);
    f.table.post();
    // The list was emptied after the insert, so these four notices come from the assignment and
    // the post together.
    EXPECT_EQ(f.grid.take(), (Strings{"record N", "update", "browsing", "changed"}));
    EXPECT_EQ(f.grid.rows(n), (Strings{"1", "2", "25", "3"}));
    // The value 25 does not move the record: it stays third, where it was inserted.
    EXPECT_EQ(f.table.recNo(), 3);
    EXPECT_EQ(f.table.recordCount(), 11);

    f.table.append();
    // The blank row comes after all 11 posted records, leaving three rows for the records before
    // it.
    EXPECT_EQ(f.grid.rows(n), (Strings{"8", "9", "10", ""}));
    EXPECT_EQ(f.grid.activeRecord(), 3);
    f.table.cancel();
    // Without the blank row the window is filled from above, so 7 returns and the last record is
    // current.
    EXPECT_EQ(f.grid.rows(n), (Strings{"7", "8", "9", "10"}));
    EXPECT_EQ(f.grid.activeRecord(), 3);
    EXPECT_EQ(f.table.recordCount(), 11);
}

} // namespace
