// A grid with right-to-left reading: mirrored cells, unmirrored text, and
// the mouse and the arrows on the mirrored cells.
#include "grid_fixture.h"

#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

namespace vendrok::grid {
namespace {

using test::GridFixture;

struct Grids {
    Grids()
    {
        for (GridFixture* f : {&ltr, &rtl}) {
            f->grid->SetOptions(f->grid->Options() | dgColumnResize);
            f->add("A", 80, "Caption");
            f->add("B", 80, "Other");
        }
        rtl.grid->setLayoutDirection(Qt::RightToLeft);
        for (GridFixture* f : {&ltr, &rtl}) {
            f->grid->SetDataSource(&f->source);
            f->show(300, 150);
        }
    }
    GridFixture ltr{5};
    GridFixture rtl{5};
};

// The dark pixels of a cell's text: their columns from the cell's left.
std::pair<int, int> textSpan(const QImage& cell)
{
    const QRgb ground = cell.pixel(cell.width() / 2, 1);
    int first = -1, last = -1;
    for (int x = 0; x < cell.width(); ++x)
        for (int y = 2; y < cell.height() - 2; ++y)
            if (qGray(cell.pixel(x, y)) + 80 < qGray(ground)) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    return {first, last};
}

TEST(RightToLeft, TheFirstColumnStandsRightAndItsTextReadsUnmirroredFromTheRight)
{
    Grids g;
    TDBGridEx& r = *g.rtl.grid;
    QWidget* vp = r.viewport();
    const QRect a = r.CellRect(r.DataToRawColumn(0), 0);
    const QRect b = r.CellRect(r.DataToRawColumn(1), 0);
    EXPECT_EQ(a.right(), vp->width() - 1);
    EXPECT_EQ(b.right(), a.left() - 2); // one line between them
    for (int row : {0, 1}) {
        SCOPED_TRACE(row);
        const QRect ltrCell = g.ltr.grid->CellRect(g.ltr.grid->DataToRawColumn(0), row);
        const QRect rtlCell = r.CellRect(r.DataToRawColumn(0), row);
        const QImage left = g.ltr.grid->viewport()->grab(ltrCell).toImage();
        const QImage right = vp->grab(rtlCell).toImage();
        const auto [l0, l1] = textSpan(left);
        const auto [r0, r1] = textSpan(right);
        ASSERT_GE(l0, 0);
        ASSERT_GE(r0, 0);
        // The left-aligned text moves to the right side of its cell...
        EXPECT_LT(l0, left.width() / 3);
        EXPECT_GT(r1, right.width() * 2 / 3);
        // ...and reads as it does left to right, letter for letter.
        ASSERT_EQ(l1 - l0, r1 - r0);
        const QRect band(0, 2, 1, left.height() - 4);
        EXPECT_EQ(left.copy(band.translated(l0, 0).adjusted(0, 0, l1 - l0, 0)),
                  right.copy(band.translated(r0, 0).adjusted(0, 0, r1 - r0, 0)));
    }
}

TEST(RightToLeft, ClicksEdgesAndArrowsWorkOnTheMirroredCells)
{
    Grids g;
    TDBGridEx& r = *g.rtl.grid;
    QWidget* vp = r.viewport();
    r.setFocus();
    // A click on the cell of B in the third row.
    QTest::mouseClick(vp, Qt::LeftButton, {}, r.CellRect(r.DataToRawColumn(1), r.TitleOffset() + 2).center());
    EXPECT_EQ(g.rtl.table.recNo(), 3);
    EXPECT_EQ(r.SelectedIndex(), 1);
    // Right arrow goes the way the columns run: back to A.
    QTest::keyClick(&r, Qt::Key_Right);
    EXPECT_EQ(r.SelectedIndex(), 0);
    QTest::keyClick(&r, Qt::Key_Left);
    EXPECT_EQ(r.SelectedIndex(), 1);
    // A's edge is at its left; dragged 30 pixels further left, A grows.
    const QRect a = r.CellRect(r.DataToRawColumn(0), 0);
    const QPoint edge(a.left() - 1, a.center().y());
    QTest::mousePress(vp, Qt::LeftButton, {}, edge);
    QMouseEvent move(QEvent::MouseMove, edge - QPoint(30, 0), vp->mapToGlobal(edge), Qt::LeftButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(vp, &move);
    QTest::mouseRelease(vp, Qt::LeftButton, {}, edge - QPoint(30, 0));
    EXPECT_EQ(r.Columns()[0].Width(), 110);
    EXPECT_EQ(r.Columns()[1].Width(), 80);
}

} // namespace
} // namespace vendrok::grid
