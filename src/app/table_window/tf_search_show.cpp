/*
 * Takes the table window from opening to closing and carries its state from one showing to the
 * next. ExecuteSearch decodes the stored record into PrmBuffer, places the window and enters the
 * modal loop; the show event then runs FormShow, which fills the controls from the columns, the
 * options and that record. Each way of closing ends in closeWindow, where FormClose writes the
 * options, the record and the grid layout back. Without a record the defaults apply, and
 * ResetStateOnShow makes a showing ignore much of what was stored.
 */
#include "app/common/qt_text.h"
#include "app/group_tree/group_tree_view.h"
#include "app/group_tree/row_sync.h"
#include "app/table_print/table_print.h"
#include "app/table_search/search_options.h"
#include "app/table_search/search_panel.h"
#include "app/table_window/font_charset.h"
#include "app/table_window/table_grid_view.h"
#include "app/table_window/table_images.h"
#include "app/table_window/table_status_bar.h"
#include "app/table_window/tf_search.h"
#include "app/table_window/tf_search_param.h"

#include "controls/splitter/ex_splitter.h"
#include "platform/atomic_file.h"
#include "platform/text_utils.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QScreen>
#include <QTimer>

namespace vendrok::app {

namespace {

constexpr int kDefaultHeight = 500;
constexpr int kDefaultWidth = 650;
// Used when the tree is shown but no panel height was saved with a tree on view.
constexpr int kTreePanelHeight = 210;

bool isBlank(const std::string& text)
{
    return platform::trimView(text).empty();
}

// Whether some screen shows a good part of the rectangle.
bool onSomeScreen(const QRect& rect)
{
    // The part must fit on one screen: a window saved at x 1900 shows 20 pixels on a screen 1920
    // wide, which is under 50 and does not count.
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect common = screen->availableGeometry().intersected(rect);
        if (common.width() >= 50 && common.height() >= 30)
            return true;
    }
    return false;
}

} // namespace

void TF_Search::SetCaption(const std::string& text)
{
    EndProgress();
    CaptionText = text;
    setWindowTitle(qtText(text));
}

void TF_Search::SetDefaultFont()
{
    defaultFont_ = QFont(QStringLiteral("MS Sans Serif"));
    defaultFont_.setPointSize(8);
}

void TF_Search::ExecuteSearch()
{
    EndProgress();
    // This return comes before the one-time flags below are used up, so they stay set for the next
    // call.
    if (!CheckBD() || RecordsLoaded <= 0)
        return;
    if (windowState() & Qt::WindowMinimized)
        setWindowState(windowState() & ~Qt::WindowMinimized);
    // When the flag is set, the window keeps its present bounds for one showing, and FormShow
    // works with the PrmBuffer already in memory.
    if (!SkipPlacementFile) {
        const auto bytes = platform::readFile(prmFilePath().string());
        PrmBuffer = bytes ? decodeSearchParams(*bytes) : std::nullopt;
        placeWindow();
    }
    SkipPlacementFile = false;
    excel1_->setEnabled(!HiddenGridMode);
    grid_->widget()->setVisible(!HiddenGridMode);
    if (HiddenGridMode) {
        statusBar1_->setPanel(0, {});
        statusBar1_->setPanel(1, {});
    }
    // A destructor does the reset so that it also happens when exec() is left by an exception.
    struct AfterShowing {
        TF_Search& window;
        ~AfterShowing()
        {
            window.HiddenColumns.clear();
            window.HiddenGridMode = false;
        }
    } after{*this};
    // Must be cleared before the loop starts, since closeWindow does nothing while it is set.
    closing_ = false;
    exec();
}

void TF_Search::placeWindow()
{
    if (PrmBuffer) {
        const SearchParamsRecord& r = *PrmBuffer;
        const QRect saved(r.left, r.top, r.width, r.height);
        // Back to the normal state first, so that the saved bounds become the normal ones and a
        // maximized window has them to return to.
        setWindowState(Qt::WindowNoState);
        if (onSomeScreen(saved)) {
            resize(std::max(r.width, minimumWidth()), std::max(r.height, minimumHeight()));
            move(r.left, r.top);
        } else {
            resize(std::max(r.width, minimumWidth()), std::max(r.height, minimumHeight()));
            if (const QScreen* screen = QGuiApplication::primaryScreen())
                move(screen->availableGeometry().center() - rect().center());
        }
        // A window saved minimized opens in its normal state; only the maximized state is put
        // back.
        if (r.windowState == SearchParamsRecord::Maximized)
            setWindowState(Qt::WindowMaximized);
        setPanel1Height(r.panelHeight);
        comboBox1_->clear();
        return;
    }
    // The owner's window state stays; these are the bounds of its normal state.
    resize(kDefaultWidth, kDefaultHeight);
    // Half the window is taken from the screen's middle: with 1920 by 1040 available and a window
    // of 650 by 500, (959, 519) less (324, 249) gives (635, 270).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TF_Search::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance after minimizing. Running
    // FormShow on them would wipe the result and the search in mid-use.
    if (!event->spontaneous())
        FormShow();
}

void TF_Search::FormShow()
{
    ResultCode.clear();
    ResultID.clear();
    SearchColumnIndex = -1;
    // The options come first because ApplyPrmRecord takes the table font from the list box they
    // restore.
    fSearchParam_->restoreFrom(pf9FilePath());
    searchPanel_->search().options() = searchOptionsFrom(*fSearchParam_);
    rowSync_->resetForShow();
    treeView1_->setVisible(TreeAvailable);
    treeView1_->setFocusPolicy(TreeAvailable ? Qt::StrongFocus : Qt::NoFocus);
    if (!ResetStateOnShow)
        PendingChar = 0;
    LoadGridLayout();
    giveColumnsToGrid();
    RebuildSortMenu();
    RebuildSearchColumnMenu();
    // Needs the columns loaded above to check the saved column index, and sets ShortTree,
    // HierarchyMode and the last record's ID for the tree and view built below.
    ApplyPrmRecord();
    searchPanel_->resetForShow();
    ApplySearchOptions();
    groupNodes_.assign(Nodes, NodeCount);
    searchPanel_->search().treeAvailable = TreeAvailable;
    RebuildTree();
    exSplitter1_->setVisible(TreeAvailable);
    if (!TreeAvailable)
        panel1_->setFixedHeight(exSplitter1_->TopLeftLimit());
    placePanel1Contents();
    RebuildView();
    // The short tree above was built from the record current at that time; RebuildView can move to
    // another, so it is built again.
    shortTreeOnCurrentRow();
    if (!isBlank(SearchText)) {
        edit1_->setText(qtText(SearchText));
        edit1_->end(false);
    }
    if (ResetStateOnShow) {
        const auto& cols = columns();
        for (std::size_t i = 0; i < cols.size(); ++i) {
            if (cols[i].visible && cols[i].fieldName == DefaultSearchField) {
                grid_->setCurrentColumn(static_cast<int>(i));
                if (!LocateValue.empty() && Tbl().active() &&
                    Tbl().Locate(LocateField, platform::FieldValue(LocateValue))) {
                    // Steps down half a page and back by the number of rows really moved, which
                    // brings the found row away from the bottom edge. With 20 rows visible and 3
                    // records left below, it goes 3 down and 3 up.
                    const int moved = Tbl().moveBy(visibleRowCount() / 2);
                    Tbl().moveBy(-moved);
                }
                break;
            }
        }
    }
    // Takes whichever column the grid ended on, from the record or from DefaultSearchField.
    SetSearchColumn(grid_->currentColumn());
    ResultChosen = PickResult::None;
    setWindowTitle(isBlank(CaptionText) ? QStringLiteral("Справочник")
                                        : QStringLiteral(" ") + qtText(CaptionText));
    label1_->hide();
    label2_->hide();
    label3_->hide();
    timer("TimerStartShowForm")->start();
    // Selected text is replaced by the first character typed, including the pending one sent
    // below.
    if (ResetStateOnShow && !edit1_->text().isEmpty())
        edit1_->selectAll();
    if (ResetStateOnShow && PendingChar != 0) {
        // The owner's first keystroke, typed before the window showed, goes
        // through the search line's own key handling and so starts a search.
        edit1_->setFocus();
        typeIntoSearchLine(PendingChar);
        PendingChar = 0;
    }
    // Read only now, after the steps above that can move the current record.
    CurrentRecNo = Tbl().active() ? Tbl().recNo() : 0;
    if (!HiddenGridMode)
        statusBar1_->setPanel(0, QStringLiteral(" ") + QString::number(CurrentRecNo));
    refreshStatusPanels();
}

void TF_Search::typeIntoSearchLine(char32_t character)
{
    // A character beyond the 16-bit range becomes two QChar units here, so it is passed whole.
    const QString typed = QString::fromUcs4(&character, 1);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, typed);
    // sendEvent returns after the event is handled, so events on the stack will do; postEvent
    // would need them on the heap.
    QCoreApplication::sendEvent(edit1_, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, typed);
    QCoreApplication::sendEvent(edit1_, &release);
}

void TF_Search::ApplyPrmRecord()
{
    // Defaults for a showing without a record; a record overwrites them below.
    LastID.clear();
    LastParentID.clear();
    LastStyle = 0;
    ShortTree = true;
    n1_->setChecked(true);
    QFont sample = fSearchParam_->ListBox1()->font();
    if (PrmBuffer) {
        const SearchParamsRecord& r = *PrmBuffer;
        searchPanel_->search().history().setEntries(r.history);
        setTableFont(sample);
        // The table may have fewer columns than when the record was written; an index out of range
        // leaves the grid's column alone.
        if (r.searchColumnIndex >= 0 && r.searchColumnIndex < static_cast<int>(columns().size()))
            grid_->setCurrentColumn(r.searchColumnIndex);
        // Only remembered here. applyStoredSort sorts by it later, once the hierarchy view has
        // removed its added rows.
        SortField = r.sortField;
        SortMarkerValue = static_cast<SortMarker>(r.sortMarker);
        HierarchyMode = r.hierarchyMode != 0 && !ResetStateOnShow;
        LastID = r.id;
        LastParentID = r.parentId;
        LastStyle = r.style;
        ShortTree = r.shortTree != 0 || ResetStateOnShow;
        SearchText = ResetStateOnShow ? std::string() : r.searchText;
        n1_->setChecked(r.infoLine != 0 && !ResetStateOnShow);
        // Asks about the grid relative to this window, so the answer is whether HiddenGridMode hid
        // it.
        const bool gridShown = grid_->widget()->isVisibleTo(this);
        // A fresh state starts on the grid; the control focused at the last
        // close then takes the focus back where it can.
        if (ResetStateOnShow && gridShown)
            grid_->widget()->setFocus();
        // A height saved without the tree leaves it no room, so the panel gets the default one.
        if (!r.treeAvailable && TreeAvailable)
            panel1_->setFixedHeight(kTreePanelHeight);
        if (r.focus == SearchParamsRecord::FocusSearchBox)
            edit1_->setFocus();
        else if (r.focus == SearchParamsRecord::FocusGrid && gridShown)
            grid_->widget()->setFocus();
        else if (r.focus == SearchParamsRecord::FocusTree && TreeAvailable)
            treeView1_->setFocus();
        statusBar1_->update();
    } else {
        searchPanel_->search().history().setEntries({});
        takeDefaultFont();
        if (TreeAvailable)
            panel1_->setFixedHeight(kTreePanelHeight);
        grid_->setCurrentColumn(0);
        edit1_->setFocus();
    }
    // The owner's way back from a font that made the table unreadable.
    if (ResetFontsOnShow) {
        takeDefaultFont();
        ResetFontsOnShow = false;
    }
}

void TF_Search::takeDefaultFont()
{
    // The sample list has to change too: ApplySearchOptions reads its font afterwards and would
    // otherwise bring the old one back.
    QListWidget* sample = fSearchParam_->ListBox1();
    sample->setFont(defaultFont_);
    setFontCharset(sample, kDefaultCharset);
    setTableFont(defaultFont_);
}

void TF_Search::setTableFont(const QFont& font)
{
    grid_->setGridFont(font);
    treeView1_->setFont(font);
    setFontCharset(grid_->widget(), kCyrillicCharset);
    setFontCharset(treeView1_, kCyrillicCharset);
}

void TF_Search::ApplySearchOptions()
{
    setTableFont(fSearchParam_->ListBox1()->font());
    grid_->setAutoFitColWidths(fSearchParam_->CB_AutoWidth()->isChecked());
    // The searched column's title takes the colour chosen now.
    if (SearchColumnIndex >= 0)
        markSearchColumnTitle(SearchColumnIndex);
}

void TF_Search::SetSearchColumn(int index)
{
    // An index out of range leaves the former search column in force.
    if (index < 0 || index >= static_cast<int>(columns().size()))
        return;
    searchPanel_->setSearchColumn(index);
    SearchColumnIndex = searchPanel_->search().searchColumnIndex();
    const std::string& title = columns()[static_cast<std::size_t>(index)].title;
    for (QAction* action : searchColumnMenu_->actions()) {
        const QString caption = action->text();
        // Compares what follows the first space, so "2 Full name" gives "Full name". Without a
        // space indexOf returns -1 and the whole caption is compared.
        const QString rest = caption.mid(caption.indexOf(QLatin1Char(' ')) + 1).trimmed();
        setActionImage(action, rest == qtText(title) ? table_image::SearchedColumn : -1);
    }
}

void TF_Search::ClearSearch()
{
    searchPanel_->clearSearch();
    LastWordIndex = -1;
}

// ---- Closing -------------------------------------------------------------------

bool TF_Search::FormCloseQuery()
{
    // With a handler for picked records the window stays open after a pick. The pick is cleared,
    // so the next attempt to close succeeds.
    if (ResultChosen == PickResult::Picked && OnRecordEnter) {
        ResultChosen = PickResult::None;
        return false;
    }
    return true;
}

void TF_Search::closeWindow()
{
    // FormCloseQuery is asked last because it can clear ResultChosen, which must not happen while
    // the close is held back for other reasons.
    if (closing_ || !isVisible() || closeAfterWork_.holdBack() || !FormCloseQuery())
        return;
    // Set before FormClose so that a close request arriving during the saving is dropped.
    closing_ = true;
    FormClose();
    done(0);
}

void TF_Search::closeEvent(QCloseEvent* event)
{
    // The event is refused in every case; closeWindow decides and ends the modal loop through
    // done().
    event->ignore();
    closeWindow();
}

void TF_Search::reject()
{
    // Escape reaches a QDialog here, and the base version would close it without saving.
    closeWindow();
}

void TF_Search::FormClose()
{
    HelpTopic.clear();
    // The handlers serve one showing, so an owner sets them again before the next. FormCloseQuery
    // has already tested OnRecordEnter by now.
    OnRecordEnter = nullptr;
    OnRecordInsert = nullptr;
    OnRecordDelete = nullptr;
    fSearchParam_->save();
    ApplySearchOptions();
    takeColumnsFromGrid();
    SavePrmFile();
    SaveGridLayout();
    // Last, because SavePrmFile still reads the search line and the search column.
    ClearSearch();
}

void TF_Search::SavePrmFile()
{
    SearchParamsRecord r;
    if (grid_->widget()->hasFocus())
        r.focus = SearchParamsRecord::FocusGrid;
    else if (treeView1_->hasFocus())
        r.focus = SearchParamsRecord::FocusTree;
    r.panelHeight = panel1_->height();
    r.history = searchPanel_->search().history().entriesToWrite();
    if (r.history.size() > SearchParamsRecord::kHistorySlots)
        r.history.resize(SearchParamsRecord::kHistorySlots);
    // While maximized or minimized, the bounds saved are those the window would return to.
    const QRect normal = isMaximized() || isMinimized() ? normalGeometry() : geometry();
    // pos() counts the frame, as move() does, while the size leaves it out, as resize() does.
    // Mixing them up would shift the window by its title bar at each opening.
    r.left = pos().x();
    r.top = pos().y();
    if (isMaximized() || isMinimized()) {
        r.left = normal.x();
        r.top = normal.y();
    }
    r.height = normal.height();
    r.width = normal.width();
    r.windowState = isMinimized()   ? SearchParamsRecord::Minimized
                    : isMaximized() ? SearchParamsRecord::Maximized
                                    : SearchParamsRecord::Normal;
    r.searchColumnIndex = SearchColumnIndex;
    r.hierarchyMode = HierarchyMode ? 1 : 0;
    // Without a current row, or with STYLE null, the record names no row to return to.
    if (Tbl().active() && !Tbl().isEmpty() && !Tbl().fieldByName("STYLE").isNull()) {
        r.parentId = Tbl().fieldByName("PARENTID").asString();
        r.id = Tbl().fieldByName("ID").asString();
        r.style = Tbl().fieldByName("STYLE").asInteger();
    }
    r.shortTree = ShortTree ? 1 : 0;
    r.searchText = edit1_->text().toStdString();
    r.infoLine = infoLineOn() ? 1 : 0;
    if (const TableColumn* sorted = firstSortedColumn()) {
        r.sortMarker = static_cast<std::uint8_t>(sorted->sortMarker);
        r.sortField = platform::trim(sorted->fieldName);
    }
    // Tells the next showing whether the panel height above was saved with the tree on view.
    r.treeAvailable = TreeAvailable ? 1 : 0;
    platform::writeFileAtomically(prmFilePath().string(), encodeSearchParams(r));
}

} // namespace vendrok::app
