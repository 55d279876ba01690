/*
 * Checks the arithmetic that turns cell indexes into pixels and back, without any widget. A helper
 * builds an axis from a list of extents, and the tests compare its positions, hits and scroll
 * limits with numbers worked out by hand.
 */
#include "platform/ui/grid_base/grid_axis.h"

#include <gtest/gtest.h>

#include <vector>

namespace vendrok::ui {
namespace {

GridAxis axis(std::vector<int> extents, int fixed, int first, int line, int client)
{
    GridAxis a;
    // Must be read before the vector is moved into the lambda below, which may leave it empty.
    a.count = static_cast<int>(extents.size());
    // The lookup is unchecked, so an index such as 99 has to be turned away before its extent is
    // asked for.
    a.extent = [e = std::move(extents)](int i) { return e[static_cast<std::size_t>(i)]; };
    a.fixedCount = fixed;
    a.first = first;
    a.lineWidth = line;
    a.clientExtent = client;
    return a;
}

// Columns: indicator 11 (fixed), 50, hidden (-1), 40, 0 (line only), 60.
struct Case {
    const char* what;
    int first;
    int index;
    // -1 where the cell has no pixel to show.
    int position;
};

TEST(GridAxis, PositionsWithFixedHiddenAndScrolledCells)
{
    const Case cases[] = {
        {"fixed cell", 1, 0, 0},
        {"first scrolled", 1, 1, 12},
        {"hidden takes no pixel", 1, 2, -1},
        {"after the hidden one", 1, 3, 63},
        {"zero width still has its line", 1, 4, 104},
        {"after it", 1, 5, 105},
        {"scrolled past", 3, 1, -1},
        {"scrolled: first shown after fixed", 3, 3, 12},
        {"scrolled: next", 3, 5, 54},
        {"beyond the client", 1, 99, -1},
    };
    for (const Case& c : cases) {
        // Each cell adds its extent and a line: 11 + 1 = 12, then 12 + 51 = 63. The hidden one
        // adds -1 + 1 = 0, and the zero-wide one moves 104 on to 105.
        const GridAxis a = axis({11, 50, -1, 40, 0, 60}, 1, c.first, 1, 200);
        EXPECT_EQ(a.position(c.index), c.position) << c.what;
    }
}

TEST(GridAxis, HitTestsSkipCellsWithoutPixelsAndCountLinesToTheirCell)
{
    const GridAxis a = axis({11, 50, -1, 40, 0, 60}, 1, 1, 1, 200);
    // The last column covers 105 to 164 and its line is 165, so 166 hits nothing although the
    // client goes on to 199.
    const std::pair<int, int> cases[] = {
        {0, 0},   {11, 0},  {12, 1},  {62, 1},   {63, 3},  {103, 3},
        {104, 4}, {105, 5}, {165, 5}, {166, -1}, {-1, -1}, {200, -1},
    };
    for (auto [pixel, cell] : cases)
        EXPECT_EQ(a.cellAt(pixel), cell) << pixel;
    GridAxis scrolled = a;
    scrolled.first = 3;
    EXPECT_EQ(scrolled.cellAt(12), 3);
    EXPECT_EQ(scrolled.cellAt(53), 4);
    EXPECT_EQ(scrolled.cellAt(54), 5);
}

TEST(GridAxis, FullyVisibleCountAndLastFirst)
{
    // Rows: title 20 (fixed), then ten rows of 16 with 1-pixel lines, client 100:
    // 21 + 17 * 4 = 89 fits four rows wholly, the fifth only in part.
    const GridAxis rows = axis({20, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16}, 1, 1, 1, 100);
    EXPECT_EQ(rows.lastFullyVisible(), 4);
    EXPECT_EQ(rows.fullyVisibleCount(), 4);
    EXPECT_EQ(rows.maxFirst(), 7); // rows 7..10 fill the room
    // Row 5 would end at 106, so the boundary is the client's own end.
    EXPECT_EQ(rows.gridBoundary(), 100);
    const GridAxis none = axis({20}, 1, 1, 1, 100);
    EXPECT_EQ(none.fullyVisibleCount(), 0);
    EXPECT_EQ(none.maxFirst(), 1);
    // A cell taller than the client still counts as one page.
    const GridAxis tall = axis({20, 500, 500}, 1, 1, 1, 100);
    EXPECT_EQ(tall.fullyVisibleCount(), 1);
    // No two such rows fit together, so even the last one may come first.
    EXPECT_EQ(tall.maxFirst(), 2);
}

} // namespace
} // namespace vendrok::ui
