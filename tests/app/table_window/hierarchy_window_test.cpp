#include "app/table_search/search_panel.h"
#include "app/table_window/table_images.h"
#include "app/table_window/tf_search_param.h"
#include "table_window/group_table_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

namespace vendrok::app {
namespace {

using Rows = std::vector<std::string>;
using Lines = std::vector<std::string>;

// The list as a hierarchy of groups and elements, in the real window, with
// real keys: the open group's path and subgroups above its elements.
class HierarchyWindow : public test::GroupTableWindow {
protected:
    QAction* menuItem(QMenu* menu, const QString& text)
    {
        for (QAction* action : menu->actions())
            if (action->text().contains(text))
                return action;
        ADD_FAILURE() << "no item " << text.toStdString();
        return nullptr;
    }
    QAction* groupedMenu()
    {
        for (QAction* action : w.ExPopupMenu1()->actions())
            if (action->objectName() == QLatin1String("GroupedMenu"))
                return action;
        return nullptr;
    }
    // F6 on an element of Сыры.
    void openCheeses()
    {
        goTo("10");
        key(grid(), Qt::Key_F6);
    }

    // Сыры opened: its path from the top, its subgroups (Твёрдые marked),
    // then its elements.
    const Rows cheeses{"1/17", "2/17", "3/17", "4/13", "5/9", "10/2", "11/2"};
    const Rows flat{"1/1", "2/1", "12/2", "3/1", "10/2", "11/2", "4/5", "13/2", "5/1", "6/1", "7/1", "14/2"};
};

// A group three levels down shows three path rows (the top group, the one
// below it, the group itself) and its subgroups above its elements; F6 off
// gives the list as loaded again, on the same record.
TEST_F(HierarchyWindow, F6ShowsTheOpenGroupsPathAndSubgroupsAboveItsElements)
{
    load();
    show([&] {
        EXPECT_EQ(rows(), flat);
        EXPECT_EQ(panel(3), QStringLiteral("по всем"));
        openCheeses();
        EXPECT_EQ(rows(), cheeses);
        EXPECT_EQ(currentRow(), "10/2");
        EXPECT_EQ(w.hierarchyView().pathText(), "[3][2][1]");
        EXPECT_EQ(panel(3), QStringLiteral("по группам"));
        EXPECT_TRUE(groupedMenu()->isChecked());
        EXPECT_TRUE(w.searchPanel().search().hierarchyMode());

        key(grid(), Qt::Key_F6);
        EXPECT_EQ(rows(), flat);
        EXPECT_EQ(w.Tbl().recordCount(), 12) << "the added rows are gone";
        EXPECT_EQ(currentRow(), "10/2");
        EXPECT_EQ(panel(3), QStringLiteral("по всем"));
        EXPECT_FALSE(groupedMenu()->isChecked());
        key(grid(), Qt::Key_Escape);
    });
}

// Enter on a group row and a double click on one open that group.
TEST_F(HierarchyWindow, EnterAndADoubleClickOnAGroupRowOpenIt)
{
    load();
    show([&] {
        goTo("4");
        key(grid(), Qt::Key_Return);
        EXPECT_EQ(rows(), (Rows{"1/17", "2/17", "3/17", "4/21", "13/2"}));
        EXPECT_EQ(currentRow(), "4/21");

        // The grid hands a double click on after its own handling of it.
        QTest::mouseDClick(dbGrid().viewport(), Qt::LeftButton, Qt::NoModifier, rowPoint(rowOf("3")));
        const Rows twoOpen{"1/17", "2/17", "3/9", "12/2"};
        EXPECT_SOON(rows() == twoOpen) << "a path row opens the group above it";
        EXPECT_EQ(currentRow(), "3/9");
        EXPECT_EQ(w.ResultChosen, PickResult::None);
        EXPECT_TRUE(w.isVisible());

        QTest::mouseDClick(dbGrid().viewport(), Qt::LeftButton, Qt::NoModifier, rowPoint(rowOf("3")));
        EXPECT_SOON(rows() == cheeses);
        key(grid(), Qt::Key_Escape);
    });
}

// Ctrl+Down opens a subgroup and steps into it; Ctrl+Up climbs one level at
// a time up to the top, where it stops.
TEST_F(HierarchyWindow, CtrlDownOpensAGroupAndCtrlUpClimbsToTheTop)
{
    load();
    show([&] {
        openCheeses();
        goTo("4");
        ASSERT_EQ(currentRow(), "4/13");
        key(grid(), Qt::Key_Down, Qt::ControlModifier);
        EXPECT_EQ(rows(), (Rows{"1/17", "2/17", "3/17", "4/21", "13/2"}));
        EXPECT_EQ(currentRow(), "13/2") << "the first row below the open group's own";

        key(grid(), Qt::Key_Down, Qt::ControlModifier);
        EXPECT_EQ(currentRow(), "13/2") << "an element opens nothing";
        goTo("2");
        key(grid(), Qt::Key_Down, Qt::ControlModifier);
        EXPECT_EQ(currentRow(), "3/17") << "on a path row only the next row";
        EXPECT_EQ(rows().size(), 5u);

        goTo("13");
        key(grid(), Qt::Key_Up, Qt::ControlModifier);
        EXPECT_EQ(currentRow(), "4/21") << "from an element to the group row above it";
        key(grid(), Qt::Key_Up, Qt::ControlModifier);
        EXPECT_EQ(rows(), cheeses) << "a path row opens the group above it";
        EXPECT_EQ(currentRow(), "4/13");

        struct Step {
            Rows rows;
            std::string current;
        };
        const std::vector<Step> climb = {
            {{"1/17", "2/17", "3/9", "12/2"}, "3/9"},
            {{"1/17", "2/9", "6/9"}, "2/9"},
            {{"1/9", "7/9"}, "1/9"},
            {{"1/9", "7/9"}, "1/9"}, // the top: nothing above
        };
        for (const Step& step : climb) {
            key(grid(), Qt::Key_Up, Qt::ControlModifier);
            EXPECT_EQ(rows(), step.rows);
            EXPECT_EQ(currentRow(), step.current);
        }
        key(grid(), Qt::Key_Escape);
    });
}

// Sorting takes the hierarchy off and puts it back on the same row; "без
// сортировки" brings the loading order back, in the list and in the tree,
// and leaves the view on.
TEST_F(HierarchyWindow, UnsortingWithTheViewOnKeepsTheViewAndTheRow)
{
    load();
    show([&] {
        key(grid(), Qt::Key_F7); // the full tree
        openCheeses();
        goTo("11");
        QAction* byName = menuItem(w.SortMenu(), QStringLiteral("Наименование"));
        ASSERT_TRUE(byName);
        byName->trigger(); // descending
        EXPECT_EQ(rows(), (Rows{"1/17", "2/17", "3/17", "4/13", "5/9", "11/2", "10/2"}));
        EXPECT_EQ(currentRow(), "11/2");
        EXPECT_EQ(treeLines(), (Lines{"  Продукты  ", ".  Хлеб  ", ".  Молочка  ", "..  Сыры  ",
                                      "...  Твёрдые  ", "...  Мягкие  ", "  Напитки  "}))
            << "the tree follows the groups' new order";

        menuItem(w.SortMenu(), QStringLiteral("без сортировки"))->trigger();
        EXPECT_EQ(rows(), cheeses);
        EXPECT_EQ(currentRow(), "11/2");
        EXPECT_EQ(w.Tbl().recordCount(), 12 + 5);
        EXPECT_EQ(panel(3), QStringLiteral("по группам"));
        EXPECT_TRUE(groupedMenu()->isChecked());
        EXPECT_EQ(panel(5), QStringLiteral(" нет сортировки"));
        for (const TableColumn& column : w.columns())
            EXPECT_EQ(column.sortMarker, SortMarker::None) << column.fieldName;
        EXPECT_EQ(treeLines(), (Lines{"  Продукты  ", ".  Молочка  ", "..  Сыры  ", "...  Твёрдые  ",
                                      "...  Мягкие  ", ".  Хлеб  ", "  Напитки  "}));
        key(grid(), Qt::Key_Escape);
    });
}

// F2 counts what the view shows, groups and elements apart, after a timed
// hint; counting is on for it whatever the options say.
TEST_F(HierarchyWindow, F2ShowsItsHintAndCountsGroupsAndElements)
{
    load();
    show([&] {
        ASSERT_FALSE(w.F_Search_Param().CB_CountVariant()->isChecked());
        openCheeses();
        key(grid(), Qt::Key_F2);
        auto* hint = w.findChild<QLabel*>(QStringLiteral("HintWindow"));
        ASSERT_TRUE(hint);
        EXPECT_EQ(hint->text(), QStringLiteral(" подсчет данных... "));
        EXPECT_EQ(panel(1), QStringLiteral("гр 5 эл 2"));
        EXPECT_EQ(currentRow(), "10/2");
        EXPECT_FALSE(w.searchPanel().search().options().countVariant);
        key(grid(), Qt::Key_Escape);
    });
}

// The view, the tree's form and the focused tree come back at the next
// showing, and the search then looks only in the open group.
TEST_F(HierarchyWindow, TheViewTreeFormAndFocusComeBackAtTheNextShowing)
{
    load();
    show([&] {
        goTo("13");
        key(grid(), Qt::Key_F6);
        key(grid(), Qt::Key_F7);
        tree()->setFocus();
        EXPECT_SOON(tree()->hasFocus());
        key(tree(), Qt::Key_Escape);
    });

    load();
    show([&] {
        EXPECT_EQ(rows(), (Rows{"1/17", "2/17", "3/17", "4/21", "13/2"}));
        EXPECT_EQ(currentRow(), "13/2");
        EXPECT_SOON(tree()->hasFocus());
        EXPECT_FALSE(w.ShortTree);
        EXPECT_EQ(treeLines().size(), 7u);
        EXPECT_EQ(panel(2), QStringLiteral("подроб.дрв"));
        EXPECT_EQ(panel(3), QStringLiteral("по группам"));

        key(grid(), Qt::Key_Up, Qt::ControlModifier); // to Твёрдые's row
        key(grid(), Qt::Key_Up, Qt::ControlModifier); // Сыры opened
        w.SetSearchColumn(2);                         // the names
        w.Edit1()->setText(QStringLiteral("рос"));
        time.advance(250);
        EXPECT_EQ(rows(), (Rows{"1/17", "2/17", "3/17", "4/13", "5/9", "11/2"}));
        key(grid(), Qt::Key_Escape);
    });
}

// The view opened on a list the search emptied: the search's filter goes
// off so that the view opens around the first record, and the search runs
// again on it a typing pause later (it then steps on to the first element
// found, and with none found to the end).
TEST_F(HierarchyWindow, F6OnAnEmptiedListOpensTheFirstRecordsGroupAndSearchesAgain)
{
    load();
    show([&] {
        w.SetSearchColumn(2); // the names
        w.Edit1()->setText(QStringLiteral("zzz"));
        time.advance(250);
        ASSERT_EQ(rows(), Rows{});

        key(grid(), Qt::Key_F6);
        EXPECT_EQ(rows(), (Rows{"1/17", "2/9", "6/9"})) << "Продукты opened, its subgroups below it";
        key(grid(), Qt::Key_Home);
        ASSERT_EQ(currentRow(), "1/17");
        time.advance(249);
        EXPECT_EQ(currentRow(), "1/17");
        time.advance(1);
        EXPECT_EQ(currentRow(), "6/9") << "the search ran again";
        EXPECT_EQ(rows(), (Rows{"1/17", "2/9", "6/9"}));
        key(grid(), Qt::Key_Escape);
    });
}

// Records each hint the window shows, as it shows.
class HintsShown : public QObject {
public:
    HintsShown() { QApplication::instance()->installEventFilter(this); }
    ~HintsShown() override { QApplication::instance()->removeEventFilter(this); }
    QStringList texts;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->objectName() == QLatin1String("HintWindow"))
            if (auto* hint = qobject_cast<QLabel*>(watched))
                texts << hint->text();
        return false;
    }
};

// The sort the window closed with comes back at the next showing, with the
// tree on: the records in its order on the same row, the title's marker,
// the sort panel and the menu's picture; and it says so in its hint.
TEST_F(HierarchyWindow, TheStoredSortComesBackAtShowWithItsHint)
{
    load();
    show([&] {
        goTo("13");
        w.DBGridEx1TitleBtnClick(2); // the names, descending
        key(grid(), Qt::Key_Escape);
    });
    // The sort's own hint has gone by the next showing.
    EXPECT_SOON(!w.findChild<QLabel*>(QStringLiteral("HintWindow")));
    HintsShown hints;
    load();
    show([&] {
        EXPECT_EQ(hints.texts.join(QLatin1Char('|')).toStdString(), " сортировка данных... ");
        EXPECT_EQ(rows(), (Rows{"6/1", "4/5", "3/1", "11/2", "10/2", "1/1", "13/2", "7/1", "5/1", "2/1", "12/2",
                                "14/2"}));
        EXPECT_EQ(currentRow(), "13/2");
        EXPECT_EQ(w.columns()[2].sortMarker, SortMarker::Down);
        EXPECT_EQ(panel(5), QStringLiteral("\"Наименование\""));
        QAction* byName = menuItem(w.SortMenu(), QStringLiteral("Наименование"));
        ASSERT_TRUE(byName);
        EXPECT_EQ(byName->data().toInt(), table_image::SortDown);
        key(grid(), Qt::Key_Escape);
    });
}

// The program's own windows keep the tree off: F6 and group keys change
// nothing there.
TEST_F(HierarchyWindow, WithoutTheTreeF6ChangesNothing)
{
    load(false);
    show([&] {
        EXPECT_FALSE(tree()->isVisible());
        goTo("10");
        key(grid(), Qt::Key_F6);
        key(grid(), Qt::Key_F7);
        EXPECT_EQ(rows(), flat);
        EXPECT_FALSE(w.HierarchyMode);
        EXPECT_EQ(panel(3), QString());
        key(grid(), Qt::Key_Escape);
    });
}

} // namespace
} // namespace vendrok::app
