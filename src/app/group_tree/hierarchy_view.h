#pragma once

#include "app/group_tree/group_nodes.h"

#include <functional>
#include <string>

namespace vendrok::controls {
class TExMemoryData;
}

namespace vendrok::app {

class ContextSearch;
class TableSearchHost;

// The list shown as a hierarchy around one open group: above its elements
// the chain of groups from the top down to it (path rows) and its subgroups
// (subgroup rows). The rows are added to the table and removed again at the
// next rebuild; the search's hierarchy filter shows them with the open
// group's elements and hides everything else.
class HierarchyView {
public:
    HierarchyView(TableSearchHost& host, controls::TExMemoryData& table, ContextSearch& search,
                  GroupNodes& nodes);

    // Shows the list flat or as the hierarchy around the group the current
    // row (or the remembered record below) points to.
    void rebuildView();
    // A tree command: opens the node's group (style 17) or the group above
    // it (style 9) and steps past the top path row.
    void openTreeGroup(const SearchNode& node, int style);

    bool hierarchyMode = false;
    // The record to start from at the next rebuild (a tree command or the
    // record the window closed on); empty lastId: the current row.
    std::string lastId;
    std::string lastParentId;
    int lastStyle = 0;

    // Run once the added rows are gone, before the next view's rows go in
    // (the window sorts by the order it stored there).
    std::function<void()> afterAddedRowsRemoved;
    // The view found no record while search words filter it: the search is
    // to run again (its debounce restarts); the view then starts unfiltered.
    std::function<void()> searchAgain;

    const std::string& currentGroupId() const { return currentGroupId_; }
    // "[ID]" of the open group and of each group above it, nearest first.
    const std::string& pathText() const { return pathText_; }

private:
    std::string groupOfCurrentRow();
    void removeAddedRows();
    void insertGroupRow(const SearchNode& node, int style);

    TableSearchHost& host_;
    controls::TExMemoryData& table_;
    ContextSearch& search_;
    GroupNodes& nodes_;
    std::string currentGroupId_;
    std::string pathText_;
};

} // namespace vendrok::app
