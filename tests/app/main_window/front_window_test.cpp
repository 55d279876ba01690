// A command's end brings the program to the front: the window in front is
// the modal one the operator works in (a table window, the goods window),
// never the main window over it.

#include "../goods_range/range_window_fixture.h"

#include "app/services/window_services.h"

#include "scale/context/busy_state.h"
#include "scale/context/scale_context.h"
#include "scale/context/set_status.h"
#include "support/test_records.h"
#include "support_qt/expect_soon.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>

namespace vendrok::test {
namespace {

class FrontWindow : public RangeWindows {
protected:
    // Ends a command while the window shows, as a read or a row's delete
    // does, and gives the window that is active afterwards.
    QWidget* activeAfterACommand(QWidget& window)
    {
        {
            scale::BusyGuard busy(program().context());
        }
        // The activation events the raise posted are delivered first.
        QCoreApplication::processEvents();
        EXPECT_SOON(QApplication::activeWindow() != nullptr);
        QWidget* active = QApplication::activeWindow();
        window.close();
        return active;
    }
};

TEST_F(FrontWindow, TheGoodsTableStaysInFrontWhenACommandEnds)
{
    startWith(scale::ScaleModel::LP16);
    showTablesForReal();
    program().context().Records.goodsToChange().append(goods(7, "Хлеб"));
    program().context().Records.settleGoods();
    QWidget* table = nullptr;
    QWidget* active = nullptr;
    whenModal("vendrok::app::TF_Search", [&](QWidget& window) {
        table = &window;
        active = activeAfterACommand(window);
    });
    trigger("N3");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(active, table);
}

TEST_F(FrontWindow, TheGoodsWindowStaysInFrontWhenACommandEnds)
{
    startWith(scale::ScaleModel::LP16);
    QWidget* shown = nullptr;
    QWidget* active = nullptr;
    withWindow("N14", kGoods, [&](QWidget& window) {
        shown = &window;
        active = activeAfterACommand(window);
    });
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(active, shown);
}

} // namespace
} // namespace vendrok::test
