#include "app/group_tree/row_sync.h"
#include "app/table_window/table_images.h"
#include "controls/splitter/ex_splitter.h"
#include "platform/atomic_file.h"
#include "platform/ui/image_list.h"
#include "support_qt/image_probe.h"
#include "table_window/group_table_window.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QSignalSpy>

namespace vendrok::app {
namespace {

using Lines = std::vector<std::string>;
using Rows = std::vector<std::string>;

// The group tree beside the list and the splitter under the top panel, in
// the real window, with real keys and mouse.
class GroupTreeWindow : public test::GroupTableWindow {
protected:
    QFrame* panel1() { return w.Panel1(); }
    controls::TExSplitter* splitter() { return w.ExSplitter1(); }
    int editBottom() { return w.Edit1()->mapTo(panel1(), QPoint(0, w.Edit1()->height())).y(); }
    // The room the rule of Shift+Down leaves the grid below the splitter.
    int roomBelow() { return w.height() - w.StatusBar1()->height() - 27 - splitter()->height(); }

    QAction* n5()
    {
        for (QAction* action : w.ExPopupMenu1()->actions())
            if (action->objectName() == QLatin1String("N5"))
                return action;
        return nullptr;
    }
    const Lines fullTree{"  Продукты  ", ".  Молочка  ", "..  Сыры  ", "...  Твёрдые  ",
                         "...  Мягкие  ", ".  Хлеб  ",    "  Напитки  "};
    // The short tree of Пармезан (13) in Твёрдые.
    const Lines chainOf13{"  Продукты  ", ".  Молочка  ", "..  Сыры  ", "...  Твёрдые  "};

    // The tree as painted.
    QImage painted() { return tree()->viewport()->grab().toImage(); }
    QRect itemRect(const char* id) { return tree()->visualItemRect(tree()->itemOfGroup(id)); }
    static bool hasColour(const QImage& image, const QRect& rect, const QColor& colour)
    {
        return !test::colorBounds(image.copy(rect), colour).isEmpty();
    }
    // Whether the pictures of the list, drawn one over the other, stand
    // at the left of the item as painted (the opaque pixels compared).
    bool picturesAt(const QImage& shown, const char* id, std::initializer_list<int> indices)
    {
        const ui::ImageList& images = w.ImageList1();
        QImage all(images.Width(), images.Height(), QImage::Format_ARGB32_Premultiplied);
        all.fill(Qt::transparent);
        {
            QPainter painter(&all);
            for (int index : indices)
                painter.drawImage(0, 0, images.image(index));
        }
        const QRect item = itemRect(id);
        const QPoint at(item.left() + 2, item.center().y() - images.Height() / 2);
        int matched = 0;
        for (int y = 0; y < all.height(); ++y)
            for (int x = 0; x < all.width(); ++x) {
                if (all.pixelColor(x, y).alpha() != 255)
                    continue;
                if (shown.pixelColor(at + QPoint(x, y)) != all.pixelColor(x, y))
                    return false;
                ++matched;
            }
        return matched > 0;
    }
};

// The tree follows the current row once, 200 ms after the last move of the
// grid, and a move within the same group costs no search of the tree.
TEST_F(GroupTreeWindow, TheTreeFollowsTheRowOnce200MsAfterTheLastMove)
{
    load();
    show([&] {
        key(grid(), Qt::Key_F7); // the full tree
        grid()->setFocus();
        goTo("10");
        paintGrid();
        time.advance(200);
        ASSERT_EQ(selectedGroup(), "3");
        EXPECT_TRUE(tree()->currentItem()->isExpanded());
        EXPECT_FALSE(tree()->itemOfGroup("1")->isSelected());
        const int searches = tree()->rowGroupSearches();

        key(grid(), Qt::Key_Down); // 11, also in Сыры
        paintGrid();
        time.advance(200);
        EXPECT_EQ(tree()->rowGroupSearches(), searches) << "the same group: no search";
        EXPECT_EQ(panel(0), QStringLiteral(" 6"));

        for (int i = 0; i < 2; ++i) { // 4 (a subgroup of Сыры), then 13 in Твёрдые
            key(grid(), Qt::Key_Down);
            paintGrid();
            time.advance(150);
        }
        ASSERT_EQ(currentRow(), "13/2");
        time.advance(49);
        EXPECT_EQ(selectedGroup(), "3");
        EXPECT_EQ(panel(0), QStringLiteral(" 6"));
        time.advance(1);
        EXPECT_EQ(selectedGroup(), "4");
        EXPECT_EQ(tree()->rowGroupSearches(), searches + 1);
        EXPECT_EQ(panel(0), QStringLiteral(" 8"));
        key(grid(), Qt::Key_Escape);
    });
}

// F7 switches between the short tree (the chain of groups down to the
// current row's group, and nothing else) and the full one, at once.
TEST_F(GroupTreeWindow, F7ShortTreeHoldsOnlyTheChain)
{
    load();
    show([&] {
        ASSERT_TRUE(w.ShortTree) << "a first showing starts short";
        EXPECT_EQ(panel(2), QStringLiteral("сокращ.дрв"));
        goTo("13");
        key(grid(), Qt::Key_F7);
        EXPECT_EQ(treeLines(), fullTree);
        EXPECT_EQ(panel(2), QStringLiteral("подроб.дрв"));

        key(grid(), Qt::Key_F7);
        EXPECT_EQ(treeLines(), chainOf13);
        EXPECT_EQ(panel(2), QStringLiteral("сокращ.дрв"));

        // A move of the row: the tree follows when the row sync comes.
        goTo("14");
        paintGrid();
        time.advance(200);
        EXPECT_EQ(treeLines(), (Lines{"  Напитки  "}));
        EXPECT_EQ(selectedGroup(), "7");
        key(grid(), Qt::Key_Escape);
    });
}

// The short tree is built for the row the window stands on as soon as it
// shows and after every sort, and a sort keeps the tree in its form.
TEST_F(GroupTreeWindow, TheShortTreeIsThereAtOnceAtShowAndStaysShortAfterASort)
{
    load();
    show([&] {
        goTo("13");
        key(grid(), Qt::Key_Escape);
    });
    load();
    show([&] {
        ASSERT_EQ(currentRow(), "13/2");
        EXPECT_EQ(treeLines(), chainOf13);

        w.DBGridEx1TitleBtnClick(2); // the names, descending
        EXPECT_EQ(currentRow(), "13/2");
        EXPECT_TRUE(w.ShortTree);
        EXPECT_TRUE(n5()->isChecked());
        EXPECT_EQ(panel(2), QStringLiteral("сокращ.дрв"));
        EXPECT_EQ(treeLines(), chainOf13);

        goTo("14");
        w.DBGridEx1TitleBtnClick(2); // ascending
        EXPECT_EQ(treeLines(), (Lines{"  Напитки  "}));

        key(grid(), Qt::Key_F7);
        w.DBGridEx1TitleBtnClick(2); // the loading order
        EXPECT_FALSE(w.ShortTree);
        EXPECT_FALSE(n5()->isChecked());
        EXPECT_EQ(treeLines(), fullTree);
        key(grid(), Qt::Key_Escape);
    });
}

// Enter and a double click in the tree open the selected group, Ctrl+Down
// too; Ctrl+Up opens the group above it. The list then starts below the
// open group's own row.
TEST_F(GroupTreeWindow, EnterInTheTreeOpensTheGroup)
{
    load();
    show([&] {
        key(grid(), Qt::Key_F7);
        tree()->setFocus();
        tree()->setCurrentItem(tree()->itemOfGroup("3"));
        key(tree(), Qt::Key_Return);
        EXPECT_EQ(rows(), (Rows{"1/17", "2/17", "3/17", "4/13", "5/9", "10/2", "11/2"}));
        EXPECT_EQ(currentRow(), "4/13");
        EXPECT_TRUE(w.HierarchyMode);

        tree()->setCurrentItem(tree()->itemOfGroup("3"));
        key(tree(), Qt::Key_Up, Qt::ControlModifier);
        EXPECT_EQ(rows(), (Rows{"1/17", "2/17", "3/9", "12/2"}));
        EXPECT_EQ(currentRow(), "12/2");

        tree()->setCurrentItem(tree()->itemOfGroup("4"));
        key(tree(), Qt::Key_Down, Qt::ControlModifier);
        EXPECT_EQ(rows(), (Rows{"1/17", "2/17", "3/17", "4/21", "13/2"}));

        tree()->setCurrentItem(tree()->itemOfGroup("7"));
        QTest::mouseDClick(tree()->viewport(), Qt::LeftButton, Qt::NoModifier, itemRect("7").center());
        EXPECT_EQ(rows(), (Rows{"7/17", "14/2"}));
        EXPECT_EQ(currentRow(), "14/2");
        key(grid(), Qt::Key_Escape);
    });
}

// The menu's items of the tree: expand and collapse it all, focus it.
TEST_F(GroupTreeWindow, TheMenuExpandsCollapsesAndFocusesTheTree)
{
    load();
    show([&] {
        key(grid(), Qt::Key_F7);
        const auto item = [&](const char* name) {
            for (QAction* action : w.ExPopupMenu1()->actions())
                if (action->objectName() == QLatin1String(name))
                    return action;
            return static_cast<QAction*>(nullptr);
        };
        item("N16")->trigger();
        for (const char* id : {"1", "2", "3"})
            EXPECT_TRUE(tree()->itemOfGroup(id)->isExpanded()) << id;
        item("N17")->trigger();
        for (const char* id : {"1", "2", "3"})
            EXPECT_FALSE(tree()->itemOfGroup(id)->isExpanded()) << id;
        grid()->setFocus();
        item("N7")->trigger();
        EXPECT_SOON(tree()->hasFocus());
        key(grid(), Qt::Key_Escape);
    });
}

// Tab and Shift+Tab go round the search line, the tree and the grid.
TEST_F(GroupTreeWindow, TabGoesRoundTheSearchLineTheTreeAndTheGrid)
{
    load();
    show([&] {
        ASSERT_TRUE(tree()->isVisible());
        w.Edit1()->setFocus();
        EXPECT_SOON(w.Edit1()->hasFocus());
        const std::vector<QWidget*> forward = {tree(), grid(), w.Edit1()};
        for (QWidget* next : forward) {
            key(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
        }
        const std::vector<QWidget*> backward = {grid(), tree(), w.Edit1()};
        for (QWidget* next : backward) {
            key(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
            EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
        }
        key(grid(), Qt::Key_Escape);
    });
}

// Shift+Up and Shift+Down in the grid, the tree and the search line move
// the splitter by 16 pixels, not past the search line nor into the grid's
// last room.
TEST_F(GroupTreeWindow, ShiftUpAndDownMoveTheSplitter)
{
    load();
    show([&] {
        ASSERT_TRUE(splitter()->isVisible());
        EXPECT_EQ(panel1()->height(), 210) << "the tree's room at a first showing";
        EXPECT_EQ(splitter()->y(), 210);
        key(grid(), Qt::Key_Down, Qt::ShiftModifier);
        EXPECT_EQ(panel1()->height(), 226);
        key(tree(), Qt::Key_Up, Qt::ShiftModifier);
        EXPECT_EQ(panel1()->height(), 210);
        key(w.Edit1(), Qt::Key_Up, Qt::ShiftModifier);
        EXPECT_EQ(panel1()->height(), 194);
        EXPECT_EQ(splitter()->y(), 194);

        for (int i = 0; i < 30; ++i)
            key(grid(), Qt::Key_Up, Qt::ShiftModifier);
        const int top = panel1()->height();
        EXPECT_GT(top, editBottom() + 16);
        EXPECT_LE(top, editBottom() + 32);

        for (int i = 0; i < 60; ++i)
            key(grid(), Qt::Key_Down, Qt::ShiftModifier);
        const int bottom = panel1()->height();
        EXPECT_GE(bottom + 16, roomBelow());
        EXPECT_LT(bottom, roomBelow());
        key(grid(), Qt::Key_Escape);
    });
}

// The splitter is dragged with the mouse, never nearer the top than 80
// pixels; the program's own windows show no splitter and keep the keys.
TEST_F(GroupTreeWindow, TheSplitterIsDraggedWithTheMouse)
{
    load();
    show([&] {
        ASSERT_EQ(panel1()->height(), 210);
        QTest::mousePress(splitter(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 6));
        QTest::mouseMove(splitter(), QPoint(50, 6 + 40));
        QTest::mouseRelease(splitter(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 6 + 40));
        EXPECT_EQ(panel1()->height(), 250);
        EXPECT_EQ(splitter()->y(), 250);

        QTest::mousePress(splitter(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 6));
        QTest::mouseMove(splitter(), QPoint(50, 6 - 400));
        QTest::mouseRelease(splitter(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 6 - 400));
        EXPECT_EQ(panel1()->height(), 80);
        key(grid(), Qt::Key_Escape);
    });

    load(false);
    show([&] {
        EXPECT_FALSE(splitter()->isVisible());
        EXPECT_EQ(panel1()->height(), 80);
        key(grid(), Qt::Key_Down, Qt::ShiftModifier);
        EXPECT_EQ(panel1()->height(), 80);
        key(grid(), Qt::Key_Escape);
    });
}

// The top panel comes back at the height stored for it (4 bytes at offset 4
// of the Prm_ file), however low: the search line keeps its own size at
// the panel's top, the tree takes what it leaves, and the splitter and the
// grid follow below the panel.
TEST_F(GroupTreeWindow, TheTopPanelComesBackAtItsStoredHeight)
{
    for (const int stored : {300, 60, 0}) {
        load();
        show([&] { key(grid(), Qt::Key_Escape); });
        std::string bytes = platform::readFile(w.prmFilePath().string()).value_or(std::string());
        ASSERT_EQ(bytes.size(), 2244u);
        for (int i = 0; i < 4; ++i)
            bytes[4 + static_cast<std::size_t>(i)] = static_cast<char>((stored >> (8 * i)) & 0xFF);
        ASSERT_TRUE(platform::writeFileAtomically(w.prmFilePath().string(), bytes));

        load();
        show([&] {
            EXPECT_EQ(panel1()->height(), stored);
            EXPECT_EQ(splitter()->y(), stored);
            EXPECT_EQ(grid()->mapTo(&w, QPoint(0, 0)).y(), stored + splitter()->height());
            EXPECT_EQ(w.Edit1()->height(), w.Edit1()->sizeHint().height()) << stored;
            EXPECT_GE(w.Edit1()->mapTo(panel1(), QPoint(0, 0)).y(), 0) << stored;
            if (stored >= editBottom()) {
                EXPECT_GE(tree()->mapTo(panel1(), QPoint(0, 0)).y(), editBottom()) << stored;
            }
            key(grid(), Qt::Key_Escape);
        });
        EXPECT_EQ(platform::readFile(w.prmFilePath().string()).value_or(std::string()).substr(4, 4),
                  bytes.substr(4, 4))
            << "stored again as it came";
    }
}

// A window made too low for the grid under a tall top panel gives the
// panel half its height, 100 ms after its size last changed.
TEST_F(GroupTreeWindow, AWindowTooLowForTheGridHalvesTheTopPanel)
{
    load();
    show([&] {
        EXPECT_EQ(w.ReSizer().interval(), 100);
        QTest::mousePress(splitter(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 6));
        QTest::mouseMove(splitter(), QPoint(50, 6 + 180));
        QTest::mouseRelease(splitter(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 6 + 180));
        ASSERT_EQ(panel1()->height(), 390);
        w.resize(w.width(), 400);
        EXPECT_SOON(w.height() == 400);
        time.advance(99);
        EXPECT_EQ(panel1()->height(), 390);
        time.advance(1);
        EXPECT_EQ(panel1()->height(), 200);
        key(grid(), Qt::Key_Escape);
    });
}

// The tree's colours and pictures as painted: the open group's path on its
// light orange, the selected item lime with the window's text colour, the
// marked group in dark red letters with its mark; an open folder for the
// path's expanded groups, a closed one elsewhere.
TEST_F(GroupTreeWindow, TheTreesColoursAndPicturesAsPainted)
{
    load();
    show([&] {
        key(grid(), Qt::Key_F7);
        goTo("13");
        key(grid(), Qt::Key_F6); // Твёрдые opened
        paintGrid();
        time.advance(200);
        ASSERT_EQ(selectedGroup(), "4");
        const QColor path(0xFD, 0xE9, 0xAC);   // $ACE9FD
        const QColor lime(0x00, 0xFF, 0x00);   // $00FF00
        const QColor marked(0xCE, 0x00, 0x00); // $0000CE

        const QImage synced = painted();
        EXPECT_TRUE(hasColour(synced, itemRect("4"), lime));
        EXPECT_FALSE(hasColour(synced, itemRect("4"), path)) << "the selection's colour goes over the path's";
        EXPECT_TRUE(hasColour(synced, itemRect("4"), marked));
        EXPECT_TRUE(picturesAt(synced, "4", {table_image::PathRow, table_image::Marked}));
        EXPECT_TRUE(picturesAt(synced, "3", {table_image::PathRow})) << "on the path and expanded";
        EXPECT_TRUE(picturesAt(synced, "6", {table_image::Group}));
        EXPECT_TRUE(picturesAt(synced, "7", {table_image::Group}));
        EXPECT_FALSE(picturesAt(synced, "6", {table_image::PathRow}));

        tree()->setCurrentItem(tree()->itemOfGroup("7"));
        const QImage image = painted();
        for (const char* id : {"1", "2", "3", "4"})
            EXPECT_TRUE(hasColour(image, itemRect(id), path)) << id;
        for (const char* id : {"5", "6", "7"})
            EXPECT_FALSE(hasColour(image, itemRect(id), path)) << id;
        EXPECT_TRUE(hasColour(image, itemRect("7"), lime));
        EXPECT_TRUE(hasColour(image, itemRect("7"), tree()->palette().color(QPalette::WindowText)));
        EXPECT_FALSE(hasColour(image, itemRect("3"), lime));
        EXPECT_TRUE(hasColour(image, itemRect("4"), marked));
        EXPECT_FALSE(hasColour(image, itemRect("3"), marked));
        key(grid(), Qt::Key_Escape);
    });
}

} // namespace
} // namespace vendrok::app

