// A screen reader reads the goods table window's owner-drawn parts: the
// grid's titles and current cell, and the status panels.

#include "../app_fixture.h"

#include "app/main_window/tform1.h"
#include "app/program/program.h"
#include "app/table_window/table_status_bar.h"

#include "grid/core/db_grid_ex.h"

#include "scale/context/scale_context.h"
#include "scale/context/set_status.h"
#include "support/test_records.h"

#include <QAccessible>
#include <QAction>
#include <QTest>

namespace vendrok::test {
namespace {

// Adds nothing to the fixture: it only gives the test that starts the whole program a suite of its
// own, apart from the status bar test, which needs just a bar.
class TableAccessibility : public AppFixture {};

TEST(TableStatusBarAccessibility, ThePanelsShownAreTheBarsDescription)
{
    app::TableStatusBar bar(nullptr);
    bar.setPanel(0, QStringLiteral("3"));
    bar.setPanel(4, QStringLiteral("инфо вкл."), 18);
    // The leading blank is dropped when the panels are joined: with the separator "; " the
    // description has one blank before "нет сортировки", not two.
    bar.setPanel(5, QStringLiteral(" нет сортировки"));
    bar.setPanel(2, QStringLiteral("по группам"));
    // Panel 2 keeps its text but is hidden, so "по группам" must be missing from the description.
    bar.setPanelVisible(2, false);
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(&bar);
    ASSERT_NE(read, nullptr);
    EXPECT_FALSE(read->text(QAccessible::Name).isEmpty());
    EXPECT_EQ(read->text(QAccessible::Description), QStringLiteral("3; инфо вкл.; нет сортировки"));
    // The interface queried earlier is read again, so the description has to be built from the
    // panels at each reading, not once at the query.
    bar.setPanel(0, QStringLiteral("2"));
    EXPECT_EQ(read->text(QAccessible::Description), QStringLiteral("2; инфо вкл.; нет сортировки"));
}

TEST_F(TableAccessibility, TheGoodsTableReadsItsTitlesCurrentCellAndStatus)
{
    start();
    program().context().Records.goodsToChange().append(goods(7, "Хлеб"));
    program().context().Records.goodsToChange().append(goods(8, "Сыр"));
    program().context().Records.settleGoods();
    bool read = false;
    // A failed ASSERT returns from this lambda only. The caller still closes the window, and read
    // stays false, so the test fails at its end too.
    const auto readTable = [&](QWidget& table) {
        QWidget* grid = table.findChild<grid::TCustomDBGridEx*>();
        ASSERT_NE(grid, nullptr);
        QAccessibleInterface* gridRead = QAccessible::queryAccessibleInterface(grid);
        ASSERT_NE(gridRead, nullptr);
        EXPECT_TRUE(gridRead->text(QAccessible::Description).contains(QStringLiteral("Наименование")))
            << gridRead->text(QAccessible::Description).toStdString();
        // The current cell is expected as the last child of the grid's interface.
        QAccessibleInterface* cell = gridRead->child(gridRead->childCount() - 1);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->role(), QAccessible::Cell);
        EXPECT_FALSE(cell->text(QAccessible::Name).isEmpty());
        auto* bar = table.findChild<app::TableStatusBar*>(QStringLiteral("StatusBar1"));
        ASSERT_NE(bar, nullptr);
        EXPECT_TRUE(QAccessible::queryAccessibleInterface(bar)
                        ->text(QAccessible::Description)
                        .contains(QStringLiteral("сортировки")));
        read = true;
    };
    // Set up before the trigger, because the window opens modal: the handler has to be waiting to
    // read it and close it.
    whenModal("vendrok::app::TF_Search", [&](QWidget& table) {
        readTable(table);
        table.close();
    });
    find<QAction>(form1(), "N3")->trigger();
    EXPECT_TRUE(read);
}

} // namespace
} // namespace vendrok::test
