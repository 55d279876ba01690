/*
 * Builds the tree of printed column titles and adds up its widths. Nodes live in one vector and
 * refer to each other by index, with the unnamed root at 0. Leaf widths must be set before
 * sumWidths derives those of the groups, and widthBefore relies on both.
 */
#include "grid/print/print_title_tree.h"

namespace vendrok::grid {

TitleTree TitleTree::build(const QStringList& captions)
{
    TitleTree tree;
    tree.nodes_.push_back(TitleNode{});
    for (int c = 0; c < captions.size(); ++c) {
        const QStringList parts = captions[c].split(QChar('|'));
        int at = root;
        // All parts but the last name groups: "A|x", "A|y", "B", "A|z" gives group A with x and y,
        // leaf B, then a second group A with z.
        for (int level = 0; level + 1 < parts.size(); ++level) {
            const std::vector<int>& kids = tree.nodes_[at].children;
            // A group continues only over adjacent columns.
            if (!kids.empty() && tree.nodes_[kids.back()].column < 0 &&
                tree.nodes_[kids.back()].text == parts[level]) {
                at = kids.back();
                continue;
            }
            TitleNode group;
            group.text = parts[level];
            group.parent = at;
            // This may move the nodes, so kids is not used past here and the parent is reached by
            // index again.
            tree.nodes_.push_back(group);
            const int id = int(tree.nodes_.size()) - 1;
            tree.nodes_[at].children.push_back(id);
            at = id;
        }
        TitleNode leaf;
        leaf.text = parts.last();
        leaf.column = c;
        leaf.parent = at;
        tree.nodes_.push_back(leaf);
        const int id = int(tree.nodes_.size()) - 1;
        tree.nodes_[at].children.push_back(id);
        tree.leaves_.push_back(id);
    }
    return tree;
}

bool TitleTree::isFirstChild(int i) const
{
    const int p = nodes_[i].parent;
    return p >= 0 && !nodes_[p].children.empty() && nodes_[p].children.front() == i;
}

int TitleTree::widthBefore(int parent, int child) const
{
    int w = 0;
    for (int k : nodes_[parent].children) {
        if (k == child)
            break;
        w += nodes_[k].width;
    }
    return w;
}

int TitleTree::sumWidths(int i)
{
    // The reference stays valid through the recursion because no node is added.
    TitleNode& n = nodes_[i];
    if (n.children.empty())
        return n.width;
    int w = 0;
    for (int k : n.children)
        w += sumWidths(k);
    n.width = w;
    return w;
}

} // namespace vendrok::grid
