#pragma once

#include "app/table_window/search_table.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace vendrok::platform {
class DataSet;
}

namespace vendrok::app {

// The top level's PARENTID.
inline constexpr std::string_view kTopGroupId = "0";

// The table's groups (SearchNode) in table order, with an index by ID and
// by parent, so that the tree, the STYLE cells and the hierarchy view find a
// group without walking them all.
class GroupNodes {
public:
    // Takes every group record of the table (not the rows the hierarchy view
    // added), whether or not a search filters it now; the table keeps its
    // current record and its filter.
    void collect(platform::DataSet& table);
    // Takes the first `count` nodes a load made.
    void assign(const std::vector<SearchNode>& loaded, int count);

    const std::vector<SearchNode>& nodes() const { return nodes_; }
    const SearchNode* find(std::string_view id) const;
    bool hasSubgroups(std::string_view id) const;
    // The top level or a known group.
    bool groupExists(std::string_view id) const;
    // The group and the groups above it, nearest first; ends at the top
    // level, at an ID without a group, or where the chain would come round
    // to a group it already passed.
    std::vector<const SearchNode*> chainUp(std::string_view id) const;

private:
    // Hashes a string and a string_view alike, so a lookup makes no string.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    void reindex();

    std::vector<SearchNode> nodes_;
    // The first node of each ID, and the IDs some node names as its parent.
    std::unordered_map<std::string, std::size_t, TextHash, std::equal_to<>> byId_;
    std::unordered_set<std::string, TextHash, std::equal_to<>> parents_;
};

} // namespace vendrok::app
