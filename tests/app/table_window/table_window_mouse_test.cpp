#include "app/table_window/db_grid_table_view.h"
#include "app/table_window/tf_search.h"
#include "grid/core/db_grid_ex.h"
#include "support/temp_dir.h"
#include "support_qt/expect_soon.h"
#include "table_window/shown_table_window.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace vendrok::app {
namespace {


// The search line's label, the menu key over the grid, the window's
// background and the focus at showing, with real mouse and key events.
class TableWindowMouse : public ::testing::Test {
protected:
    void load()
    {
        test::loadCodesAndNames(w, dir.path(), 3, [](int n) { return "товар " + std::to_string(n); });
    }
    // Loads, shows the window and runs act once it is active; act closes it.
    void show(const std::function<void()>& act)
    {
        load();
        test::showTableWindow(w, [&] {
            act();
            if (w.isVisible())
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        });
    }
    QWidget* grid() { return w.grid().widget(); }
    grid::TDBGridEx& dbGrid() { return static_cast<DbGridTableView&>(w.grid()).dbGrid(); }
    QLabel* label4() { return w.findChild<QLabel*>(QStringLiteral("Label4")); }
    QMenu* menu2() { return w.findChild<QMenu*>(QStringLiteral("ExPopupMenu2")); }
    static QStringList texts(const QMenu* menu)
    {
        QStringList list;
        for (const QAction* a : menu->actions())
            list << a->text();
        return list;
    }

    test::TempDir dir;
    TF_Search w{QStringLiteral("F_Test")};
};

// A click on "искать в ..." offers the searched column's menu at the
// pointer; picking an item searches in that column. The click is the
// label's: the focus stays where it was.
TEST_F(TableWindowMouse, AClickOnTheColumnLabelOpensTheColumnMenuAtThePointer)
{
    show([&] {
        grid()->setFocus();
        EXPECT_SOON(grid()->hasFocus());
        ASSERT_NE(label4(), nullptr);
        EXPECT_TRUE(label4()->text().startsWith(QStringLiteral("искать в")))
            << label4()->text().toStdString();
        const QPoint at(5, label4()->height() / 2);
        QTest::mouseClick(label4(), Qt::LeftButton, {}, at);
        EXPECT_SOON(menu2()->isVisible());
        EXPECT_EQ(texts(menu2()), (QStringList{"&1. гр эл", "&2. Код", "&3. Наименование"}));
        EXPECT_EQ(menu2()->pos(), label4()->mapToGlobal(at));
        EXPECT_TRUE(grid()->hasFocus());
        menu2()->actions().at(2)->trigger();
        menu2()->hide();
        EXPECT_EQ(w.SearchColumnIndex, 2);
        EXPECT_EQ(label4()->text(), QStringLiteral("искать в \"Наименование\": "));
    });
}

// The menu key over the grid opens the context menu at the left edge of the
// current cell, just under it.
TEST_F(TableWindowMouse, TheMenuKeyOpensTheContextMenuUnderTheCurrentCell)
{
    show([&] {
        grid()->setFocus();
        EXPECT_SOON(grid()->hasFocus());
        w.Tbl().first();
        w.Tbl().next();
        w.grid().setCurrentColumn(2);
        const QRect cell = w.grid().currentCellRect();
        ASSERT_FALSE(cell.isEmpty());
        QTest::keyClick(grid(), Qt::Key_Menu);
        EXPECT_SOON(w.ExPopupMenu1()->isVisible());
        const QRect shown = w.ExPopupMenu1()->geometry();
        const QRect cellOnScreen(grid()->mapToGlobal(cell.topLeft()), cell.size());
        EXPECT_EQ(shown.left(), cellOnScreen.left());
        EXPECT_EQ(shown.top(), cellOnScreen.bottom() + 2);
        w.ExPopupMenu1()->hide();
    });
}

// A click on the window where no control is puts the caret at the end of
// the search line.
TEST_F(TableWindowMouse, AClickOnTheBackgroundFocusesTheSearchLine)
{
    show([&] {
        w.Edit1()->setText(QStringLiteral("сыр"));
        w.Edit1()->setCursorPosition(0);
        grid()->setFocus();
        EXPECT_SOON(grid()->hasFocus());
        QWidget* panel = w.findChild<QWidget*>(QStringLiteral("Panel1"));
        ASSERT_NE(panel, nullptr);
        const QPoint at(panel->width() - 3, panel->height() - 3);
        QWidget* under = w.childAt(panel->mapTo(&w, at));
        ASSERT_NE(under, nullptr);
        EXPECT_EQ(under->focusPolicy(), Qt::NoFocus) << under->objectName().toStdString();
        QTest::mouseClick(panel, Qt::LeftButton, {}, at);
        EXPECT_SOON(w.Edit1()->hasFocus());
        EXPECT_EQ(w.Edit1()->cursorPosition(), 3);
    });
}

// The control that had the focus at the close has it at the next showing.
TEST_F(TableWindowMouse, TheFocusAtShowingIsTheOneStoredAtTheClose)
{
    show([&] {
        grid()->setFocus();
        EXPECT_SOON(grid()->hasFocus());
    });
    show([&] {
        EXPECT_SOON(grid()->hasFocus());
        EXPECT_TRUE(grid()->hasFocus());
        w.Edit1()->setFocus();
        EXPECT_SOON(w.Edit1()->hasFocus());
    });
    show([&] {
        EXPECT_SOON(w.Edit1()->hasFocus());
        EXPECT_TRUE(w.Edit1()->hasFocus());
    });
}

} // namespace
} // namespace vendrok::app
