#include "app/group_tree/hierarchy_view.h"

#include "app/table_search/context_search.h"
#include "app/table_search/table_search_host.h"
#include "controls/memory_table/ex_memory_data.h"
#include "platform/text_utils.h"

namespace vendrok::app {

namespace {

int styleOf(platform::DataSet& table)
{
    const platform::Field* style = table.findField("STYLE");
    return style && !style->isNull() ? static_cast<int>(style->asLargeInt()) : 0;
}

std::string textOf(platform::DataSet& table, std::string_view name)
{
    const platform::Field* field = table.findField(name);
    return field ? field->asString() : std::string();
}

} // namespace

HierarchyView::HierarchyView(TableSearchHost& host, controls::TExMemoryData& table, ContextSearch& search,
                             GroupNodes& nodes)
    : host_(host), table_(table), search_(search), nodes_(nodes)
{
}

std::string HierarchyView::groupOfCurrentRow()
{
    std::string group;
    if (!table_.eof() || !table_.bof()) {
        const int style = styleOf(table_);
        // An element or a path row: its group (a path row's is one level
        // up); any other group opens itself.
        if ((style & style_bits::Element) || (style & style_bits::PathRow))
            group = textOf(table_, "PARENTID");
        else
            group = textOf(table_, "ID");
    }
    if (lastStyle != 0) {
        if ((lastStyle & style_bits::Element) || !(lastStyle & style_bits::PathRow)) {
            if (nodes_.groupExists(lastParentId))
                group = lastParentId;
        } else {
            group = lastId;
        }
    }
    return group;
}

void HierarchyView::rebuildView()
{
    table_.disableControls();
    pathText_.clear();
    currentGroupId_.clear();
    host_.savePosition();
    if (!platform::trimView(lastId).empty())
        host_.keepPositionOn(lastId);
    if (hierarchyMode) {
        if (table_.bof() && table_.eof() && !search_.searchWords().empty() && searchAgain) {
            searchAgain();
            table_.setFiltered(false);
        }
        currentGroupId_ = groupOfCurrentRow();
        removeAddedRows();
        // Inserted one before the other at the top: subgroups in node order,
        // and above them the path from the top group down to the open one.
        const auto& all = nodes_.nodes();
        for (auto it = all.rbegin(); it != all.rend(); ++it)
            if (it->PARENTID == currentGroupId_)
                insertGroupRow(*it, style_bits::Group | style_bits::Subgroup);
        for (const SearchNode* node : nodes_.chainUp(currentGroupId_)) {
            pathText_ += "[" + node->ID + "]";
            insertGroupRow(*node, style_bits::Group | style_bits::PathRow);
        }
    } else {
        removeAddedRows();
    }
    search_.setHierarchy(hierarchyMode, currentGroupId_);
    search_.setFilter(true);
    host_.setStatusPanelText(1, search_.countFoundText());
    host_.restorePosition();
    table_.enableControls();
    lastId.clear();
    lastParentId.clear();
    lastStyle = 0;
    host_.requestRepaint();
}

void HierarchyView::openTreeGroup(const SearchNode& node, int style)
{
    lastId = node.ID;
    lastParentId = node.PARENTID;
    lastStyle = style;
    hierarchyMode = true;
    rebuildView();
    if (table_.active() && !table_.eof())
        table_.next();
}

void HierarchyView::removeAddedRows()
{
    // Wherever they are: a sort since they were added may have moved them
    // among the table's own records, and a row left behind would show twice.
    table_.setFiltered(false);
    table_.first();
    while (!table_.eof()) {
        if (styleOf(table_) & (style_bits::Subgroup | style_bits::PathRow))
            table_.deleteRecord();
        else
            table_.next();
    }
    if (afterAddedRowsRemoved)
        afterAddedRowsRemoved();
    // The rows of the next view go in at the top.
    table_.first();
}

void HierarchyView::insertGroupRow(const SearchNode& node, int style)
{
    // A value the row refuses leaves it as far as it was filled.
    const auto set = [this](std::string_view name, const platform::FieldValue& value) {
        if (platform::Field* field = table_.findField(name)) {
            try {
                field->setValue(value);
            } catch (const std::exception&) {
            }
        }
    };
    try {
        table_.insert();
        for (int i = 0; i < table_.fieldCount() && i < static_cast<int>(node.values.size()); ++i) {
            try {
                table_.field(i).setValue(node.values[static_cast<std::size_t>(i)]);
            } catch (const std::exception&) {
            }
        }
        set("ID", node.ID);
        set("PARENTID", node.PARENTID);
        set("CODE", node.CODE);
        set("STYLE", static_cast<std::int64_t>(style | (node.marked ? style_bits::Marked : 0)));
        table_.post();
    } catch (const std::exception&) {
        if (table_.state() != platform::DataSetState::Browse)
            table_.cancel();
    }
}

} // namespace vendrok::app
