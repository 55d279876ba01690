#pragma once

#include "grid/clipboard/clipboard_grid.h"

#include <vector>

namespace vendrok::grid {

// The rows of a multi-level title as a table: level 0 holds each column's
// leaf, higher levels the nodes above it, so that one node fills exactly the
// levels and neighbouring columns its title cell spans. Merging clears the
// positions a block covers past its top-left one and records which borders
// lie inside blocks.
class RtfTitleLevels {
public:
    enum Border { Left = 1, Top = 2, Bottom = 4, Right = 8 };

    // One path per exported column, its leaf first (paths may be empty).
    explicit RtfTitleLevels(const std::vector<std::vector<ClipboardTitleNode>>& paths);

    int levelCount() const { return static_cast<int>(levels_.size()); }
    int columnCount() const { return columns_; }
    // The node at (level, column); none when empty or merged away.
    const ClipboardTitleNode* entry(int level, int column) const;

    // Width and depth of the block that starts at (level, column); clears
    // the positions it covers and marks its inner borders.
    void mergeAt(int level, int column, int& width, int& depth);
    // The borders drawn at the position (a set of Border bits).
    int borders(int level, int column) const;

private:
    void MarkMergedBorders(int column, int level, int width, int depth);

    int columns_ = 0;
    std::vector<std::vector<const ClipboardTitleNode*>> levels_; // [level][column]
    std::vector<std::vector<int>> suppressed_;                   // [level][column]
};

} // namespace vendrok::grid
