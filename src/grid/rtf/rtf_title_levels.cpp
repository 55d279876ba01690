/*
 * Lays title paths out as levels by columns and joins positions that hold the same node into
 * blocks. The constructor climbs the paths from their leaves, guided by the summed node heights.
 * mergeAt then clears what a block covers and has its inner borders recorded, which borders()
 * leaves out. Blocks grow downwards and to the right, so callers must go from the highest level
 * down and from left to right.
 */
#include "grid/rtf/rtf_title_levels.h"

#include <algorithm>
#include <climits>

namespace vendrok::grid {

RtfTitleLevels::RtfTitleLevels(const std::vector<std::vector<ClipboardTitleNode>>& paths)
    : columns_(static_cast<int>(paths.size()))
{
    struct Entry {
        std::size_t depth = 0; // position on the path
        int height = 0;
    };
    std::vector<Entry> entries(paths.size());
    for (std::size_t i = 0; i < paths.size(); ++i)
        entries[i].height = paths[i].empty() ? 0 : paths[i][0].height;
    // Gives null for an empty path; the climb below stops at a path's last node, so depth does not
    // run past the end.
    auto nodeOf = [&](std::size_t i) -> const ClipboardTitleNode* {
        return entries[i].depth < paths[i].size() ? &paths[i][entries[i].depth] : nullptr;
    };
    for (bool firstStep = true;; firstStep = false) {
        int least = INT_MAX;
        for (const auto& e : entries)
            least = std::min(least, e.height);
        std::vector<const ClipboardTitleNode*> level;
        for (std::size_t i = 0; i < entries.size(); ++i)
            level.push_back(nodeOf(i));
        bool moved = false;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            // Only columns with the least summed height climb. A taller one stays, so the next
            // round meets its node again, which is how one node can fill several levels.
            if (entries[i].height != least || entries[i].depth + 1 >= paths[i].size())
                continue;
            ++entries[i].depth;
            entries[i].height += paths[i][entries[i].depth].height;
            moved = true;
        }
        if (moved || firstStep)
            levels_.push_back(std::move(level));
        if (!moved)
            break;
    }
    suppressed_.assign(levels_.size(), std::vector<int>(paths.size(), 0));
}

const ClipboardTitleNode* RtfTitleLevels::entry(int level, int column) const
{
    return levels_[static_cast<std::size_t>(level)][static_cast<std::size_t>(column)];
}

namespace {

// Ids are compared, not addresses, because each path holds its own node objects.
bool sameNode(const ClipboardTitleNode* a, const ClipboardTitleNode* b)
{
    return a != nullptr && b != nullptr && a->id == b->id;
}

} // namespace

// A node on level 2 in columns 0 and 1 that also fills level 1 gives width 2 and depth 2, and
// three positions are cleared. A cleared or empty position counts as a 1 by 1 block.
void RtfTitleLevels::mergeAt(int level, int column, int& width, int& depth)
{
    width = 1;
    depth = 1;
    const ClipboardTitleNode* node = entry(level, column);
    if (node != nullptr) {
        auto at = [&](int l, int c) -> const ClipboardTitleNode*& {
            return levels_[static_cast<std::size_t>(l)][static_cast<std::size_t>(c)];
        };
        for (int l = level - 1; l >= 0 && sameNode(at(l, column), node); --l) {
            ++depth;
            at(l, column) = nullptr;
        }
        for (int c = column + 1; c < columns_ && sameNode(at(level, c), node); ++c) {
            ++width;
            at(level, c) = nullptr;
        }
        for (int l = level - 1; l >= level - depth + 1; --l)
            for (int c = column + 1; c < column + width; ++c)
                at(l, c) = nullptr;
    }
    MarkMergedBorders(column, level, width, depth);
}

// Bits are only ever added, so a later call for a covered position, as a 1 by 1 block, undoes
// nothing. The top-left cell of a 2 by 2 block loses Right and Bottom.
void RtfTitleLevels::MarkMergedBorders(int column, int level, int width, int depth)
{
    for (int c = column; c < column + width; ++c)
        for (int l = level; l >= level - depth + 1; --l) {
            int& bits = suppressed_[static_cast<std::size_t>(l)][static_cast<std::size_t>(c)];
            if (c != column)
                bits |= Left;
            if (c != column + width - 1)
                bits |= Right;
            if (l != level)
                bits |= Top;
            if (l != level - depth + 1)
                bits |= Bottom;
        }
}

int RtfTitleLevels::borders(int level, int column) const
{
    return (Left | Top | Bottom | Right) &
           ~suppressed_[static_cast<std::size_t>(level)][static_cast<std::size_t>(column)];
}

} // namespace vendrok::grid
