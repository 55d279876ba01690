// A click into a data cell is heard when the button comes up, not when it
// goes down, and only for a press the grid took as a data press.
#include "grid/input/grid_mouse_input.h"

#include "grid_fixture.h"

#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace vendrok::grid {
namespace {

using test::GridFixture;

// Columns N, A, B, C (data columns 0 to 3) over 30 records, N frozen.
struct ClickGrid {
    ClickGrid()
    {
        for (const char* name : {"N", "A", "B", "C"})
            f.add(name, 60);
        f.grid->SetDataSource(&f.source);
        f.grid->SetFrozenCols(1);
        f.grid->SetFooterRowCount(1);
        f.show(400, 300);
        f.grid->OnCellClick = [this](TColumnEx& c) { clicks.push_back(c.Index()); };
    }
    TDBGridEx& grid() { return *f.grid; }
    QWidget* vp() { return f.grid->viewport(); }
    QPoint cell(int col, int rawRow) { return grid().CellRect(grid().DataToRawColumn(col), rawRow).center(); }
    QPoint footer() { return cell(1, grid().rowCount() - 1); }
    void press(QPoint at) { QTest::mousePress(vp(), Qt::LeftButton, {}, at); }
    void move(QPoint to)
    {
        QMouseEvent e(QEvent::MouseMove, to, vp()->mapToGlobal(to), Qt::LeftButton, Qt::LeftButton, {});
        QApplication::sendEvent(vp(), &e);
    }
    void release(QPoint at) { QTest::mouseRelease(vp(), Qt::LeftButton, {}, at); }

    GridFixture f{30};
    std::vector<int> clicks;
};

TEST(GridCellClick, TheClickComesWithTheReleaseAndNamesTheCurrentColumn)
{
    struct Case {
        const char* name;
        std::function<void(ClickGrid&)> run;
        std::vector<int> clicks;
    } const cases[] = {
        {"press and release on a cell",
         [](ClickGrid& g) {
             g.press(g.cell(2, 3));
             g.release(g.cell(2, 3));
         },
         {2}},
        {"a frozen cell",
         [](ClickGrid& g) {
             g.press(g.cell(0, 2));
             g.release(g.cell(0, 2));
         },
         {0}},
        // The press moved the focus to B; the drag in a grid without
        // multi-select moved it on to C, which the click names.
        {"pressed on one cell, released on another",
         [](ClickGrid& g) {
             g.press(g.cell(2, 3));
             g.move(g.cell(3, 3));
             g.release(g.cell(3, 3));
         },
         {3}},
        {"pressed on a footer, released on a cell",
         [](ClickGrid& g) {
             g.press(g.footer());
             g.release(g.cell(2, 3));
         },
         {}},
        {"released on a footer",
         [](ClickGrid& g) {
             g.press(g.cell(2, 3));
             g.release(g.footer());
         },
         {}},
        {"a title",
         [](ClickGrid& g) {
             g.press(g.cell(2, 0));
             g.release(g.cell(2, 0));
         },
         {}},
        {"the focus went away while the button was down",
         [](ClickGrid& g) {
             g.press(g.cell(2, 3));
             g.grid().MouseInput().Cancel();
             g.release(g.cell(2, 3));
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClickGrid g;
        c.run(g);
        EXPECT_EQ(g.clicks, c.clicks);
    }
}

TEST(GridCellClick, NothingIsClickedWhileTheButtonIsStillDown)
{
    ClickGrid g;
    g.press(g.cell(2, 3));
    EXPECT_EQ(g.grid().SelectedIndex(), 2);
    EXPECT_TRUE(g.clicks.empty());
    g.release(g.cell(2, 3));
    EXPECT_EQ(g.clicks, std::vector<int>{2});
}

} // namespace
} // namespace vendrok::grid
