#include "grid_fixture.h"

#include <gtest/gtest.h>

namespace vendrok::grid::test {
namespace {

// A grid set up while loading sums nothing and stays out of the data set's
// events until it has been loaded; then its active sum list hooks in with
// one pass, and edits are followed from there on.
TEST(GridLoading, SumListSwitchedOnWhileLoadingStartsWhenLoaded)
{
    GridFixture f(3);
    TDBGridEx& g = *f.grid;
    g.BeginLoading();
    f.add("N", 60).Footer().SetValueType(fvtSum);
    g.SetFooterRowCount(1);
    g.SetDataSource(&f.source);
    g.SumList().SetActive(true);
    EXPECT_FALSE(g.SumList().Hooked());
    for (int i = 0; i < g.SumList().SumCollection().Count(); ++i)
        EXPECT_EQ(g.SumList().SumCollection()[i].SumValue.ticks(), 0);

    g.Loaded();
    EXPECT_TRUE(g.SumList().Hooked());
    EXPECT_EQ(g.FooterValueText(0, g.Columns()[0]), "6");
    f.show(300, 160);
    EXPECT_EQ(g.FooterRowOf(g.rowCount() - 1), 0);
    f.table.append();
    f.table.field(0).setAsInteger(10);
    f.table.post();
    EXPECT_EQ(g.FooterValueText(0, g.Columns()[0]), "16");
}

} // namespace
} // namespace vendrok::grid::test
