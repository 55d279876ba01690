/*
 * Checks which notices a data set sends through a data source to the links attached to it, and
 * which window of records each link sees. Two recording links of different height share one
 * source: the taller one decides how many rows the data set buffers, and each gets scroll
 * distances for its own window. Each test acts on the data set, then takes the recorded notices
 * and compares them as an ordered list. The final test needs no links and covers a filter that
 * throws.
 */
#include "list_data_set.h"
#include "platform/dataset/data_set_error.h"
#include "platform/dataset/data_source.h"
#include "support/recording_link.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Notices = std::vector<std::string>;
using Rows = std::vector<std::string>;
using vendrok::test::ListDataSet;
using vendrok::test::RecordingLink;

// The shared state is an open ten-record set standing on record 1, seen through a grid of four
// rows and a status link of one row.
class DataLinkTest : public testing::Test {
protected:
    void SetUp() override
    {
        source.setDataSet(&ds);
        grid.setDataSource(&source);
        grid.setBufferCount(4);
        status.setDataSource(&source);
        ds.open();
        // Attaching and opening have already produced notices. Taking them here leaves each test
        // with only those its own steps cause.
        grid.take();
        status.take();
    }

    // Declared first and so destroyed last, after the source and the links that refer to it.
    ListDataSet ds{10};
    vendrok::platform::DataSource source;
    RecordingLink grid;   // four rows, like a small grid
    RecordingLink status; // one row, like a status panel
};

TEST_F(DataLinkTest, EachLinkSeesItsOwnRowsAndScrollDistances)
{
    const auto& n = ds.field(0);
    // The buffer is as large as the tallest attached link needs, here the grid's four rows.
    EXPECT_EQ(ds.bufferCount(), 4);
    EXPECT_EQ(grid.rows(n), (Rows{"1", "2", "3", "4"}));
    EXPECT_EQ(status.rows(n), (Rows{"1"}));

    ds.moveBy(2); // inside the grid's rows: the grid only moves its marker
    EXPECT_EQ(grid.take(), (Notices{"scrolled 0"}));
    EXPECT_EQ(status.take(), (Notices{"scrolled 2"}));
    EXPECT_EQ(status.rows(n), (Rows{"3"}));

    ds.moveBy(3); // two steps to the edge, then the window moves by two
    EXPECT_EQ(grid.take(), (Notices{"scrolled 2"}));
    EXPECT_EQ(grid.rows(n), (Rows{"3", "4", "5", "6"}));
    // Record 3 stood at row 2 of the window 1..4. Three records further is record 6, which is
    // shown in the last row, so the window becomes 3..6: a shift of 2 with row 3 active.
    EXPECT_EQ(grid.activeRecord(), 3);
    EXPECT_EQ(status.take(), (Notices{"scrolled 3"}));
}

TEST_F(DataLinkTest, DisabledControlsHearNothingUntilTheLastEnable)
{
    ds.disableControls();
    ds.disableControls();
    ds.last();
    ds.edit();
    ds.field(0).setAsInteger(99);
    ds.enableControls();
    // One of the two disables is still in force, so the jump, the edit and the new value have told
    // the grid nothing.
    EXPECT_TRUE(grid.notices.empty());
    ds.post(); // links still write what they hold before a post
    EXPECT_EQ(grid.take(), (Notices{"update"}));
    ds.enableControls();
    // The enable that balances the first disable sends a single notice for everything that was
    // missed. Record 10 was posted as 99 and ends the window.
    EXPECT_EQ(grid.take(), (Notices{"changed"}));
    EXPECT_EQ(grid.rows(ds.field(0)), (Rows{"7", "8", "9", "99"}));
    ds.enableControls(); // one too many is harmless
    EXPECT_TRUE(grid.notices.empty());
}

TEST_F(DataLinkTest, EditingNoticesAndPost)
{
    ds.edit();
    EXPECT_EQ(grid.take(), (Notices{"editing", "record *"}));
    ds.field(0).setAsInteger(5);
    EXPECT_EQ(grid.take(), (Notices{"record N"}));
    ds.post();
    // A post first lets the links hand over what they hold, then leaves edit mode, then has the
    // rows redrawn. The cancel further down sends no "update", since the edit is dropped anyway.
    EXPECT_EQ(grid.take(), (Notices{"update", "browsing", "changed"}));
    ds.edit();
    ds.cancel();
    EXPECT_EQ(grid.take(), (Notices{"editing", "record *", "browsing", "changed"}));
    EXPECT_EQ(ds.field(0).asInteger(), 5);
    ds.field(0).setVisible(false);
    ds.field(0).focusControl();
    EXPECT_EQ(grid.take(), (Notices{"layout", "focus N"}));
}

// A focus request goes from link to link until one takes the focus.
TEST_F(DataLinkTest, AFocusRequestStopsAtTheLinkThatTakesTheFocus)
{
    ds.field(0).focusControl();
    EXPECT_EQ(grid.take(), (Notices{"focus N"}));
    EXPECT_EQ(status.take(), (Notices{"focus N"}));
    // The grid was attached first and is asked first. Once it takes the focus, the request does
    // not reach the status link.
    grid.takesFocus = true;
    ds.field(0).focusControl();
    EXPECT_EQ(grid.take(), (Notices{"focus N"}));
    EXPECT_EQ(status.take(), Notices{});
}

TEST_F(DataLinkTest, ClosingAndDetachingTellTheLinks)
{
    ds.close();
    EXPECT_EQ(grid.take(), (Notices{"inactive"}));
    EXPECT_EQ(grid.recordCount(), 0);
    ds.open();
    EXPECT_EQ(grid.take(), (Notices{"active"}));
    source.setDataSet(nullptr);
    EXPECT_EQ(grid.take(), (Notices{"inactive"}));
    // With no link attached the data set goes back to a buffer of one record.
    EXPECT_EQ(ds.bufferCount(), 1);
    {
        // The inner block destroys this data set while the source still points to it. It is opened
        // before it is attached, so attaching alone makes the links active.
        ListDataSet other(3);
        other.open();
        source.setDataSet(&other);
        EXPECT_EQ(grid.take(), (Notices{"active"}));
        EXPECT_EQ(grid.recordCount(), 3);
    }
    EXPECT_EQ(grid.take(), (Notices{"inactive"})); // the data set went away first
}

TEST_F(DataLinkTest, GrowingAndShrinkingTheBufferKeepsTheActiveRecord)
{
    ds.last();
    grid.setBufferCount(2);
    EXPECT_EQ(grid.rows(ds.field(0)), (Rows{"9", "10"}));
    grid.setBufferCount(6);
    // There is nothing after record 10, so the larger window is filled from the records before it:
    // 5..10, with the active record in row 5.
    EXPECT_EQ(grid.rows(ds.field(0)), (Rows{"5", "6", "7", "8", "9", "10"}));
    EXPECT_EQ(grid.activeRecord(), 5);
    EXPECT_TRUE(grid.notices.size() == 1 && grid.notices[0] == "changed"); // only last()
}

TEST(DataSetFilter, AFailingFilterIsReportedOncePerPass)
{
    ListDataSet ds(50);
    std::vector<std::string> reports;
    ds.setExceptionHandler([&reports](const std::string& m) { reports.push_back(m); });
    ds.setOnFilterRecord([](vendrok::platform::DataSet& d, bool& accept) {
        if (d.field(0).asInteger() % 2 == 0) {
            throw std::runtime_error("filter broke");
        }
        accept = d.field(0).asInteger() < 40;
    });
    ds.setFiltered(true);
    ds.open();
    // Each walk starts with first(), which begins a new pass over the records. That is why the
    // second walk may report the same failure again.
    const auto walk = [&ds] {
        int visited = 0;
        for (ds.first(); !ds.eof(); ds.next()) {
            ++visited;
        }
        return visited;
    };
    // Odd numbers below 40 pass; even ones keep the decision as it stood (true).
    EXPECT_EQ(walk(), 20 + 25);
    EXPECT_EQ(reports, (std::vector<std::string>{"filter broke"}));
    EXPECT_EQ(walk(), 45);
    EXPECT_EQ(reports.size(), 2u); // one more pass, one more report
    ds.setFiltered(false);
    EXPECT_EQ(walk(), 50);
    EXPECT_EQ(reports.size(), 2u);
}

} // namespace
