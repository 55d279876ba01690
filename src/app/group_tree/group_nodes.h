#pragma once

#include "app/table_window/search_table.h"

#include <string>
#include <string_view>
#include <vector>

namespace vendrok::platform {
class DataSet;
}

namespace vendrok::app {

// The top level's PARENTID.
inline constexpr std::string_view kTopGroupId = "0";

// The table's groups (SearchNode) in table order.
class GroupNodes {
public:
    // Takes every group record of the table (not the rows the hierarchy view
    // added); the table keeps its current record.
    void collect(platform::DataSet& table);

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
    std::vector<SearchNode> nodes_;
};

} // namespace vendrok::app
