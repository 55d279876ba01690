// Dragging a scroll bar's thumb: with Tracking the grid follows the thumb
// while it moves; without, it moves once, where the thumb is let go.
#include "grid/core/db_grid_ex_scroll_bar.h"

#include "grid_fixture.h"
#include "platform/dataset/data_set.h"
#include "scroll_bar_drag.h"

#include <QScrollBar>

#include <gtest/gtest.h>

namespace vendrok::grid {
namespace {

using test::GridFixture;

// Drags the thumb by `by` pixels in four moves and answers what `probe`
// reads while the button is still down.
template <class Probe> auto dragThumb(QScrollBar& bar, QPoint by, Probe probe)
{
    decltype(probe()) during{};
    test::dragScrollBarThumb(bar, by, 4, [&] { during = probe(); });
    return during;
}

TEST(ScrollBarTracking, TheRecordsFollowADraggedThumbOnlyWhenTheBarTracks)
{
    for (const bool tracking : {false, true}) {
        SCOPED_TRACE(tracking);
        GridFixture f(1000);
        f.add("N", 60);
        f.grid->SetDataSource(&f.source);
        f.grid->VertScrollBar().SetTracking(tracking);
        f.show(300, 300);
        QScrollBar& bar = *f.grid->verticalScrollBar();
        ASSERT_TRUE(f.grid->SumList().CanNumberRecords());
        ASSERT_EQ(bar.minimum(), 1);
        const int during = dragThumb(bar, QPoint(0, 60), [&] { return f.table.recNo(); });
        EXPECT_EQ(during > 1, tracking);
        // Let go, both end on the record the thumb stands for; with tracking
        // the grid is already there and the release moves nothing more.
        EXPECT_GT(f.table.recNo(), 1);
        EXPECT_EQ(f.table.recNo(), bar.value());
        if (tracking) {
            EXPECT_EQ(f.table.recNo(), during);
        }
    }
}

TEST(ScrollBarTracking, ATrackingBarWithoutRecordNumbersActsWhereItsThumbIsLetGo)
{
    GridFixture f(100);
    f.table.setOnFilterRecord([](platform::DataSet&, bool& accept) { accept = true; });
    f.table.setFiltered(true);
    f.add("N", 60);
    f.grid->SetDataSource(&f.source);
    f.grid->VertScrollBar().SetTracking(true);
    f.show(300, 200);
    QScrollBar& bar = *f.grid->verticalScrollBar();
    ASSERT_EQ(bar.maximum(), 4);
    // Far down: the thumb is let go at the end of the bar.
    const int during = dragThumb(bar, QPoint(0, 400), [&] { return f.table.recNo(); });
    EXPECT_EQ(during, 1);
    EXPECT_EQ(f.table.recNo(), 100);
}

TEST(ScrollBarTracking, TheColumnsFollowADraggedSidewaysThumbOnlyWhenTheBarTracks)
{
    for (const bool tracking : {false, true}) {
        SCOPED_TRACE(tracking);
        GridFixture f(5);
        for (int i = 0; i < 12; ++i)
            f.add(i % 2 ? "A" : "B", 80);
        f.grid->SetDataSource(&f.source);
        f.grid->HorzScrollBar().SetTracking(tracking);
        f.show(300, 200);
        QScrollBar& bar = *f.grid->horizontalScrollBar();
        ASSERT_TRUE(f.grid->HorzScrollBar().IsShowing());
        const int first = f.grid->leftCol();
        const int during = dragThumb(bar, QPoint(80, 0), [&] { return f.grid->leftCol(); });
        EXPECT_EQ(during > first, tracking);
        EXPECT_GT(f.grid->leftCol(), first);
        EXPECT_EQ(f.grid->leftCol(), bar.value());
    }
}

TEST(ScrollBarTracking, AHiddenBarIsNotShowingAndAssignCopiesBothSettings)
{
    GridFixture f(1000);
    f.add("N", 60);
    f.grid->SetDataSource(&f.source);
    f.show(300, 300);
    TDBGridExScrollBar& vert = f.grid->VertScrollBar();
    EXPECT_TRUE(vert.IsShowing());
    GridFixture other(3);
    other.grid->VertScrollBar().SetTracking(true);
    other.grid->VertScrollBar().SetVisible(false);
    vert.Assign(other.grid->VertScrollBar());
    QApplication::processEvents();
    EXPECT_TRUE(vert.Tracking());
    EXPECT_FALSE(vert.Visible());
    EXPECT_FALSE(f.grid->VertScrollBarVisible());
    EXPECT_FALSE(vert.IsShowing());
}

} // namespace
} // namespace vendrok::grid
