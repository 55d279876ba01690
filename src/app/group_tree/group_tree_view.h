#pragma once

#include "app/group_tree/group_nodes.h"

#include <QColor>
#include <QTreeWidget>

#include <string>
#include <string_view>
#include <unordered_map>

namespace vendrok::platform {
class DataSet;
}
namespace vendrok::ui {
class ImageList;
}

namespace vendrok::app {

// How one tree item is drawn.
struct TreeItemLook {
    QColor background;      // invalid: the tree's own
    QColor text;            // invalid: the tree's own
    int image = 0;          // 0 a closed group, 1 an open one
    bool markImage = false; // the marked group's sign over the image
};

// The item of a group in the open group's path gets a light background, the
// selected item lime, a marked group dark red letters.
TreeItemLook treeItemLook(const SearchNode& node, bool selected, bool expanded, bool hierarchyOn,
                          std::string_view pathText, const QPalette& palette);

// The tree of groups beside the list, in its full form (every group) or its
// short form (only the chain down to the current row's group).
class GroupTreeView : public QTreeWidget {
    Q_OBJECT

public:
    // The row styles a tree command opens a group with.
    static constexpr int kOpenGroup = style_bits::Group | style_bits::PathRow;   // 17
    static constexpr int kOpenParent = style_bits::Group | style_bits::Subgroup; // 9

    explicit GroupTreeView(QWidget* parent = nullptr);

    void buildFullTree(const GroupNodes& nodes);
    // The chain of groups from the top down to `parentId`'s group, one item
    // below the other.
    void buildShortTree(const GroupNodes& nodes, std::string_view parentId);
    // No item (the nodes are about to go).
    void clearGroups();
    // Brings the tree in step with the table's current row; searches the
    // tree only when the row's group changed.
    void followRow(platform::DataSet& table, const GroupNodes& nodes);
    // At show and after a rebuild the next row is followed again.
    void forgetSyncedGroup() { treeSyncGroupId_.clear(); }
    // How often following a row had to look for its group's item.
    int rowGroupSearches() const { return rowGroupSearches_; }

    const SearchNode* nodeOf(const QTreeWidgetItem* item) const;
    QTreeWidgetItem* itemOfGroup(std::string_view id) const;

    bool shortTree = false;
    bool autoExpand = true;
    // What the drawing needs of the hierarchy view.
    bool hierarchyOn = false;
    std::string pathText;
    // The pictures of a closed group (0), an open one (1) and the mark (3);
    // none: the items show their text only.
    const ui::ImageList* images = nullptr;

signals:
    // The operator opens a group from the tree: its node and the row style
    // the hierarchy view starts from (kOpenGroup or kOpenParent).
    void openGroupRequested(const vendrok::app::SearchNode& node, int style);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void startBuilding(const GroupNodes& nodes);
    QTreeWidgetItem* addItem(QTreeWidgetItem* parent, const SearchNode& node);
    void addChildren(const GroupNodes& nodes, const std::string& id, QTreeWidgetItem* item, int depth);
    void requestOpen(int style);

    const GroupNodes* nodes_ = nullptr;
    // The first item of each group, in the tree's order.
    std::unordered_map<std::string, QTreeWidgetItem*> items_;
    std::string treeSyncGroupId_;
    int rowGroupSearches_ = 0;
};

} // namespace vendrok::app
