/*
 * Checks how captions split at bars become a tree of title groups, and how that tree is measured.
 * Captions go in with the columns, the grid is bound and shown, and only then is its tree read
 * through Child and Next. The last test needs no grid: it builds a small tree by hand and groups
 * two of its nodes with Union.
 */
#include "grid_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace vendrok::grid {
namespace {

using test::GridFixture;

// The tree below a node as text: "text[children]" for groups, "text" for leaves.
std::string shape(const THeadTreeNode& node)
{
    std::string out;
    if (!node.Child)
        return out;
    const THeadTreeNode* c = node.Child;
    // Siblings form a ring in which the last Next leads back to the first child, so the end is
    // tested after the step; waiting for a null Next would never stop.
    do {
        if (!out.empty())
            out += ",";
        out += c->Text;
        if (c->Child)
            out += "[" + shape(*c) + "]";
        c = c->Next;
    } while (c != node.Child);
    return out;
}

struct TreeCase {
    std::vector<std::string> captions;
    std::string tree;
};

TEST(TitleTree, CaptionsSplitAtBarsBuildNestedGroups)
{
    // Only neighbours share a group: in the third case B stands between the A columns, so A
    // appears twice.
    const TreeCase cases[] = {
        {{"A|B|x", "A|B|y", "A|z"}, "A[B[x,y],z]"},
        {{"p", "A|x", "q"}, "p,A[x],q"},
        {{"A|x", "A|y", "B|x", "A|z"}, "A[x,y],B[x],A[z]"},
        {{"A|B|x", "A|B|y", "C|B|z"}, "A[B[x,y]],C[B[z]]"}, // no group across parents
        {{"plain", "more"}, "plain,more"},
    };
    for (const TreeCase& k : cases) {
        GridFixture f(1);
        f.grid->SetUseMultiTitle(true);
        const char* fields[] = {"N", "A", "B", "C"};
        for (std::size_t i = 0; i < k.captions.size(); ++i)
            f.add(fields[i], 60, k.captions[i]);
        f.grid->SetDataSource(&f.source);
        f.show(400, 200);
        EXPECT_EQ(shape(f.grid->TitleTree()), k.tree) << k.captions[0];
    }
}

TEST(TitleTree, GroupsSpanTheirColumnsAndLinesAndLeavesReachTheBottom)
{
    GridFixture f(1);
    f.grid->SetUseMultiTitle(true);
    f.add("A", 60, "A|B|x");
    f.add("B", 70, "A|B|y");
    f.add("C", 80, "A|z");
    f.grid->SetDataSource(&f.source);
    f.show(400, 200);
    THeadTreeNode* a = f.grid->TitleTree().Child;
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Width, 60 + 70 + 80 + 2); // three columns and the two lines between them
    THeadTreeNode* b = a->Child;
    EXPECT_EQ(b->Width, 60 + 70 + 1);
    const int total = f.grid->TitleTree().Height;
    EXPECT_EQ(a->Height + b->Height + b->Child->Height, total);
    // The leaf z has no B above it, so it alone is as high as B and B's leaf together.
    EXPECT_EQ(a->Height + b->Next->Height, total);
    EXPECT_EQ(f.grid->rowHeight(0), total - 1); // dghFixed3D takes one pixel off
}

TEST(TitleTree, UnionRefusesNodesOutsideTheTreeOrOutOfOrder)
{
    THeadTreeNode root("Root", 10, 0);
    THeadTreeNode* a = root.AddChild(&root, "a", 10, 10);
    THeadTreeNode* b = root.AddChild(&root, "b", 10, 10);
    THeadTreeNode stranger("x", 10, 10);
    EXPECT_THROW(root.Union(a, &stranger, 5, "g"), std::runtime_error);
    EXPECT_THROW(root.Union(b, a, 5, "g"), std::runtime_error);
    THeadTreeNode* g = root.Union(a, b, 5, "g");
    // The new group replaces a and b below the root and is alone in its ring. It takes 5 of a's
    // height of 10, which leaves 5.
    EXPECT_EQ(root.Child, g);
    EXPECT_EQ(g->Next, g);
    EXPECT_EQ(a->Height, 5);
}

} // namespace
} // namespace vendrok::grid
