#include "grid/footers/footer_rows_layout.h"
#include "grid/grid_fixture.h"

#include <gtest/gtest.h>

namespace vendrok::grid::test {
namespace {

// Rows of 16 pixels with one-pixel lines (17 a row), a title row of 20
// pixels: how many data rows stay, where the spacer is and how high.
struct LayoutCase {
    const char* name;
    int footers;
    int free;
    int rowCount;
    int buffer;
    int records;
    FooterRowsPlan expected;
};

FooterRowsInput inputOf(const LayoutCase& c)
{
    FooterRowsInput in;
    in.titleOffset = 1;
    in.footerRows = c.footers;
    in.defaultRowHeight = 16;
    in.lineWidth = 1;
    in.clientHeight = 100;
    in.free = c.free;
    in.rowCount = c.rowCount;
    in.bufferCount = c.buffer;
    in.recordCount = c.records;
    in.titleRowHeight = 20;
    in.row1Height = 16;
    return in;
}

TEST(FooterRowsLayout, RulesByRoomLeftBelowTheRows)
{
    const LayoutCase cases[] = {
        // Room for the footers: the spacer takes the rest (100 - 17 - 1).
        {"room", 1, 100, 4, 10, 3, {6, 10, 4, 82}},
        // More than a row free, not enough for two footers: one data row
        // gives way; the spacer takes what is left of the free room.
        {"one row gives way", 2, 20, 11, 10, 10, {13, 9, 10, 2}},
        {"gives way, rest 0", 2, 33, 11, 10, 10, {13, 9, 10, 15}},
        {"gives way, rest 1", 2, 34, 11, 10, 10, {13, 9, 10, 16}},
        // Too few records to give way: one data row and the footers.
        {"few records", 3, 20, 2, 10, 1, {6, 1, 2, 0}},
        {"no record left", 3, 20, 3, 10, 2, {6, 1, 2, 0}},
        // The rows fill the client exactly (or with the last line below it):
        // the last rows turn into the spacer and the footers.
        {"full", 1, 0, 11, 10, 10, {11, 8, 9, 16}},
        {"full, line below", 1, -1, 11, 10, 10, {11, 8, 9, 15}},
        {"full, too few rows", 2, 0, 4, 3, 3, {5, 1, 2, 0}},
        // Less than a row free: one more raw row for the spacer.
        {"less than a row", 1, 5, 11, 10, 10, {12, 9, 10, 4}},
        {"exactly a row", 1, 16, 11, 10, 10, {12, 8, 10, 15}},
        // Only one data row left: the spacer fills the client below it.
        {"less than a row, one data row", 2, 5, 4, 3, 3, {5, 1, 2, 27}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        const FooterRowsPlan plan = PlanFooterRows(inputOf(c));
        EXPECT_EQ(plan.rowCount, c.expected.rowCount);
        EXPECT_EQ(plan.bufferCount, c.expected.bufferCount);
        EXPECT_EQ(plan.spacerRow, c.expected.spacerRow);
        EXPECT_EQ(plan.spacerHeight, c.expected.spacerHeight);
    }
}

// A thick line of the last row below the client: the spacer cannot be
// negative, it just takes no room.
TEST(FooterRowsLayout, SpacerNeverNegative)
{
    FooterRowsInput in = inputOf({"", 1, -2, 11, 10, 10, {}});
    in.lineWidth = 2;
    const FooterRowsPlan plan = PlanFooterRows(in);
    EXPECT_EQ(plan.rowCount, 12);
    EXPECT_EQ(plan.bufferCount, 9);
    EXPECT_EQ(plan.spacerHeight, 0);
}

TEST(FooterRowsLayout, WithoutRecordsOneEmptyRowSpacerAndFooters)
{
    // Title 20 + 1 and one empty row 17 leave 62 pixels of 100.
    const FooterRowsPlan plan = PlanFooterRowsWithoutRecords(inputOf({"", 1, 62, 2, 1, 0, {}}));
    EXPECT_EQ(plan, (FooterRowsPlan{4, 1, 2, 44}));
}

TEST(FooterRowsLayout, FreeRoomOfOverflowingRows)
{
    EXPECT_EQ(FreeBelowRows(90, 100, 1), 10);
    EXPECT_EQ(FreeBelowRows(101, 100, 1), -1); // only the last line is below
    EXPECT_EQ(FreeBelowRows(102, 100, 2), -2);
    EXPECT_EQ(FreeBelowRows(130, 100, 1), 0);
}

// The real grid at every height, with few records and with more than fit:
// the footers end at the client's bottom, the data rows above them are exactly what the link
// buffers, and at least one data row stays.
TEST(FooterRowsLayout, GridKeepsFootersAtTheBottomAtAnyHeight)
{
    for (auto [records, footers] : {std::pair{3, 1}, {3, 2}, {40, 1}, {40, 2}}) {
        GridFixture f(records);
        f.add("N", 60);
        f.add("A", 60);
        f.grid->SetFooterRowCount(footers);
        f.grid->SetDataSource(&f.source);
        f.show(300, 60);
        TDBGridEx& g = *f.grid;
        for (int height = 60; height <= 200; ++height) {
            SCOPED_TRACE(testing::Message()
                         << records << " records, " << footers << " footers, height " << height);
            g.resize(300, height);
            QApplication::processEvents();
            const int client = g.viewport()->height();
            const int lastFooter = g.rowCount() - 1;
            ASSERT_EQ(g.FooterRowOf(lastFooter), footers - 1);
            const int spacer = g.rowCount() - footers - 1;
            EXPECT_EQ(g.FooterRowOf(spacer), -1);
            EXPECT_GE(g.DataLink().recordCount(), 1);
            EXPECT_LE(g.DataLink().recordCount(), g.DataRowCount());
            const QRect footerCell = g.CellRect(1, lastFooter);
            if (g.DataLink().recordCount() > 1) {
                EXPECT_LE(footerCell.bottom(), client - 1);
                EXPECT_GE(footerCell.bottom(), client - 2);
            } else if (footerCell.isEmpty() || footerCell.bottom() < client - 2) {
                // Too little room even for one row and the footers: they
                // follow the one data row directly.
                EXPECT_EQ(g.rowHeight(spacer), 0);
            }
        }
    }
}

} // namespace
} // namespace vendrok::grid::test
