/*
 * Shows the groups as a tree and keeps its current item in step with the table's current row. The
 * tree is built either in full or as the single chain above one group; items carry only the
 * group's ID, and nodeOf finds the node by it in the GroupNodes last built from. followRow drives
 * the sync and uses treeSyncGroupId_ to skip rows of the group already shown. Painting goes
 * through a delegate that asks treeItemLook for colours and images, and keys and double clicks
 * leave as openGroupRequested.
 */
#include "app/group_tree/group_tree_view.h"

#include "app/table_window/table_cell_look.h"
#include "app/table_window/table_images.h"
#include "platform/dataset/data_set.h"
#include "platform/ui/color.h"
#include "platform/ui/image_list.h"
#include "platform/utf8.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace vendrok::app {

namespace {

// The item data role that holds a group's ID; addItem writes it and nodeOf reads it.
constexpr int kIdRole = Qt::UserRole + 1;
constexpr std::size_t kIdChars = 20;
// Deeper than any real hierarchy: a PARENTID cycle cannot nest items forever.
constexpr int kMaxDepth = 64;

// The grid's path rows, current record and marked records have the same colours.
const QColor kPathItemBackground = ui::toQColor(kPathBackground);
const QColor kSelectedBackground = ui::toQColor(kCurrentRecordBackground);
const QColor kMarkedText = ui::toQColor(kMarkedFont);
constexpr int kImageGap = 2;

QString itemText(const SearchNode& node)
{
    return QStringLiteral("  ") + QString::fromStdString(node.DESCR) + QStringLiteral("  ");
}

// Draws each item by treeItemLook: its background and letters, then its
// image at the left of the text.
class GroupItemDelegate : public QStyledItemDelegate {
public:
    // The tree is also the delegate's QObject parent and deletes it, which keeps the reference
    // valid.
    explicit GroupItemDelegate(GroupTreeView& tree) : QStyledItemDelegate(&tree), tree_(tree) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QTreeWidgetItem* item = tree_.itemFromIndex(index);
        const SearchNode* node = tree_.nodeOf(item);
        // An item whose ID is not among the groups gets the standard drawing.
        if (!node) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        const bool selected = option.state & QStyle::State_Selected;
        const TreeItemLook look = treeItemLook(*node, selected, item->isExpanded(), tree_.hierarchyOn,
                                               tree_.pathText, option.palette);
        painter->save();
        // An invalid colour means the look sets none, and the background the view has drawn stays.
        if (look.background.isValid())
            painter->fillRect(option.rect, look.background);
        int textLeft = option.rect.left() + kImageGap;
        if (const ui::ImageList* images = tree_.images) {
            const QPoint at(textLeft, option.rect.center().y() - images->Height() / 2);
            painter->drawImage(at,
                               images->image(look.image == 1 ? table_image::PathRow : table_image::Group));
            // Drawn at the same point, so the mark lies over the group image.
            if (look.markImage)
                painter->drawImage(at, images->image(table_image::Marked));
            // With the item's left edge at 10 and images 16 wide, the image starts at 12 and the
            // text at 30.
            textLeft += images->Width() + kImageGap;
        }
        painter->setPen(look.text.isValid() ? look.text : option.palette.color(QPalette::Text));
        painter->setFont(option.font);
        // QRect::right() is one less than left plus width, hence the + 1 that takes the text up to
        // the item's edge.
        painter->drawText(
            QRect(textLeft, option.rect.top(), option.rect.right() - textLeft + 1, option.rect.height()),
            Qt::AlignVCenter | Qt::AlignLeft, item->text(0));
        painter->restore();
    }

private:
    GroupTreeView& tree_;
};

} // namespace

// The later rules win: selection replaces the path background, and a mark replaces the text colour
// that selection set. A marked, selected item therefore has the mark's letters on the selection's
// background.
TreeItemLook treeItemLook(const SearchNode& node, bool selected, bool expanded, bool hierarchyOn,
                          std::string_view pathText, const QPalette& palette)
{
    TreeItemLook look;
    // The brackets make the match exact: group 1 is not found in a path that holds only [12].
    const bool onPath = hierarchyOn && pathText.find("[" + node.ID + "]") != std::string_view::npos;
    if (onPath)
        look.background = kPathItemBackground;
    if (selected) {
        look.text = palette.color(QPalette::WindowText);
        look.background = kSelectedBackground;
    }
    if (node.marked)
        look.text = kMarkedText;
    // The condition spans the whole && chain, so the path image needs the item to be on the path
    // and also expanded or selected.
    look.image = hierarchyOn && (expanded || selected) && onPath ? 1 : 0;
    look.markImage = node.marked;
    return look;
}

GroupTreeView::GroupTreeView(QWidget* parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("TreeView1"));
    setHeaderHidden(true);
    setColumnCount(1);
    setItemDelegate(new GroupItemDelegate(*this));
    // The items draw their own selection (lime); the row's indentation
    // beside the selected item stays plain.
    QPalette look = palette();
    look.setColor(QPalette::Highlight, look.color(QPalette::Base));
    look.setColor(QPalette::HighlightedText, look.color(QPalette::Text));
    setPalette(look);
}

QTreeWidgetItem* GroupTreeView::addItem(QTreeWidgetItem* parent, const SearchNode& node)
{
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
    item->setText(0, itemText(node));
    item->setData(0, kIdRole, QString::fromStdString(node.ID));
    // When an ID repeats, the index keeps the first item made for it.
    items_.emplace(node.ID, item);
    return item;
}

// Adds the groups below id in list order, going down before taking the next sibling. Each call
// walks the whole list. Top items start at depth 1, so nesting stops at 64 levels, and a group
// that names itself as its parent is skipped.
void GroupTreeView::addChildren(const GroupNodes& nodes, const std::string& id, QTreeWidgetItem* item,
                                int depth)
{
    if (depth >= kMaxDepth)
        return;
    for (const SearchNode& node : nodes.nodes())
        if (node.PARENTID == id && node.ID != id)
            addChildren(nodes, node.ID, addItem(item, node), depth + 1);
}

// Keeps a pointer to nodes, so that object has to live until the next build or clearGroups. The
// index is emptied together with the items because it points at them. Updates stay off on return,
// and the caller has to turn them on again.
void GroupTreeView::startBuilding(const GroupNodes& nodes)
{
    nodes_ = &nodes;
    setUpdatesEnabled(false);
    items_.clear();
    clear();
}

void GroupTreeView::buildFullTree(const GroupNodes& nodes)
{
    startBuilding(nodes);
    for (const SearchNode& node : nodes.nodes())
        if (node.PARENTID == kTopGroupId)
            addChildren(nodes, node.ID, addItem(nullptr, node), 1);
    setUpdatesEnabled(true);
}

void GroupTreeView::buildShortTree(const GroupNodes& nodes, std::string_view parentId)
{
    startBuilding(nodes);
    const auto chain = nodes.chainUp(parentId);
    QTreeWidgetItem* item = nullptr;
    // chainUp gives the nearest group first, so it is walked backwards: the chain 7, 3 makes item
    // 3 at the top and 7 inside it.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        item = addItem(item, **it);
    setUpdatesEnabled(true);
    expandAll();
}

void GroupTreeView::clearGroups()
{
    items_.clear();
    clear();
    nodes_ = nullptr;
    // Forgetting the synced group makes the next followRow do its work even if the row's group is
    // the same as before.
    treeSyncGroupId_.clear();
}

const SearchNode* GroupTreeView::nodeOf(const QTreeWidgetItem* item) const
{
    if (!item || !nodes_)
        return nullptr;
    return nodes_->find(item->data(0, kIdRole).toString().toStdString());
}

QTreeWidgetItem* GroupTreeView::itemOfGroup(std::string_view id) const
{
    const auto it = items_.find(std::string(id));
    return it == items_.end() ? nullptr : it->second;
}

// Selects the group the current row belongs to. That is normally its PARENTID, but in the full
// tree a path row or a top-level group row stands for itself: a group row with ID 5 and PARENTID 0
// selects item 5, just as a goods row with PARENTID 5 does.
void GroupTreeView::followRow(platform::DataSet& table, const GroupNodes& nodes)
{
    const platform::Field* parent = table.findField("PARENTID");
    if (!table.active() || !parent || parent->isNull())
        return;
    const std::string parentId(platform::utf8Left(parent->asString(), kIdChars));
    std::string group = parentId;
    const platform::Field* style = table.findField("STYLE");
    const auto bits = style && !style->isNull() ? style->asLargeInt() : 0;
    if (!shortTree && (bits & style_bits::Group) && ((bits & style_bits::PathRow) || parentId == kTopGroupId))
        if (const platform::Field* id = table.findField("ID"))
            group = std::string(platform::utf8Left(id->asString(), kIdChars));
    // Moving between rows of one group ends here, without a rebuild or a collapse.
    if (group == treeSyncGroupId_)
        return;
    treeSyncGroupId_.clear();
    ++rowGroupSearches_;
    // The short tree holds just the chain above the row, so it has to be rebuilt before the item
    // is looked up.
    if (shortTree)
        buildShortTree(nodes, parentId);
    if (QTreeWidgetItem* item = itemOfGroup(group)) {
        // Updates are off so that the fully collapsed state in between is not painted.
        setUpdatesEnabled(false);
        collapseAll();
        setCurrentItem(item);
        if (autoExpand && !item->isExpanded())
            item->setExpanded(true);
        setUpdatesEnabled(true);
    }
    // Stored even if no item was found, so further rows of a group the tree lacks do not repeat
    // the search.
    treeSyncGroupId_ = group;
}

// Without a current item, or with one whose group is unknown, no signal goes out.
void GroupTreeView::requestOpen(int style)
{
    if (const SearchNode* node = nodeOf(currentItem()))
        emit openGroupRequested(*node, style);
}

// The keys handled here do not reach the base class, so Ctrl with an arrow opens a group without
// also moving the current item.
void GroupTreeView::keyPressEvent(QKeyEvent* event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
        (ctrl && event->key() == Qt::Key_Down)) {
        requestOpen(kOpenGroup);
        return;
    }
    if (ctrl && event->key() == Qt::Key_Up) {
        requestOpen(kOpenParent);
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

void GroupTreeView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The base class handles the click first; the request then goes out for whatever item is
    // current.
    QTreeWidget::mouseDoubleClickEvent(event);
    requestOpen(kOpenGroup);
}

} // namespace vendrok::app
