/*
 * Checks which columns and rows a selection sends to print, and how captions split at bars form a
 * tree of shared titles. CollectPrintColumns asks the source for its selection, so setSelection
 * must run before it; CollectPrintRows is handed the selection and the row count.
 */
#include "grid/print/print_selection.h"
#include "grid/print/print_title_tree.h"

#include "grid/print/table_print_source.h"

#include <gtest/gtest.h>

namespace vendrok::grid {
namespace {

TEST(PrintSelection, RowsAndColumnsFollowTheKindOfSelection)
{
    test::TablePrintSource source;
    for (int c = 0; c < 5; ++c)
        source.addColumn(QStringLiteral("C%1").arg(c), 50);
    // A hidden column drops out of the full list and of a rectangle that spans it: 2 to 4 gives 2
    // and 4.
    source.columnAt(3).visible = false;
    source.setRowCount(10);

    EXPECT_EQ(CollectPrintColumns(source), (std::vector<int>{0, 1, 2, 4}));
    EXPECT_EQ(CollectPrintRows({}, 4), (std::vector<int>{0, 1, 2, 3}));

    PrintSelection rect;
    rect.kind = PrintSelectionKind::gstRectangle;
    rect.leftColumn = 2;
    rect.rightColumn = 4;
    rect.topRow = 7;
    rect.bottomRow = 12; // past the end
    source.setSelection(rect);
    EXPECT_EQ(CollectPrintColumns(source), (std::vector<int>{2, 4}));
    EXPECT_EQ(CollectPrintRows(rect, 10), (std::vector<int>{7, 8, 9}));

    PrintSelection rows;
    rows.kind = PrintSelectionKind::gstRecordBookmarks;
    // Unsorted, with 6 twice and 11 past the last row: the result is sorted, without repeats and
    // cut to the ten rows.
    rows.rows = {6, 2, 6, 11};
    source.setSelection(rows);
    EXPECT_EQ(CollectPrintColumns(source), (std::vector<int>{0, 1, 2, 4}));
    EXPECT_EQ(CollectPrintRows(rows, 10), (std::vector<int>{2, 6}));

    PrintSelection cols;
    cols.kind = PrintSelectionKind::gstColumns;
    // Columns keep the order they are listed in, and all rows are taken.
    cols.columns = {4, 0};
    source.setSelection(cols);
    EXPECT_EQ(CollectPrintColumns(source), (std::vector<int>{4, 0}));
    EXPECT_EQ(CollectPrintRows(cols, 3), (std::vector<int>{0, 1, 2}));
}

TEST(PrintTitleTree, AdjacentColumnsShareTheirUpperCaptions)
{
    // Four nodes hang under the root: Код, the Цена shared by columns 1 and 2, Имя, and a second
    // Цена, since Имя breaks the run.
    const TitleTree tree = TitleTree::build({"Код", "Цена|Розница", "Цена|Опт", "Имя", "Цена|Старая"});
    const TitleNode& root = tree.node(TitleTree::root);
    ASSERT_EQ(root.children.size(), 4u);
    const int price = tree.node(tree.leafOf(1)).parent;
    EXPECT_EQ(tree.node(price).text, QStringLiteral("Цена"));
    EXPECT_EQ(tree.node(tree.leafOf(2)).parent, price);
    EXPECT_TRUE(tree.isFirstChild(tree.leafOf(1)));
    EXPECT_FALSE(tree.isFirstChild(tree.leafOf(2)));
    // Not adjacent: a group of its own.
    EXPECT_NE(tree.node(tree.leafOf(4)).parent, price);
    EXPECT_EQ(tree.node(tree.leafOf(3)).parent, TitleTree::root);
    EXPECT_EQ(tree.node(tree.leafOf(2)).text, QStringLiteral("Опт"));
}

} // namespace
} // namespace vendrok::grid
