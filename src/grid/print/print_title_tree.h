#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace vendrok::grid {

// The multi-level column titles as printed: captions split at "|", adjacent
// columns sharing an upper caption sharing its node. The printer builds its
// own copy for every run and sizes it in printer pixels, so the grid's own
// title sizes on screen are never touched.
struct TitleNode {
    QString text;
    int column = -1; // grid column of a leaf; -1 for inner nodes
    int parent = -1;
    std::vector<int> children;
    int width = 0;
    int height = 0;
};

class TitleTree {
public:
    // One caption per grid column, in display order.
    static TitleTree build(const QStringList& captions);

    static constexpr int root = 0;
    TitleNode& node(int i) { return nodes_[i]; }
    const TitleNode& node(int i) const { return nodes_[i]; }
    int leafOf(int column) const { return leaves_[column]; }
    bool isFirstChild(int i) const;
    // Width of the children of `parent` before `child`.
    int widthBefore(int parent, int child) const;
    // Node widths from the leaves' (inner nodes: the sum of their children).
    int sumWidths(int i);

private:
    std::vector<TitleNode> nodes_;
    std::vector<int> leaves_;
};

} // namespace vendrok::grid
