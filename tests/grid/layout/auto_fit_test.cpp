#include "grid_fixture.h"

#include <QTest>
#include <gtest/gtest.h>

#include <numeric>

namespace vendrok::grid {
namespace {

using test::GridFixture;

// One record: no vertical scroll bar, so the client is the grid's width.
struct FitCase {
    int client;
    std::vector<int> design;
    std::vector<int> maxWidth;
    std::vector<int> expected;
};

TEST(AutoFit, SharesTheClientInProportionToDesignWidths)
{
    const FitCase cases[] = {
        {403, {100, 300}, {0, 0}, {100, 301}},
        {803, {100, 300}, {0, 0}, {200, 601}},
        // The first column stops at its maximum; the others share the rest.
        {603, {200, 200, 200}, {50, 0, 0}, {50, 275, 275}},
        // Shares are rounded, not cut: 302 * 100 / 300 = 100.67 gives 101;
        // the last column takes what the rounding left over.
        {305, {100, 100, 100}, {0, 0, 0}, {101, 101, 100}},
    };
    for (const FitCase& k : cases) {
        GridFixture f(1);
        f.grid->SetAutoFitColWidths(true);
        const char* fields[] = {"A", "B", "C"};
        for (std::size_t i = 0; i < k.design.size(); ++i) {
            TColumnEx& c = f.add(fields[i], k.design[i]);
            c.SetMaxWidth(k.maxWidth[i]);
            c.SetDesignWidth(k.design[i]); // the maximum's own width change leaves the share alone
        }
        f.grid->SetDataSource(&f.source);
        f.show(k.client, 200);
        ASSERT_EQ(f.grid->viewport()->width(), k.client);
        EXPECT_EQ(f.widths(), k.expected) << k.client;
        for (std::size_t i = 0; i < k.design.size(); ++i)
            EXPECT_EQ(f.grid->Columns()[static_cast<int>(i)].DesignWidth(), k.design[i]) << "design kept";
    }
}

TEST(AutoFit, MinAutoFitWidthFillsMoreThanTheClientWithoutAHorizontalBar)
{
    GridFixture f(1);
    f.grid->SetAutoFitColWidths(true);
    f.grid->SetMinAutoFitWidth(800);
    f.add("A", 100);
    f.add("B", 100);
    f.grid->SetDataSource(&f.source);
    f.show(500, 200);
    const std::vector<int> w = f.widths();
    EXPECT_EQ(std::accumulate(w.begin(), w.end(), 0) + 2, 800); // two column lines
    EXPECT_EQ(f.grid->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

TEST(AutoFit, DraggingAnEdgeChangesOnlyThatColumnAndItsRightNeighbour)
{
    GridFixture f(1);
    f.grid->SetOptions(f.grid->Options() | dgColumnResize);
    f.grid->SetAutoFitColWidths(true);
    f.add("A", 100);
    f.add("B", 100);
    f.add("C", 100);
    f.grid->SetDataSource(&f.source);
    f.show(303, 200);
    ASSERT_EQ(f.widths(), (std::vector<int>{100, 100, 100}));
    // The edge of column A lies at 100 (the line right after it).
    QWidget* vp = f.grid->viewport();
    QTest::mousePress(vp, Qt::LeftButton, {}, QPoint(100, 5));
    QTest::mouseMove(vp, QPoint(130, 5));
    QTest::mouseRelease(vp, Qt::LeftButton, {}, QPoint(130, 5));
    const std::vector<int> w = f.widths();
    EXPECT_EQ(w[0], 130);
    EXPECT_EQ(w[1], 70);
    EXPECT_EQ(w[2], 100);
    EXPECT_EQ(std::accumulate(w.begin(), w.end(), 0) + 3, 303);
}

} // namespace
} // namespace vendrok::grid

namespace vendrok::grid {
namespace {

TEST(GridScale, WidthsScaleOnTheirRunningSumAndAssignedFontsFollow)
{
    test::GridFixture f(1);
    TColumnEx& a = f.add("A", 33);
    f.add("B", 33);
    f.add("C", 33);
    QFont big = a.Font().qfont();
    big.setPixelSize(20);
    a.SetFont(big);
    f.grid->SetDataSource(&f.source);
    f.grid->ChangeScale(3, 2);
    // 49.5 -> 50, 99 -> 99 (49), 148.5 -> 149 (50): the total stays 149.
    EXPECT_EQ(f.widths(), (std::vector<int>{50, 49, 50}));
    EXPECT_EQ(a.Font().qfont().pixelSize(), 30);
}

} // namespace
} // namespace vendrok::grid
