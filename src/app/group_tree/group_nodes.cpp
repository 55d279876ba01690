#include "app/group_tree/group_nodes.h"

#include "platform/dataset/bookmark.h"
#include "platform/dataset/data_set.h"
#include "platform/text_utils.h"

#include <algorithm>

namespace vendrok::app {

namespace {

std::string fieldText(platform::DataSet& table, std::string_view name)
{
    const platform::Field* field = table.findField(name);
    return field ? field->asString() : std::string();
}

} // namespace

void GroupNodes::collect(platform::DataSet& table)
{
    nodes_.clear();
    const platform::Field* style = table.findField("STYLE");
    if (!table.active() || !style)
        return;
    table.disableControls();
    const platform::Bookmark here = table.bookmark();
    for (table.first(); !table.eof(); table.next()) {
        const auto bits = style->isNull() ? 0 : style->asLargeInt();
        if (!(bits & style_bits::Group) || (bits & (style_bits::Subgroup | style_bits::PathRow)))
            continue;
        SearchNode node;
        node.ID = fieldText(table, "ID");
        node.PARENTID = fieldText(table, "PARENTID");
        node.CODE = fieldText(table, "CODE");
        node.DESCR = fieldText(table, "DESCR");
        node.marked = (bits & style_bits::Marked) != 0;
        for (int i = 0; i < table.fieldCount(); ++i)
            node.values.push_back(table.field(i).value());
        nodes_.push_back(std::move(node));
    }
    table.gotoBookmark(here);
    table.enableControls();
}

const SearchNode* GroupNodes::find(std::string_view id) const
{
    const auto it =
        std::find_if(nodes_.begin(), nodes_.end(), [&](const SearchNode& n) { return n.ID == id; });
    return it == nodes_.end() ? nullptr : &*it;
}

bool GroupNodes::hasSubgroups(std::string_view id) const
{
    return std::any_of(nodes_.begin(), nodes_.end(), [&](const SearchNode& n) { return n.PARENTID == id; });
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
        if (!node || std::find(chain.begin(), chain.end(), node) != chain.end())
            break;
        chain.push_back(node);
        current = node->PARENTID;
    }
    return chain;
}

} // namespace vendrok::app
