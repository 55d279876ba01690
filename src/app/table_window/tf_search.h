#pragma once

#include "app/common/close_after_work.h"
#include "app/group_tree/group_nodes.h"
#include "app/table_export/table_export_window.h"
#include "app/table_search/table_search_host.h"
#include "app/table_window/search_params_record.h"
#include "app/table_window/search_table.h"
#include "app/table_window/table_cell_look.h"
#include "app/table_window/table_keys.h"
#include "app/table_window/table_menu_items.h"

#include <QDialog>
#include <QFont>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QTimer;

namespace vendrok::controls {
class TExSplitter;
}
namespace vendrok::ui {
class ImageList;
class Timer;
} // namespace vendrok::ui

namespace vendrok::app {

class GroupTreeView;
class HierarchyView;
class KeyPreview;
class RowSync;
class SearchPanel;
class TableExportFeed;
class TablePrint;
class TableGridView;
class TableStatusBar;
class TF_Search_Param;
class TF_Search_ProgressBar;

// The table window: a modal window over an in-memory table shown in the grid,
// with the search line above it and the status bar below. An owner fills it
// through the loading interface (SearchTable), installs its record hooks and
// calls ExecuteSearch; afterwards it reads ResultChosen, ResultID and
// ResultCode.
//
// The grid goes into the container GridPlace through the TableGridView
// interface (makeGridView, a DbGridTableView). The context search line above
// the grid (SearchPanel) and the spreadsheet export (TableExportFeed) see the
// window through TableSearchHost and TableExportWindow.
class TF_Search final : public QDialog,
                        public SearchTable,
                        public RecordHooks,
                        public TableSearchHost,
                        public TableExportWindow {
    Q_OBJECT

public:
    explicit TF_Search(const QString& name, QWidget* parent = nullptr);
    ~TF_Search() override;

    // ---- Loading interface (with SearchTable's) ----
    void SetCaption(const std::string& text);
    void SetDefaultFont();
    // Shows the window modally and returns when it closed.
    void ExecuteSearch();

    // ---- Parts ----
    TableGridView& grid() const { return *grid_; }
    TableStatusBar* StatusBar1() const { return statusBar1_; }
    QLineEdit* Edit1() const { return edit1_; }
    QComboBox* ComboBox1() const { return comboBox1_; }
    QMenu* ExPopupMenu1() const { return exPopupMenu1_; }
    QMenu* SortMenu() const { return sortMenu_; }
    QMenu* SearchColumnMenu() const { return searchColumnMenu_; }
    TF_Search_Param& F_Search_Param() const { return *fSearchParam_; }
    TF_Search_ProgressBar& F_Search_ProgressBar() const { return *fSearchProgressBar_; }
    SearchPanel& searchPanel() const { return *searchPanel_; }
    RowSync& rowSync() const { return *rowSync_; }
    // Takes the current record number and restarts the row sync's timer;
    // every grid paint of the program calls it (grid_paint_row_syncs.h).
    void RestartRowSync();
    // The group tree and the splitter under the top panel (shown only when
    // the owner offers the tree), and the top panel they resize.
    GroupTreeView* TreeView1() const { return treeView1_; }
    controls::TExSplitter* ExSplitter1() const { return exSplitter1_; }
    QFrame* Panel1() const { return panel1_; }
    // The table's groups as the tree and the hierarchy view see them.
    const GroupNodes& groupNodes() const { return groupNodes_; }
    HierarchyView& hierarchyView() const { return *hierarchyView_; }
    // Fits the top panel into a window made too low for the grid, a moment
    // after the window's size last changed (tree only).
    ui::Timer& ReSizer() const { return *reSizer_; }
    TableExportFeed& exportFeed() const { return *exportFeed_; }
    TablePrint& tablePrint() const { return *tablePrint_; }
    QTimer* timer(const char* name) const;
    // The small pictures of the menus, STYLE cells and status panels.
    const ui::ImageList& ImageList1() const { return *imageList1_; }
    bool infoLineOn() const;
    // The popup menu last shown for a status-panel click or the title row
    // (ExPopupMenu2), for tests and the later parts.
    QMenu* ExPopupMenu2() const { return exPopupMenu2_; }

    // ---- Commands ----
    void runCommand(TableCommand command);
    // Makes a column the searched column and names it above the search line.
    void SetSearchColumn(int index);
    void ClearSearch();
    // What a key pressed in the grid did; true when it was consumed.
    bool DBGridEx1KeyDown(int key, Qt::KeyboardModifiers modifiers);
    void DBGridEx1DblClick();
    void DBGridEx1TitleBtnClick(int column);
    void ShowTimedHint(const std::string& text);
    // The menu's export to the spreadsheet; a failure is shown in a box.
    void Excel1Click();
    // The menu's printing of the table through the preview; what cannot be
    // printed is shown in a box.
    void N4Click();
    // Takes the columns as the operator left them in the grid, or gives it ours.
    void takeColumnsFromGrid();
    void giveColumnsToGrid();
    void RebuildSortMenu();
    void MarkSortMenu();
    void RebuildSearchColumnMenu();
    void refreshStatusPanels();
    // The title row's menu of hiding and showing columns (ExPopupMenu3).
    void popupTitleMenu(int column, const QPoint& globalPos);
    QMenu* ExPopupMenu3() const { return exPopupMenu3_; }
    // F3 and a click on the window's background: the search line takes the
    // focus, the caret after its last character.
    void Action1Execute();
    // A click on the searched column's label: the column menu at the pointer.
    void PopupSearchColumnMenu(const QPoint& globalPos);
    // The context menu asked for from the keyboard over the grid: under the
    // current cell, or above it when the screen has no room below.
    void DBGridEx1ContextPopup();
    // Fits a column's width to its values.
    void fitColumn(int column);
    // How the grid paints a data cell of the record it is drawing.
    CellLook DBGridEx1GetCellParams(int column, bool focusedCell);
    // The pictures drawn in the STYLE cell of the record being drawn.
    std::vector<int> DBGridEx1StyleImages();

    // Where the export's line for the operation log goes (the program's
    // debug output when unset).
    std::function<void(const std::string& line)> OnExportLog;

    // The title row's menu is off (the owners switch it on).
    bool ColumnMenuOff = true;

    // Shared by both windows: the record read for the window being shown.
    static std::optional<SearchParamsRecord> PrmBuffer;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    void ShowSystemError(const std::string& message, const std::string& place) override;
    int visibleRowCount() const override;
    void progressShow(int maximum) override;
    void progressAdvance(int recordsLoaded) override;
    void progressClose() override;
    void loadCaptionsChanged() override;
    void tableSorted() override;
    void sortStarting() override;
    void sortEnded() override;
    void tableReset() override;

    // ---- TableSearchHost (tf_search_context.cpp) ----
    platform::DataSet& searchTable() override;
    bool windowShowing() const override;
    std::vector<SearchColumnInfo> searchColumns() const override;
    int currentColumn() const override;
    void setCurrentColumn(int index) override;
    void markSearchColumnTitle(int index) override;
    void setStatusPanelText(int panel, const std::string& text) override;
    void highlightFoundWords(const FoundWordsHighlight& highlight) override;
    void searchWordsApplied(const std::vector<std::string>& words) override;
    void requestRepaint() override;
    void focusGrid() override;
    void searchLineEntered() override;
    void savePosition() override;
    void restorePosition() override;
    void keepPositionOn(const std::string& id) override;
    std::string countFoundText() override;
    void showTimedHint(const std::string& text) override;

    // ---- TableExportWindow (tf_search_export.cpp) ----
    std::vector<TableExportColumn> exportColumns() const override;
    platform::DataSet& exportTable() override;
    std::string displayName() const override;
    bool escapePressed() override;
    std::string applicationTitle() const override;
    void setApplicationTitle(const std::string& title) override;
    std::string caption() const override;
    void setCaption(const std::string& caption) override;
    void setStatusText(const std::string& text) override;
    void repaintWindow() override;
    void logLine(const std::string& line) override;

private:
    // tf_search.cpp
    void buildLayout();
    void buildTimers();
    void buildContextMenu();
    void placePanel1Contents();
    std::unique_ptr<TableGridView> makeGridView(QWidget* place);
    // tf_search_context.cpp
    void buildSearch();
    void PlaceHint();
    // tf_search_show.cpp
    void FormShow();
    void FormClose();
    bool FormCloseQuery();
    void closeWindow();
    void ApplyPrmRecord();
    void SavePrmFile();
    void ApplySearchOptions();
    // The grid and the tree take the font, with the Cyrillic character set.
    void setTableFont(const QFont& font);
    // The options' sample, the grid and the tree take DefaultFont.
    void takeDefaultFont();
    // The character arrives in the search line as if typed there.
    void typeIntoSearchLine(char32_t character);
    void placeWindow();
    // tf_search_tree.cpp: the group hierarchy, the tree and the splitter.
    void buildTree();
    void RebuildView();
    void applyStoredSort();
    void RebuildTree();
    // The short tree is the chain down to the current row's group: after a
    // show or a sort it is built for the row the window ends on at once,
    // not when the row sync next comes.
    void shortTreeOnCurrentRow();
    void CollectGroupNodes();
    void OpenTreeGroup(const std::string& id, const std::string& parentId, int style);
    // F6 and F7.
    void Action5Execute();
    void N5Click();
    // Enter or a double click on a group row of the grid opens it.
    bool currentRowIsGroup();
    void openGroupRow();
    // Ctrl+Up and Ctrl+Down in the grid.
    void groupUp();
    void groupDown();
    // Shift+Up and Shift+Down move the splitter; true when the key was used.
    bool ScrollExSplitter(int key, Qt::KeyboardModifiers modifiers);
    void setPanel1Height(int height);
    void ReSizerTimer();
    // A sort takes the hierarchy view off for itself and puts it back on
    // the row that was current in it.
    struct HierarchyAroundSort {
        bool wasOn = false;
        bool rowKept = false;
        std::string id, parentId;
        int style = 0;
    };
    HierarchyAroundSort hierarchyOffForSort();
    void hierarchyBackAfterSort(const HierarchyAroundSort& before);
    // tf_search_commands.cpp
    // The window's own look at a key pressed anywhere in it, before the
    // control it was pressed in: Esc, Tab, the command keys, and the
    // characters that go to the search line.
    bool FormKeyPreview(QWidget& pressedIn, QKeyEvent& event);
    bool windowKey(QKeyEvent* event);
    bool tabKey(bool backwards);
    // tf_search_mouse.cpp
    bool label4Event(QEvent* event);
    bool gridMenuEvent(QEvent* event);
    void pick(PickResult how);
    void callHook(const std::function<void()>& hook);
    void copyCurrentCell();
    void countRecords();
    void sumColumn();
    void toggleInfoLine();
    void openSearchOptions();
    void openHelp();
    TableFocus focusedPart() const;
    void popupForPanel(int panel, const QPoint& globalPos);
    void SortMenuCommand(const QString& caption);
    void withBusyGrid(const std::function<void()>& work);
    // A menu item's picture: kept as its data and shown as its icon.
    void setActionImage(QAction* action, int image) const;

    ui::ImageList* imageList1_ = nullptr;
    std::unique_ptr<TableGridView> grid_;
    TableStatusBar* statusBar1_ = nullptr;
    QFrame* panel1_ = nullptr;
    QWidget* panel1Contents_ = nullptr;
    QFrame* panel2_ = nullptr;
    controls::TExSplitter* exSplitter1_ = nullptr;
    QLabel* label1_ = nullptr;
    QLabel* label2_ = nullptr;
    QLabel* label3_ = nullptr;
    // The search line's parts (owned by searchPanel_).
    QLabel* label4_ = nullptr;
    QLineEdit* edit1_ = nullptr;
    QComboBox* comboBox1_ = nullptr;
    SearchPanel* searchPanel_ = nullptr;
    std::unique_ptr<RowSync> rowSync_;
    std::unique_ptr<TableExportFeed> exportFeed_;
    std::unique_ptr<TablePrint> tablePrint_;
    // Esc was pressed while the export lets input through.
    bool escapeSeen_ = false;
    GroupTreeView* treeView1_ = nullptr;
    GroupNodes groupNodes_;
    std::unique_ptr<HierarchyView> hierarchyView_;
    std::unique_ptr<ui::Timer> reSizer_;
    QAction* groupedMenu_ = nullptr;
    QAction* n5_ = nullptr;
    QMenu* exPopupMenu1_ = nullptr;
    QMenu* exPopupMenu2_ = nullptr;
    QMenu* exPopupMenu3_ = nullptr;
    QMenu* sortMenu_ = nullptr;
    QMenu* searchColumnMenu_ = nullptr;
    QAction* n1_ = nullptr;
    QAction* excel1_ = nullptr;
    QLabel* hintWindow_ = nullptr;
    std::string hintText_;
    QFont defaultFont_;
    std::unique_ptr<TF_Search_Param> fSearchParam_;
    std::unique_ptr<TF_Search_ProgressBar> fSearchProgressBar_;
    bool closing_ = false;
    // The export, the printing and the owner's hooks work on this window's
    // grid and table: a close asked for meanwhile waits for them.
    CloseAfterWork closeAfterWork_{*this};
    KeyPreview* keyPreview_ = nullptr;
};

} // namespace vendrok::app
