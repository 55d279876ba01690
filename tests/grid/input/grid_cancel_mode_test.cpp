// Under real mouse events (through the window, as the system delivers
// them), a drag the grid holds ends when the mouse is taken away from it:
// a menu opens, or another window becomes active.
#include "grid/input/grid_mouse_input.h"

#include "grid_fixture.h"
#include "platform/dataset/data_set.h"
#include "platform/ui/manual_timeline.h"
#include "support_qt/expect_soon.h"

#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>

namespace vendrok::grid {
namespace {

using test::GridFixture;

// Each case starts a multi-select drag from a data cell to below the grid, so that auto-scrolling
// runs, then takes the mouse away while the button is still down.
TEST(GridCancelMode, TakingTheMouseAwayEndsADrag)
{
    struct Case {
        const char* name;
        std::function<void()> takeAway; // and gives it back
    };
    QMenu menu;
    menu.addAction("First");
    QLineEdit other;
    const Case cases[] = {
        {"a menu opens",
         [&] {
             menu.popup(QPoint(10, 10));
             EXPECT_SOON(menu.isVisible());
         }},
        {"another window becomes active",
         [&] {
             other.show();
             other.activateWindow();
             EXPECT_TRUE(QTest::qWaitForWindowActive(&other));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the fixture, so it outlives the grid; the test moves its time on with
        // advance() and waits for no real second.
        ui::ManualTimeline timeline;
        GridFixture f{30, TDBGridOptions(dgTitles) | dgColLines | dgRowLines | dgMultiSelect};
        for (const char* name : {"N", "A", "B"})
            f.add(name, 60);
        f.grid->SetDataSource(&f.source);
        f.show(300, 200);
        f.grid->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f.grid.get()));
        QWindow* window = f.grid->windowHandle();
        // CellRect gives viewport positions, but events sent to the QWindow need positions in the
        // whole grid widget.
        const auto inWindow = [&](QPoint viewportPos) {
            return f.grid->viewport()->mapTo(f.grid.get(), viewportPos);
        };
        const QPoint start = f.grid->CellRect(f.grid->DataToRawColumn(1), 2).center();
        // Twenty pixels under the viewport's lower edge, straight below the pressed cell.
        const QPoint below(start.x(), f.grid->viewport()->height() + 20);

        QTest::mousePress(window, Qt::LeftButton, {}, inWindow(start));
        QTest::mouseMove(window, inWindow(below));
        ASSERT_TRUE(f.grid->MouseInput().AutoScrollOn()) << "the drag below the grid scrolls";
        c.takeAway();
        EXPECT_FALSE(f.grid->MouseInput().AutoScrollOn());
        EXPECT_EQ(f.grid->MouseInput().Mode(), TGridMouseInput::mmNone);
        // Read after the mouse is taken away, since the drag itself may already have moved the
        // record.
        const int recNo = f.table.recNo();
        timeline.advance(1000);
        EXPECT_EQ(f.table.recNo(), recNo) << "nothing scrolls any more";
        menu.hide();
        other.hide();
        // The late release belongs to a drag that has ended, so it must not move the record
        // either.
        QTest::mouseRelease(window, Qt::LeftButton, {}, inWindow(below));
        EXPECT_EQ(f.table.recNo(), recNo);
    }
}

} // namespace
} // namespace vendrok::grid
