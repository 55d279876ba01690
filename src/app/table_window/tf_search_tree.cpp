// The table window's group hierarchy and tree: what an owner that offers the
// tree (TreeAvailable) gets. The list shows one open group at a time with
// the chain of groups above it and its subgroups (HierarchyView), the tree
// beside it follows the current row, and the splitter under the top panel
// gives the tree more room or less.
#include "app/group_tree/group_tree_view.h"
#include "app/group_tree/hierarchy_view.h"
#include "app/group_tree/row_sync.h"
#include "app/table_search/search_panel.h"
#include "app/table_window/table_grid_view.h"
#include "app/table_window/table_status_bar.h"
#include "app/table_window/tf_search.h"

#include "controls/splitter/ex_splitter.h"
#include "platform/text_utils.h"
#include "platform/ui/align.h"
#include "platform/ui/timer.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLineEdit>

namespace vendrok::app {

namespace {

// How far one Shift+Up or Shift+Down moves the splitter, and the room the
// search line and the grid keep.
constexpr int kSplitterStep = 16;
constexpr int kGridRoomBelow = 27;
// The grid's top must stay this far above the window's bottom.
constexpr int kGridLeastRoom = 50;

int styleOf(const platform::DataSet& table)
{
    const platform::Field* style = table.findField("STYLE");
    return style && !style->isNull() ? static_cast<int>(style->asLargeInt()) : 0;
}

class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace

void TF_Search::buildTree()
{
    hierarchyView_ = std::make_unique<HierarchyView>(*this, Tbl(), searchPanel_->search(), groupNodes_);
    hierarchyView_->afterAddedRowsRemoved = [this] { applyStoredSort(); };
    hierarchyView_->searchAgain = [this] {
        LastWordIndex = -1;
        searchPanel_->searchAgainSoon();
    };
    rowSync_->onRowSynced = [this] {
        if (!TreeAvailable)
            return;
        treeView1_->shortTree = ShortTree;
        treeView1_->followRow(Tbl(), groupNodes_);
    };
    connect(treeView1_, &GroupTreeView::openGroupRequested, this,
            [this](const SearchNode& node, int style) { OpenTreeGroup(node.ID, node.PARENTID, style); });
}

// ---- The hierarchy view ------------------------------------------------------------

void TF_Search::RebuildView()
{
    if (!TreeAvailable) {
        // The flat list: back to the record current at the last close,
        // found by its ID.
        if (!platform::trimView(LastID).empty()) {
            SavedID = LastID;
            SavedAtEnd = false;
            RestorePosition();
        }
        LastID.clear();
        LastParentID.clear();
        LastStyle = 0;
        return;
    }
    const BusyCursor busy;
    HierarchyView& view = *hierarchyView_;
    view.hierarchyMode = HierarchyMode;
    view.lastId = LastID;
    view.lastParentId = LastParentID;
    view.lastStyle = LastStyle;
    refreshStatusPanels();
    view.rebuildView();
    LastID.clear();
    LastParentID.clear();
    LastStyle = 0;
    groupedMenu_->setChecked(HierarchyMode);
    treeView1_->hierarchyOn = HierarchyMode;
    treeView1_->pathText = view.pathText();
    treeView1_->viewport()->update();
}

// The sort the window closed with comes back once, at show, after the rows
// of the last view went.
void TF_Search::applyStoredSort()
{
    if (platform::trimView(SortField).empty() || SortMarkerValue == SortMarker::None)
        return;
    if (ResetStateOnShow) {
        SortMarkerValue = SortMarker::None;
        SortTable(SortField, SortMarker::None);
        SortField.clear();
    }
    for (TableColumn& column : columns())
        if (column.fieldName == SortField)
            column.sortMarker = SortMarkerValue;
    giveColumnsToGrid();
    SortTable(SortField, SortMarkerValue);
    SortField.clear();
    SortMarkerValue = SortMarker::None;
    Tbl().setFiltered(false);
    Tbl().first();
}

void TF_Search::keepPositionOn(const std::string& id)
{
    SavedID = id;
    SavedAtEnd = false;
}

void TF_Search::Action5Execute()
{
    if (!TreeAvailable)
        return;
    HierarchyMode = !HierarchyMode;
    RebuildView();
    refreshStatusPanels();
}

bool TF_Search::currentRowIsGroup()
{
    return Tbl().active() && !Tbl().isEmpty() && (styleOf(Tbl()) & style_bits::Group);
}

void TF_Search::openGroupRow()
{
    HierarchyMode = true;
    RebuildView();
    refreshStatusPanels();
}

void TF_Search::groupUp()
{
    if (!Tbl().active() || Tbl().isEmpty())
        return;
    const int style = styleOf(Tbl());
    if (!(style & style_bits::Group)) {
        // The nearest group row above, or the first record, in the middle.
        grid_->beginUpdate();
        while (!Tbl().bof() && !(styleOf(Tbl()) & style_bits::Group))
            Tbl().prior();
        const int moved = Tbl().moveBy(-(visibleRowCount() / 2));
        Tbl().moveBy(-moved);
        grid_->endUpdate();
        return;
    }
    const std::string parentId = Tbl().fieldByName("PARENTID").asString();
    // The subgroups of the top level have nothing above them.
    if ((style & style_bits::Subgroup) && parentId == kTopGroupId)
        return;
    // From a subgroup or a plain group row, the row of the group above; a
    // path row opens the group above itself.
    if (!(style & style_bits::PathRow))
        Tbl().Locate("ID", platform::FieldValue(parentId));
    openGroupRow();
}

void TF_Search::groupDown()
{
    if (!Tbl().active() || Tbl().isEmpty())
        return;
    const int style = styleOf(Tbl());
    if (style & style_bits::Element)
        return;
    // The open group's own path row: its contents start below it.
    if (!(style & style_bits::PathRow))
        openGroupRow();
    if (Tbl().active() && !Tbl().eof())
        Tbl().next();
}

// ---- Sorting with the hierarchy on ---------------------------------------------------

TF_Search::HierarchyAroundSort TF_Search::hierarchyOffForSort()
{
    HierarchyAroundSort before;
    before.wasOn = HierarchyMode;
    if (!HierarchyMode)
        return before;
    if (Tbl().active() && !Tbl().isEmpty() && !Tbl().fieldByName("STYLE").isNull()) {
        before.rowKept = true;
        before.id = Tbl().fieldByName("ID").asString();
        before.parentId = Tbl().fieldByName("PARENTID").asString();
        before.style = styleOf(Tbl());
    }
    HierarchyMode = false;
    RebuildView();
    return before;
}

void TF_Search::hierarchyBackAfterSort(const HierarchyAroundSort& before)
{
    if (!before.wasOn)
        return;
    if (before.rowKept) {
        LastID = before.id;
        LastParentID = before.parentId;
        LastStyle = before.style;
    }
    HierarchyMode = true;
    RebuildView();
    refreshStatusPanels();
}

// ---- The tree -----------------------------------------------------------------------

void TF_Search::RebuildTree()
{
    if (!TreeAvailable)
        return;
    treeView1_->forgetSyncedGroup();
    treeView1_->shortTree = ShortTree;
    if (ShortTree) {
        const platform::Field* parent = Tbl().active() ? Tbl().findField("PARENTID") : nullptr;
        if (parent && !parent->isNull())
            treeView1_->buildShortTree(groupNodes_, parent->asString());
    } else {
        treeView1_->buildFullTree(groupNodes_);
    }
    n5_->setChecked(ShortTree);
}

void TF_Search::shortTreeOnCurrentRow()
{
    if (TreeAvailable && ShortTree)
        RebuildTree();
}

// After every sort the nodes follow the table's new order, and the tree theirs.
void TF_Search::CollectGroupNodes()
{
    if (!TreeAvailable)
        return;
    groupNodes_.collect(Tbl());
    RebuildTree();
}

void TF_Search::tableSorted()
{
    CollectGroupNodes();
}

void TF_Search::tableReset()
{
    treeView1_->clearGroups();
    groupNodes_.assign({}, 0);
}

void TF_Search::OpenTreeGroup(const std::string& id, const std::string& parentId, int style)
{
    LastID = id;
    LastParentID = parentId;
    LastStyle = style;
    HierarchyMode = true;
    RebuildView();
    refreshStatusPanels();
    if (Tbl().active() && !Tbl().eof())
        Tbl().next();
}

void TF_Search::N5Click()
{
    if (!TreeAvailable)
        return;
    ShortTree = !ShortTree;
    RebuildTree();
    rowSync_->restartRowSync();
    refreshStatusPanels();
}

// ---- The splitter and the top panel's height ----------------------------------------------

bool TF_Search::ScrollExSplitter(int key, Qt::KeyboardModifiers modifiers)
{
    const Qt::KeyboardModifiers held =
        modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (!TreeAvailable || held != Qt::ShiftModifier)
        return false;
    if (key == Qt::Key_Up) {
        const int editBottom = edit1_->mapTo(panel1_, QPoint(0, edit1_->height())).y();
        if (editBottom + kSplitterStep >= panel1_->height() - kSplitterStep)
            return false;
        setPanel1Height(panel1_->height() - kSplitterStep);
        return true;
    }
    if (key == Qt::Key_Down) {
        if (height() - statusBar1_->height() - kGridRoomBelow - exSplitter1_->height() <=
            panel1_->height() + kSplitterStep)
            return false;
        setPanel1Height(panel1_->height() + kSplitterStep);
        return true;
    }
    return false;
}

void TF_Search::setPanel1Height(int height)
{
    ui::setControlHeight(panel1_, height);
}

void TF_Search::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (TreeAvailable && reSizer_)
        reSizer_->start(reSizer_->interval());
}

void TF_Search::ReSizerTimer()
{
    reSizer_->stop();
    // The grid starts under the panel and the splitter, however little room
    // the window leaves it.
    const int gridTop = panel1_->height() + exSplitter1_->height();
    if (gridTop + kGridLeastRoom > height())
        setPanel1Height(height() / 2);
}

} // namespace vendrok::app
