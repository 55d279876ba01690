/*
 * Keeps a flat list of group nodes and two indexes over it, and answers lookups by ID, by parent
 * and up the chain of parents. The list comes either from walking a table or from nodes already
 * loaded, and reindex has to follow each change, because byId_ holds positions in nodes_.
 */
#include "app/group_tree/group_nodes.h"

#include "platform/dataset/bookmark.h"
#include "platform/dataset/data_set.h"
#include "platform/text_utils.h"

#include <algorithm>

namespace vendrok::app {

void GroupNodes::collect(platform::DataSet& table)
{
    nodes_.clear();
    // The field is fetched once and then read for whichever record the loop has moved to.
    const platform::Field* style = table.findField("STYLE");
    if (!table.active() || !style) {
        reindex();
        return;
    }
    table.disableControls();
    // The position is saved before the filter goes off and restored after it is back on, with
    // controls disabled so the walk does not show.
    const platform::Bookmark here = table.bookmark();
    // A search may hide groups for now; the tree keeps them all.
    const bool filtered = table.filtered();
    table.setFiltered(false);
    for (table.first(); !table.eof(); table.next()) {
        const auto bits = style->isNull() ? 0 : style->asLargeInt();
        if (!(bits & style_bits::Group) || (bits & (style_bits::Subgroup | style_bits::PathRow)))
            continue;
        nodes_.push_back(groupNodeOf(table));
    }
    table.setFiltered(filtered);
    table.gotoBookmark(here);
    table.enableControls();
    reindex();
}

void GroupNodes::assign(const std::vector<SearchNode>& loaded, int count)
{
    // The count is clamped at both ends: -1 takes nothing, and 10 with 4 nodes loaded takes 4.
    const std::size_t n = std::min(static_cast<std::size_t>(std::max(count, 0)), loaded.size());
    nodes_.assign(loaded.begin(), loaded.begin() + static_cast<std::ptrdiff_t>(n));
    reindex();
}

void GroupNodes::reindex()
{
    byId_.clear();
    parents_.clear();
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        // emplace keeps the first node when an ID repeats.
        byId_.emplace(nodes_[i].ID, i);
        parents_.insert(nodes_[i].PARENTID);
    }
}

const SearchNode* GroupNodes::find(std::string_view id) const
{
    const auto it = byId_.find(id);
    // The pointer leads into nodes_ and is good until the next collect or assign.
    return it == byId_.end() ? nullptr : &nodes_[it->second];
}

bool GroupNodes::hasSubgroups(std::string_view id) const
{
    return parents_.find(id) != parents_.end();
}

bool GroupNodes::groupExists(std::string_view id) const
{
    return platform::trimView(id) == kTopGroupId || find(id) != nullptr;
}

std::vector<const SearchNode*> GroupNodes::chainUp(std::string_view id) const
{
    std::vector<const SearchNode*> chain;
    std::string current(id);
    while (current != kTopGroupId) {
        const SearchNode* node = find(current);
        // Stops a loop of parents: if A lies under B and B under A, the chain from A is A, B.
        if (!node || std::find(chain.begin(), chain.end(), node) != chain.end())
            break;
        chain.push_back(node);
        current = node->PARENTID;
    }
    return chain;
}

} // namespace vendrok::app
