/*
 * Tests the resize grip of a drop-down list and the function that places such a list beside its
 * cell. The grip tests send mouse events straight to the grip and read the list's geometry
 * afterwards, with a work area supplied by the fixture in place of the real screen. Across them
 * one rule holds: the edges away from the grip stay put while the dragged edges stop at the work
 * area or at the minimum size. Qt's QRect counts right and bottom inclusively, so a width of 100
 * starting at 200 ends at 299.
 */
#include "grid/dropdown/drop_down_placement.h"
#include "grid/dropdown/size_grip.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace vendrok::grid {
namespace {

// A side replaces only the coordinate on its own axis: top right with gsLeft becomes top left,
// still at the top. The last two cases name a side the grip is already on, which must change
// nothing.
TEST(SizeGripTest, ChangePositionKeepsTheOtherCoordinate)
{
    struct Case {
        TGripPosition from;
        TGripSide side;
        TGripPosition to;
    };
    const Case cases[] = {
        {gpTopRight, gsLeft, gpTopLeft},       {gpBottomRight, gsLeft, gpBottomLeft},
        {gpTopLeft, gsRight, gpTopRight},      {gpBottomLeft, gsRight, gpBottomRight},
        {gpBottomRight, gsTop, gpTopRight},    {gpBottomLeft, gsTop, gpTopLeft},
        {gpTopRight, gsBottom, gpBottomRight}, {gpTopLeft, gsBottom, gpBottomLeft},
        {gpTopLeft, gsLeft, gpTopLeft},        {gpBottomRight, gsBottom, gpBottomRight},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GripPositionOnSide(c.from, c.side), c.to) << c.from << " side " << c.side;
    }
}

// A top-level list of 100 x 80 at (200, 300) with its grip, on a screen whose
// work area the test sets.
class GripDragTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The query is static and captures this fixture, so TearDown has to clear it; otherwise it
        // would outlive the object it reads workArea from.
        TSizeGripEx::SetWorkAreaQuery([this](const QWidget&) { return workArea; });
        list.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
        list.setGeometry(200, 300, 100, 80);
        list.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    }
    void TearDown() override { TSizeGripEx::SetWorkAreaQuery({}); }

    // Presses the grip at its middle, drags by `delta` and lets go.
    void drag(QPoint delta)
    {
        const QPoint local(grip.width() / 2, grip.height() / 2);
        // Taken before the press, because the grip travels with the list's corner during the drag
        // and mapping again later would give another point.
        const QPoint global = grip.mapToGlobal(local);
        send(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseMove, local + delta, global + delta, Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, local + delta, global + delta, Qt::LeftButton, Qt::NoButton);
    }
    void send(QEvent::Type type, QPoint local, QPoint global, Qt::MouseButton button,
              Qt::MouseButtons buttons)
    {
        QMouseEvent e(type, QPointF(local), QPointF(global), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(&grip, &e);
    }

    QRect workArea{0, 0, 400, 500};
    // The grip is a child of the list but also a member. Declared after the list, it is destroyed
    // first and leaves its parent; in the other order the list would delete an object that is not
    // on the heap.
    QWidget list;
    TSizeGripEx grip{&list};
};

TEST_F(GripDragTest, TheGripSitsInItsCornerAsATriangle)
{
    EXPECT_EQ(grip.geometry().bottomRight(), QPoint(99, 79));
    const int w = grip.width();
    const int h = grip.height();
    // The mask covers the corner the grip sits in and leaves out the opposite one. After the move
    // to the top, the covered corner must change with it.
    EXPECT_TRUE(grip.mask().contains(QPoint(w - 1, h - 1)));
    EXPECT_FALSE(grip.mask().contains(QPoint(0, 0)));

    grip.ChangePosition(gsTop);
    EXPECT_EQ(grip.GripPosition(), gpTopRight);
    EXPECT_EQ(grip.geometry().topRight(), QPoint(99, 0));
    EXPECT_TRUE(grip.mask().contains(QPoint(w - 1, 0)));
    EXPECT_FALSE(grip.mask().contains(QPoint(0, h - 1)));

    list.resize(150, 120); // the grip follows its corner
    EXPECT_EQ(grip.geometry().topRight(), QPoint(149, 0));
    grip.move(3, 3); // nobody else places it
    EXPECT_EQ(grip.geometry().topRight(), QPoint(149, 0));
}

TEST_F(GripDragTest, DraggingTheBottomRightGripStopsAtTheWorkArea)
{
    bool resized = false;
    grip.OnParentResized = [&] { resized = true; };
    drag(QPoint(30, 20));
    EXPECT_EQ(list.geometry(), QRect(200, 300, 130, 100));
    EXPECT_TRUE(resized);
    EXPECT_EQ(grip.geometry().bottomRight(), QPoint(129, 99));

    drag(QPoint(500, 500));
    // The drag asks for far more than fits, so the list ends at 399 and 499, the inclusive edges
    // of the 400 x 500 work area, with its top left unmoved.
    EXPECT_EQ(list.geometry().right(), workArea.right());
    EXPECT_EQ(list.geometry().bottom(), workArea.bottom());
    EXPECT_EQ(list.geometry().topLeft(), QPoint(200, 300));
}

TEST_F(GripDragTest, AGripAtTheTopGrowsTheListUpwardKeepingItsBottom)
{
    grip.ChangePosition(gsTop);
    drag(QPoint(10, -50));
    // The top rises from 300 to 250 and the height grows by the same 50 to 130, so the bottom
    // stays at 300 + 80 - 1 = 379.
    EXPECT_EQ(list.geometry(), QRect(200, 250, 110, 130));

    drag(QPoint(0, -1000));
    EXPECT_EQ(list.geometry().top(), workArea.top());
    EXPECT_EQ(list.geometry().bottom(), 379);
}

TEST_F(GripDragTest, ALeftGripMovesTheLeftEdgeAndNeverShrinksBelowTheMinimum)
{
    grip.SetGripPosition(gpBottomLeft);
    drag(QPoint(-20, 0));
    EXPECT_EQ(list.geometry(), QRect(180, 300, 120, 80));

    // This pulls both dragged edges inward past the opposite ones. The size stops at the minimum,
    // and the right edge (299) and the top (300) must not be pushed along.
    drag(QPoint(1000, -1000));
    const QSize minimum = TSizeGripEx::MinimumParentSize();
    EXPECT_EQ(list.size(), minimum);
    EXPECT_EQ(list.geometry().right(), 299);
    EXPECT_EQ(list.geometry().top(), 300);
}

TEST(DropDownPlacementTest, OpensBelowOrAboveAndStaysOnTheWorkArea)
{
    const QRect work(0, 0, 800, 600);
    struct Case {
        const char* what;
        QRect cell;
        QSize list;
        QRect rect;
        TGripSide vertical;
        TGripSide horizontal;
    };
    // Below the cell at y 500 a list of 200 would end at 720, past 600, so it opens above at 300.
    // Where neither side fits, the roomier one wins and the height is cut to it: 400 above against
    // 180 below, or 430 below against 150 above. Sideways, 750 + 120 passes 800, so the list
    // shifts left to 680; one wider than the work area is cut to 800 and starts at 0.
    const Case cases[] = {
        {"fits below", QRect(100, 100, 80, 20), QSize(80, 200), QRect(100, 120, 80, 200), gsBottom, gsRight},
        {"near the bottom", QRect(100, 500, 80, 20), QSize(80, 200), QRect(100, 300, 80, 200), gsTop,
         gsRight},
        {"fits neither, more room above", QRect(100, 400, 80, 20), QSize(80, 500), QRect(100, 0, 80, 400),
         gsTop, gsRight},
        {"fits neither, more room below", QRect(100, 150, 80, 20), QSize(80, 500), QRect(100, 170, 80, 430),
         gsBottom, gsRight},
        {"past the right edge", QRect(750, 100, 80, 20), QSize(120, 100), QRect(680, 120, 120, 100), gsBottom,
         gsLeft},
        {"wider than the screen", QRect(10, 100, 80, 20), QSize(1000, 100), QRect(0, 120, 800, 100), gsBottom,
         gsLeft},
    };
    for (const Case& c : cases) {
        const DropDownPlacement p = PlaceDropDown(c.cell, c.list, work);
        EXPECT_EQ(p.rect, c.rect) << c.what;
        EXPECT_EQ(p.verticalSide, c.vertical) << c.what;
        EXPECT_EQ(p.horizontalSide, c.horizontal) << c.what;
        EXPECT_EQ(p.above, c.vertical == gsTop) << c.what;
    }
}

} // namespace
} // namespace vendrok::grid
