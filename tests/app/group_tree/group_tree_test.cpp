/*
 * Checks how a flat table of group and element rows is turned into a group hierarchy, both in the
 * table itself and in a tree widget beside it. The fixture fills a fake host's table and collects
 * its group rows into nodes; the table view, the tree and the search all work from that data. In
 * the table, the current row decides which group opens, and a rebuild adds path and subgroup rows
 * that must vanish when the mode is turned off. In the tree, the tests cover building, following
 * the table's row, keys and colours, the last both as computed values and as drawn pixels.
 */
#include "app/group_tree/group_nodes.h"
#include "app/group_tree/group_tree_view.h"
#include "app/group_tree/hierarchy_view.h"
#include "app/table_search/context_search.h"
#include "support_qt/image_probe.h"
#include "table_search/fake_search_host.h"

#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

namespace vendrok::app {
namespace {

using Ids = std::vector<int>;
using test::FakeSearchHost;

constexpr int kGroup = style_bits::Group;
constexpr int kElement = style_bits::Element;

// Groups: 1 Продукты > 2 Молочка > 3 Сыры > {4 Твёрдые (marked), 5 Мягкие};
// 1 > 6 Хлеб; 7 Напитки at the top. Elements in groups 3, 2, 4 and 7.
class GroupTreeTest : public ::testing::Test {
protected:
    // The last value of a row is the ID of the group it lies in, "0" being the top level. The
    // nodes are collected after the last add(), so that they cover all the groups.
    GroupTreeTest()
    {
        host.add({1, "Продукты", 0, 0, kGroup, "0"});
        host.add({2, "Молочка", 0, 0, kGroup, "1"});
        host.add({3, "Сыры", 0, 0, kGroup, "2"});
        host.add({4, "Твёрдые", 0, 0, kGroup | style_bits::Marked, "3"});
        host.add({5, "Мягкие", 0, 0, kGroup, "3"});
        host.add({6, "Хлеб", 0, 0, kGroup, "1"});
        host.add({7, "Напитки", 0, 0, kGroup, "0"});
        host.add({10, "Сыр российский", 0, 0, kElement, "3"});
        host.add({11, "Сыр голландский", 0, 0, kElement, "3"});
        host.add({12, "Молоко", 0, 0, kElement, "2"});
        host.add({13, "Пармезан", 0, 0, kElement, "4"});
        host.add({14, "Квас", 0, 0, kElement, "7"});
        nodes.collect(host.table);
    }

    // Leaves the table's cursor on the row found, which is what rebuildView() and followRow()
    // start from. FAIL() ends only this helper: the calling test runs on with the cursor past the
    // last row.
    void goToId(int id)
    {
        for (host.table.first(); !host.table.eof(); host.table.next())
            if (host.table.fieldByName("ID").asInteger() == id)
                return;
        FAIL() << "no record " << id;
    }

    // Gives one line per item, parents before their children, with a dot for each ancestor: Сыры
    // lies under Молочка and Продукты, so it becomes "..  Сыры  ". The blanks around the name
    // belong to the item's own text. The const_cast is there because Qt's iterator takes only a
    // non-const tree.
    std::vector<std::string> treeLines(const GroupTreeView& tree)
    {
        std::vector<std::string> lines;
        for (QTreeWidgetItemIterator it(const_cast<GroupTreeView*>(&tree)); *it; ++it) {
            int depth = 0;
            for (QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent())
                ++depth;
            lines.push_back(std::string(static_cast<std::size_t>(depth), '.') + (*it)->text(0).toStdString());
        }
        return lines;
    }

    // The order matters: members are initialised as declared, and search and view are built from
    // the ones above them.
    FakeSearchHost host;
    GroupNodes nodes;
    ContextSearch search{host};
    HierarchyView view{host, host.table, search, nodes};
};

TEST_F(GroupTreeTest, NodesKnowTheirSubgroupsAndChains)
{
    // Of the twelve rows only the seven groups become nodes; the five elements are left out.
    ASSERT_EQ(nodes.nodes().size(), 7u);
    EXPECT_TRUE(nodes.hasSubgroups("3"));
    EXPECT_FALSE(nodes.hasSubgroups("5"));
    // The top level counts as an existing group although no node has the ID 0, and blanks around
    // an ID are ignored.
    EXPECT_TRUE(nodes.groupExists(" 0 "));
    EXPECT_TRUE(nodes.groupExists("6"));
    EXPECT_FALSE(nodes.groupExists("99"));
    std::vector<std::string> chain;
    // The chain starts with the group itself and ends below the top level, so "0" is not in it.
    for (const SearchNode* n : nodes.chainUp("4"))
        chain.push_back(n->ID);
    EXPECT_EQ(chain, (std::vector<std::string>{"4", "3", "2", "1"}));
    EXPECT_TRUE(nodes.find("4")->marked);
}

TEST_F(GroupTreeTest, ACycleOfParentsEndsTheChain)
{
    FakeSearchHost looped;
    looped.add({1, "А", 0, 0, kGroup, "2"});
    looped.add({2, "Б", 0, 0, kGroup, "1"});
    GroupNodes cyclic;
    cyclic.collect(looped.table);
    // From 1 the chain goes to 2, whose parent is 1 again; it stops there with each group listed
    // once.
    EXPECT_EQ(cyclic.chainUp("1").size(), 2u);
    GroupTreeView tree;
    tree.buildFullTree(cyclic); // neither is at the top: no item, and no endless nesting
    EXPECT_EQ(tree.topLevelItemCount(), 0);
}

TEST_F(GroupTreeTest, OpeningAGroupShowsItsPathSubgroupsAndElements)
{
    // The cursor has to be placed before the rebuild, since the group that opens is the one the
    // current row lies in: row 10 has parent 3.
    goToId(10); // an element of Сыры
    view.hierarchyMode = true;
    view.rebuildView();
    EXPECT_EQ(view.currentGroupId(), "3");
    EXPECT_EQ(view.pathText(), "[3][2][1]");
    // Three path rows from the top down, the two subgroups, then the elements.
    EXPECT_EQ(host.visibleIds(), (Ids{1, 2, 3, 4, 5, 10, 11}));
    // With the filter off the loop also meets the rows the view hides, so the counts show that no
    // other row carries these bits.
    host.table.setFiltered(false);
    int pathRows = 0;
    int subgroupRows = 0;
    for (host.table.first(); !host.table.eof(); host.table.next()) {
        const auto bits = host.table.fieldByName("STYLE").asInteger();
        pathRows += (bits & style_bits::PathRow) ? 1 : 0;
        subgroupRows += (bits & style_bits::Subgroup) ? 1 : 0;
        // The ID alone is not enough: the loaded row of group 4 has the same ID, and only the
        // added one carries the Subgroup bit.
        if (host.table.fieldByName("ID").asInteger() == 4 && (bits & style_bits::Subgroup)) {
            EXPECT_TRUE(bits & style_bits::Marked); // the node's mark goes with its row
        }
    }
    EXPECT_EQ(pathRows, 3);
    EXPECT_EQ(subgroupRows, 2);
    host.table.setFiltered(true);

    // A tree command on Твёрдые opens it; Ctrl+Up on it opens the group above.
    view.openTreeGroup(*nodes.find("4"), GroupTreeView::kOpenGroup);
    EXPECT_EQ(host.visibleIds(), (Ids{1, 2, 3, 4, 13}));
    view.openTreeGroup(*nodes.find("4"), GroupTreeView::kOpenParent);
    EXPECT_EQ(view.currentGroupId(), "3");

    // Words search the open group's elements only; its group rows stay.
    search.setSearchColumn(host.columnOf("DESCR"), "");
    search.treeAvailable = true;
    // Part of a word is enough: "голланд" keeps element 11 and drops 10, though both are in the
    // open group.
    search.searchStep("голланд");
    // The search lands on the element, below the group rows.
    EXPECT_EQ(host.table.fieldByName("ID").asInteger(), 11);
    EXPECT_EQ(host.visibleIds(), (Ids{1, 2, 3, 4, 5, 11}));

    // Flat again: the added rows are gone, the table is as loaded.
    search.searchStep("");
    view.hierarchyMode = false;
    view.rebuildView();
    EXPECT_EQ(host.visibleIds(), (Ids{1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 13, 14}));
}

TEST_F(GroupTreeTest, AddedRowsMovedByASortAreRemovedToo)
{
    goToId(10);
    view.hierarchyMode = true;
    view.rebuildView();
    // Sorting breaks up the block of added rows, so their removal cannot rely on where they were
    // inserted.
    host.table.SortRecords("DESCR", false, false); // the added rows now sit among the others
    view.hierarchyMode = false;
    view.rebuildView();
    Ids ids = host.visibleIds();
    // The order is now that of the names, so only the set of rows is compared. An added row left
    // behind would show as a repeated ID.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (Ids{1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 13, 14}));
}

TEST_F(GroupTreeTest, FullAndShortTree)
{
    GroupTreeView tree;
    tree.buildFullTree(nodes);
    EXPECT_EQ(treeLines(tree),
              (std::vector<std::string>{"  Продукты  ", ".  Молочка  ", "..  Сыры  ", "...  Твёрдые  ",
                                        "...  Мягкие  ", ".  Хлеб  ", "  Напитки  "}));

    // Building again replaces the earlier items. Only the chain of group 4 is left: its sibling
    // Мягкие and the branches Хлеб and Напитки are gone.
    tree.buildShortTree(nodes, "4");
    EXPECT_EQ(treeLines(tree),
              (std::vector<std::string>{"  Продукты  ", ".  Молочка  ", "..  Сыры  ", "...  Твёрдые  "}));
}

TEST_F(GroupTreeTest, TheTreeFollowsTheRowOnlyWhenItsGroupChanges)
{
    GroupTreeView tree;
    tree.buildFullTree(nodes);
    goToId(10);
    tree.followRow(host.table, nodes);
    ASSERT_TRUE(tree.currentItem());
    EXPECT_EQ(tree.nodeOf(tree.currentItem())->ID, "3");
    EXPECT_TRUE(tree.currentItem()->isExpanded());

    // Another row of the same group leaves the tree alone.
    tree.collapseAll();
    goToId(11);
    tree.followRow(host.table, nodes);
    EXPECT_FALSE(tree.currentItem()->isExpanded());

    // A top group in the full tree stands for itself.
    goToId(7);
    tree.followRow(host.table, nodes);
    EXPECT_EQ(tree.nodeOf(tree.currentItem())->ID, "7");

    // The short tree is rebuilt for the row's group.
    tree.shortTree = true;
    goToId(13);
    tree.followRow(host.table, nodes);
    // The full tree had two top items, Продукты and Напитки; the short one keeps just the first,
    // which leads to group 4.
    EXPECT_EQ(tree.topLevelItemCount(), 1);
    EXPECT_EQ(tree.nodeOf(tree.currentItem())->ID, "4");
}

TEST_F(GroupTreeTest, TreeKeysOpenGroups)
{
    GroupTreeView tree;
    tree.buildFullTree(nodes);
    std::vector<std::pair<std::string, int>> opened;
    QObject::connect(&tree, &GroupTreeView::openGroupRequested,
                     [&](const SearchNode& node, int style) { opened.emplace_back(node.ID, style); });
    // The keys act on the current item, so one has to be set first.
    tree.setCurrentItem(tree.itemOfGroup("3"));
    QTest::keyClick(&tree, Qt::Key_Return);
    QTest::keyClick(&tree, Qt::Key_Up, Qt::ControlModifier);
    QTest::keyClick(&tree, Qt::Key_Down, Qt::ControlModifier);
    // Return and Ctrl+Down send the same style, Ctrl+Up a different one. The node sent is the
    // current item's own even for Ctrl+Up, so finding the parent is left to the receiver.
    EXPECT_EQ(opened, (std::vector<std::pair<std::string, int>>{{"3", 17}, {"3", 9}, {"3", 17}}));
}

TEST(TreeItemLookTest, ColoursAndImages)
{
    SearchNode plain{"3", "2", "К3", "Сыры", false, {}};
    SearchNode marked{"4", "3", "К4", "Твёрдые", true, {}};
    const QPalette palette;
    struct Case {
        const SearchNode* node;
        bool selected, expanded, hierarchy;
        QColor background, text;
        int image;
        bool mark;
    };
    // An invalid colour, which here means that the look sets none.
    const QColor none;
    // The path given to every case is "[3][2][1]", so node 3 is on it and node 4 is not. The first
    // case shows that the path colours nothing while the hierarchy is off, and the last that being
    // expanded alone does not give image 1.
    const std::vector<Case> cases = {
        {&plain, false, false, false, none, none, 0, false},
        {&plain, false, false, true, QColor(0xFD, 0xE9, 0xAC), none, 0, false}, // on the path
        {&plain, false, true, true, QColor(0xFD, 0xE9, 0xAC), none, 1, false},  // on the path, open
        {&plain, true, false, false, QColor(0, 0xFF, 0), palette.color(QPalette::WindowText), 0, false},
        {&marked, false, true, true, none, QColor(0xCE, 0, 0), 0, true}, // not on the path
    };
    for (const Case& c : cases) {
        const TreeItemLook look =
            treeItemLook(*c.node, c.selected, c.expanded, c.hierarchy, "[3][2][1]", palette);
        EXPECT_EQ(look.background, c.background) << c.node->ID << c.selected << c.expanded << c.hierarchy;
        EXPECT_EQ(look.text, c.text);
        EXPECT_EQ(look.image, c.image);
        EXPECT_EQ(look.markImage, c.mark);
    }
}

TEST_F(GroupTreeTest, ThePathItemIsDrawnOnItsColour)
{
    GroupTreeView tree;
    tree.resize(300, 200);
    tree.hierarchyOn = true;
    tree.pathText = "[3][2][1]";
    tree.buildFullTree(nodes);
    // Needed for the rectangles below: an item under a collapsed parent has a null one, and
    // QImage::copy() takes a null rectangle as the whole image, so a colour drawn anywhere would
    // be found.
    tree.expandAll();
    // The selected item is one off the path, so that its own background does not cover a path
    // colour being checked.
    tree.setCurrentItem(tree.itemOfGroup("7"));
    tree.show();
    const QImage image = tree.viewport()->grab().toImage();
    const QColor pathColour(0xFD, 0xE9, 0xAC);
    // Looks for the colour only within the item's own row of the picture.
    const auto colourIn = [&](const char* id, const QColor& colour) {
        return !test::colorBounds(image.copy(tree.visualItemRect(tree.itemOfGroup(id))), colour).isEmpty();
    };
    for (const char* onPath : {"1", "2", "3"})
        EXPECT_TRUE(colourIn(onPath, pathColour)) << onPath;
    for (const char* offPath : {"4", "6", "7"})
        EXPECT_FALSE(colourIn(offPath, pathColour)) << offPath;
    EXPECT_TRUE(colourIn("7", QColor(0, 0xFF, 0))); // the selected item
    EXPECT_TRUE(colourIn("4", QColor(0xCE, 0, 0))); // the marked group's letters
}

} // namespace
} // namespace vendrok::app
