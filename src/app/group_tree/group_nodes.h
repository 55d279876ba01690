#pragma once

#include "platform/field_value.h"

#include <string>
#include <string_view>
#include <vector>

namespace vendrok::platform {
class DataSet;
}

namespace vendrok::app {

// The STYLE bits of a table window's records.
namespace style_bits {
inline constexpr int kGroup = 1;
inline constexpr int kElement = 2;
inline constexpr int kMarked = 4;
inline constexpr int kSubgroupRow = 8; // added by the hierarchy view for the open group
inline constexpr int kPathRow = 16;    // added: the open group or a group above it
inline constexpr int kAddedRows = kSubgroupRow | kPathRow;
} // namespace style_bits

// The top level's PARENTID.
inline constexpr std::string_view kTopGroupId = "0";

// One group of the table, as the tree and the hierarchy view use it.
struct SearchNode {
    std::string id;
    std::string parentId;
    std::string code;
    std::string descr;
    bool flag = false;                        // a marked group
    std::vector<platform::FieldValue> values; // the record's values by field index
};

// The table's groups in table order.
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
