#pragma once

#include "app/table_window/table_keys.h"

#include <optional>
#include <set>
#include <span>
#include <string>

namespace vendrok::app {

// The control of a table window that has the focus when its menu opens.
enum class TableFocus { SearchBox, Grid, Tree, Other };

// One item of the window's context menu, in menu order.
struct TableMenuItem {
    const char* name;
    const char* caption; // "-" for a separator
    int image;           // -1: none
    std::optional<TableCommand> command;
    const char* hint = nullptr; // shown over the item; none when null
};

std::span<const TableMenuItem> tableMenuItems();

// The names of the items hidden for this focus: the clipboard items outside
// the search box, the tree items without the tree, and the item that is
// never shown.
std::set<std::string> hiddenMenuItems(TableFocus focus, bool treeAvailable);

} // namespace vendrok::app
