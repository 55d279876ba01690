#include "app/table_window/db_grid_table_view.h"
#include "app/table_window/table_status_bar.h"
#include "grid/core/db_grid_ex.h"
#include "support/temp_dir.h"
#include "table_window/shown_table_window.h"

#include <QAbstractScrollArea>

namespace vendrok::app {
namespace {

grid::TCustomDBGridEx& dbGrid(TF_Search& w)
{
    return static_cast<DbGridTableView&>(w.grid()).dbGrid();
}

// Moves the table without the grid painting it in between.
void moveTo(TF_Search& w, int recNo)
{
    dbGrid(w).BeginUpdate();
    w.Tbl().first();
    w.Tbl().moveBy(recNo - 1);
    dbGrid(w).EndUpdate();
}

// One paint of either window's grid takes the record number of every shown
// table window, the other window's too, and restarts their row syncs, also
// while the painting grid holds its updates: each window's status line
// follows its own row once the paints stop.
TEST(GridPaintRowSync, APaintOfEitherGridSyncsBothWindowsAlsoUnderAnUpdateLock)
{
    test::TempDir dir;
    TF_Search goods{QStringLiteral("F_SearchGoods")};
    TF_Search messages{QStringLiteral("F_SearchMessages")};
    const auto name = [](int n) { return "Запись " + std::to_string(n); };
    test::loadCodesAndNames(goods, dir.path(), 20, name);
    test::loadCodesAndNames(messages, dir.path(), 20, name);

    test::showTableWindow(goods, [&] {
        messages.show();
        EXPECT_SOON(messages.isVisible());
        moveTo(goods, 7);
        moveTo(messages, 12);
        goods.CurrentRecNo = 0;
        messages.CurrentRecNo = 0;

        // The messages grid paints while the goods grid is locked.
        dbGrid(goods).BeginUpdate();
        dbGrid(messages).BeginUpdate();
        dbGrid(messages).viewport()->repaint();
        EXPECT_EQ(goods.CurrentRecNo, 7);
        EXPECT_EQ(messages.CurrentRecNo, 12);
        EXPECT_SOON(goods.StatusBar1()->panelText(0) == QStringLiteral(" 7"));
        EXPECT_SOON(messages.StatusBar1()->panelText(0) == QStringLiteral(" 12"));
        dbGrid(messages).EndUpdate();

        // And the goods grid's paint, locked, takes the messages window's row.
        moveTo(messages, 15);
        dbGrid(goods).viewport()->repaint();
        EXPECT_EQ(messages.CurrentRecNo, 15);
        EXPECT_SOON(messages.StatusBar1()->panelText(0) == QStringLiteral(" 15"));
        dbGrid(goods).EndUpdate();

        messages.hide();
        goods.close();
    });
}

} // namespace
} // namespace vendrok::app
