/*
 * Shows a real TDBGridEx and checks its border in two ways: by the widths the grid reports and by
 * pixels taken from a grab of the whole widget. One test runs a table of looks, each on a new
 * grid; the other switches the three-dimensional look on a grid that stays shown. Both size the
 * grid to 200 by 100, and the sampled points depend on that: x 199 and y 99 are its last column
 * and row.
 */
#include "grid/core/db_grid_ex.h"
#include "platform/ui/color.h"

#include <QApplication>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

namespace vendrok::grid {
namespace {

QRgb rgbOf(ui::Color c)
{
    return ui::toQColor(c).rgb();
}

TEST(GridBorder, AFlatGridDrawsAThinSunkenLineInPlaceOfTheClientEdge)
{
    struct Case {
        const char* name;
        bool flat;
        bool ctl3D;
        TBorderStyle style;
        int frame;      // pixels on each side
        int flatBorder; // what the grid draws itself
        // The outermost pixels: top and left, bottom and right.
        ui::Color topLeft, bottomRight;
    } const cases[] = {
        {"flat", true, true, bsSingle, 1, 1, ui::clBtnShadow, ui::clBtnHighlight},
        {"3D", false, true, bsSingle, 2, 0, ui::clBtnShadow, ui::clBtnHighlight},
        {"no border", true, true, bsNone, 0, 0, ui::clNone, ui::clNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TDBGridEx grid;
        grid.SetFlat(c.flat);
        grid.SetCtl3D(c.ctl3D);
        grid.SetBorderStyle(c.style);
        grid.resize(200, 100);
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
        QApplication::processEvents();
        EXPECT_EQ(grid.frameWidth(), c.frame);
        EXPECT_EQ(grid.FlatBorderWidth(), c.flatBorder);
        // The client starts inside the border.
        EXPECT_EQ(grid.viewport()->geometry().topLeft(), QPoint(c.frame, c.frame));
        // A grid without a border has no outermost line to sample; its clNone entries only fill
        // the table.
        if (c.frame == 0)
            continue;
        // The widget is grabbed and not its viewport, because the border lies outside the
        // viewport.
        const QImage image = grid.grab().toImage();
        EXPECT_EQ(image.pixel(0, 50), rgbOf(c.topLeft));
        EXPECT_EQ(image.pixel(100, 0), rgbOf(c.topLeft));
        EXPECT_EQ(image.pixel(199, 50), rgbOf(c.bottomRight));
        EXPECT_EQ(image.pixel(100, 99), rgbOf(c.bottomRight));
    }
}

TEST(GridBorder, WithoutTheThreeDLookTheBorderIsOnePlainLine)
{
    TDBGridEx grid;
    grid.SetFlat(true);
    grid.SetCtl3D(false);
    grid.resize(200, 100);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    EXPECT_EQ(grid.frameWidth(), 1);
    EXPECT_EQ(grid.FlatBorderWidth(), 0);
    const QImage image = grid.grab().toImage();
    // Opposite sides are compared with each other, so the test holds whatever colour the plain
    // line has.
    EXPECT_EQ(image.pixel(0, 50), image.pixel(199, 50));
    EXPECT_EQ(image.pixel(100, 0), image.pixel(100, 99));
    // Turning the look on again gives the flat grid its sunken line back.
    grid.SetCtl3D(true);
    // The width is read right after the switch, with no pass of the event loop between.
    EXPECT_EQ(grid.FlatBorderWidth(), 1);
    const QImage sunken = grid.grab().toImage();
    EXPECT_EQ(sunken.pixel(0, 50), rgbOf(ui::clBtnShadow));
    EXPECT_EQ(sunken.pixel(199, 50), rgbOf(ui::clBtnHighlight));
}

} // namespace
} // namespace vendrok::grid
