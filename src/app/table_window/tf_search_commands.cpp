/*
 * Turns keys, menu choices, title clicks and double clicks in the table window into work on its
 * table, grid, search line and status bar. windowKey serves Esc, Tab and the command keys for the
 * whole window, while eventFilter hands the grid's own keys to DBGridEx1KeyDown, which calls an
 * owner's hook, picks the row or moves. Column changes make a round trip: the columns are taken
 * from the grid, changed in columns() and given back, in that order. Long work runs inside
 * withBusyGrid. The status panel menus hold copies whose clicks trigger the source actions.
 */
#include "app/common/qt_text.h"
#include "app/group_tree/group_tree_view.h"
#include "app/group_tree/row_sync.h"
#include "app/main_window/help_pages.h"
#include "app/table_search/search_options.h"
#include "app/table_search/search_panel.h"
#include "app/table_window/table_grid_view.h"
#include "app/table_window/table_images.h"
#include "app/table_window/table_status_bar.h"
#include "app/table_window/tf_search.h"
#include "app/table_window/tf_search_param.h"

#include "platform/text_utils.h"
#include "platform/ui/image_list.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>

namespace vendrok::app {

namespace {

// An accelerator marks one character, so only one-digit numbers get it: 9 gives "&9. Name", 10
// gives "10. Name".
constexpr int kMenuAccelerators = 10;

// "&<n>. <caption>" with an accelerator for the numbers 0 to 9.
QString numberedCaption(int number, const std::string& caption)
{
    return (number < kMenuAccelerators ? QStringLiteral("&") : QString()) + QString::number(number) +
           QStringLiteral(". ") + qtText(caption);
}

} // namespace

// ---- Keys ------------------------------------------------------------------------

bool TF_Search::FormKeyPreview(QWidget& pressedIn, QKeyEvent& event)
{
    // Esc in the open history list closes the list alone (the list may have
    // closed itself already when the key arrives).
    if (event.key() == Qt::Key_Escape && pressedIn.window() == comboBox1_->view()->window())
        return false;
    if (windowKey(&event))
        return true;
    // The search line takes its own typing.
    return &pressedIn != edit1_ && searchPanel_->typedElsewhere(event);
}

bool TF_Search::eventFilter(QObject* watched, QEvent* event)
{
    // The contents of this panel are placed by hand, so they are placed anew on each resize; the
    // event itself still goes on.
    if (watched == panel1_) {
        if (event->type() == QEvent::Resize)
            placePanel1Contents();
        return QDialog::eventFilter(watched, event);
    }
    if (watched == label4_)
        return label4Event(event) || QDialog::eventFilter(watched, event);
    // Events can arrive while there is no grid yet, and all checks below read grid_.
    if (!grid_)
        return QDialog::eventFilter(watched, event);
    // This comes before the KeyPress test because the keyboard can also ask for the menu with a
    // ContextMenu event, which that test would turn away.
    if (watched == grid_->widget() && gridMenuEvent(event))
        return true;
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if ((watched == grid_->widget() || watched == edit1_ || watched == treeView1_) &&
        ScrollExSplitter(key->key(), key->modifiers()))
        return true;
    // False lets the key through to the grid widget, which then treats it in its own way.
    if (watched == grid_->widget())
        return DBGridEx1KeyDown(key->key(), key->modifiers());
    return QDialog::eventFilter(watched, event);
}

bool TF_Search::windowKey(QKeyEvent* event)
{
    // The mask drops the keypad flag, so a key that carries only that flag still counts as pressed
    // alone.
    const Qt::KeyboardModifiers held =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (event->key() == Qt::Key_Escape && held == Qt::NoModifier) {
        if (comboBox1_->view()->isVisible())
            return false; // the list closes first
        // The result is complete before closeWindow runs: first how the window was left, then the
        // current row, which is read while the table still stands on it.
        ResultChosen = PickResult::Escaped;
        SetResultFromCurrent();
        closeWindow();
        return true;
    }
    if (event->key() == Qt::Key_Tab && held == Qt::NoModifier)
        return tabKey(false);
    // Shift+Tab usually arrives as Key_Backtab, but may also come as Tab with Shift held; both
    // mean backwards.
    if (event->key() == Qt::Key_Backtab || (event->key() == Qt::Key_Tab && held == Qt::ShiftModifier))
        return tabKey(true);
    if (const auto command = commandForKey(event->key(), event->modifiers())) {
        runCommand(*command);
        return true;
    }
    return false;
}

// Walks the ring search line, tree, grid and back to the search line; backwards runs it the other
// way. With the focus elsewhere there is no target, and a hidden target leaves the focus where it
// is.
bool TF_Search::tabKey(bool backwards)
{
    QWidget* grid = grid_->widget();
    QWidget* target = nullptr;
    if (edit1_->hasFocus())
        target = backwards ? grid : treeView1_;
    else if (treeView1_->hasFocus())
        target = backwards ? static_cast<QWidget*>(edit1_) : grid;
    else if (grid->hasFocus())
        target = backwards ? static_cast<QWidget*>(treeView1_) : edit1_;
    if (target && target->isVisible())
        target->setFocus(backwards ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    return true; // consumed, moved or not
}

// gridKeyAction only decides what the key means, given this window and whether AllowPick is
// nonzero; the switch carries it out. True keeps the key from the grid widget, even when there was
// nothing to do, as with GoFirst on a closed table.
bool TF_Search::DBGridEx1KeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    switch (gridKeyAction(key, modifiers, *this, AllowPick != 0)) {
    case GridKeyAction::None:
        // Enter that neither a hook nor a pick took opens a group row.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !(modifiers & Qt::ControlModifier) &&
            currentRowIsGroup()) {
            openGroupRow();
            return true;
        }
        return false;
    case GridKeyAction::CallCtrlEnterHook:
        callHook(OnRecordCtrlEnter);
        return true;
    case GridKeyAction::CallEnterHook:
        callHook(OnRecordEnter);
        return true;
    case GridKeyAction::CallInsertHook:
        callHook(OnRecordInsert);
        return true;
    case GridKeyAction::CallDeleteHook:
        callHook(OnRecordDelete);
        return true;
    case GridKeyAction::Pick:
        pick(PickResult::Picked);
        return true;
    case GridKeyAction::PickWithCtrl:
        pick(PickResult::PickedWithCtrl);
        return true;
    case GridKeyAction::GoFirst:
        if (Tbl().active())
            Tbl().first();
        return true;
    case GridKeyAction::GoLast:
        if (Tbl().active())
            Tbl().last();
        return true;
    case GridKeyAction::GroupUp:
        groupUp();
        return true;
    case GridKeyAction::GroupDown:
        groupDown();
        return true;
    case GridKeyAction::CopyCell:
        copyCurrentCell();
        return true;
    }
    return false;
}

void TF_Search::callHook(const std::function<void()>& hook)
{
    // The owner's hook may run a command on the row (a deletion) and then
    // refresh it in this window.
    const CloseAfterWork::Work work(closeAfterWork_);
    // The current row goes into the result before the call, so that the owner's hook finds it
    // there.
    SetResultFromCurrent();
    // A copy: the hook may run a command that clears or replaces the hooks.
    const std::function<void()> call = hook;
    call();
}

// Ends the window with the current row as its result. Typed text may still be waiting for its
// search, and that search can change the current row, so it is run before the result is read.
// Closing comes last.
void TF_Search::pick(PickResult how)
{
    ResultChosen = how;
    searchPanel_->flushPendingSearch();
    SetResultFromCurrent();
    closeWindow();
}

// A group row opens and goes no further, so from here the hook and the pick see ordinary rows
// only. The hook, when the owner has set one, takes the place of the pick.
void TF_Search::DBGridEx1DblClick()
{
    if (!Tbl().active() || Tbl().isEmpty())
        return;
    if (currentRowIsGroup()) {
        openGroupRow();
        return;
    }
    if (OnRecordEnter) {
        callHook(OnRecordEnter);
        return;
    }
    pick(PickResult::Picked);
}

// Copies the text as the field displays it, without the blanks around it. With a closed or empty
// table, no valid column or no such field, the clipboard keeps what it had.
void TF_Search::copyCurrentCell()
{
    const int column = grid_->currentColumn();
    if (!Tbl().active() || Tbl().isEmpty() || column < 0 || column >= static_cast<int>(columns().size()))
        return;
    const platform::Field* field = Tbl().findField(columns()[static_cast<std::size_t>(column)].fieldName);
    if (field)
        QApplication::clipboard()->setText(qtText(platform::trim(field->displayText())));
}

// ---- Commands --------------------------------------------------------------------

void TF_Search::runCommand(TableCommand command)
{
    // No command reports back, so windowKey counts its key as used even when the command had
    // nothing to do, such as help without a topic.
    switch (command) {
    case TableCommand::Help:
        openHelp();
        break;
    case TableCommand::CountRecords:
        countRecords();
        break;
    case TableCommand::SumColumn:
        sumColumn();
        break;
    case TableCommand::FocusSearch:
        Action1Execute();
        break;
    case TableCommand::ToggleInfoLine:
        toggleInfoLine();
        break;
    case TableCommand::ToggleHierarchy:
        Action5Execute();
        break;
    case TableCommand::ToggleShortTree:
        N5Click();
        break;
    case TableCommand::ClearSearch:
        searchPanel_->showAll();
        break;
    case TableCommand::SearchOptions:
        openSearchOptions();
        break;
    case TableCommand::RestrictToFound:
        searchPanel_->restrictToFound();
        break;
    case TableCommand::SearchCurrentColumn:
        SetSearchColumn(grid_->currentColumn());
        break;
    }
}

// Runs the work with the wait cursor shown and the grid's updates held. The work is called
// directly, so it may capture locals by reference.
void TF_Search::withBusyGrid(const std::function<void()>& work)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    grid_->beginUpdate();
    // The destructor undoes both steps also when the work throws; otherwise the grid would stay
    // frozen under a wait cursor.
    struct Resume {
        TF_Search& window;
        ~Resume()
        {
            window.grid().endUpdate();
            QApplication::restoreOverrideCursor();
        }
    } resume{*this};
    work();
}

void TF_Search::countRecords()
{
    withBusyGrid([this] {
        QCheckBox* counting = fSearchParam_->CB_CountVariant();
        if (counting->isChecked() && !HiddenGridMode) {
            statusBar1_->setPanel(1, QStringLiteral(" подсчет... "));
            // Painted at once, because the count keeps the event loop waiting and an ordinary
            // update would show only after it.
            statusBar1_->repaint();
        }
        // Saved before the count and restored after it, so that the record number read for panel 0
        // is that of the operator's own row, for example " 5/120" on the fifth of 120 records.
        SavePosition();
        // Counting is on for F2 whatever the options say; the count shows
        // its timed hint first.
        struct CountingOn {
            bool& option;
            // Initialised from the reference declared above it, so it holds the setting from
            // before counting is switched on below. The order of these two members matters. The
            // destructor puts the setting back, also when the count throws.
            const bool was = option;
            ~CountingOn() { option = was; }
        } countingOn{searchPanel_->search().options().countVariant};
        countingOn.option = true;
        const std::string found = searchPanel_->search().countFoundText();
        RestorePosition();
        if (!HiddenGridMode) {
            statusBar1_->setPanel(1, qtText(found));
            CurrentRecNo = Tbl().active() ? Tbl().recNo() : 0;
            statusBar1_->setPanel(0, QStringLiteral(" %1/%2").arg(CurrentRecNo).arg(Tbl().recordCount()));
        }
    });
}

void TF_Search::sumColumn()
{
    withBusyGrid([this] {
        // SumColumnText gets an index into columns(), while currentColumn counts in the grid.
        // Taking the columns first makes the two agree after the operator has moved one.
        takeColumnsFromGrid();
        if (!HiddenGridMode) {
            statusBar1_->setPanel(1, QStringLiteral(" подсчет... "));
            statusBar1_->repaint();
        }
        ShowTimedHint("подсчет данных...");
        const std::string sum = SumColumnText(grid_->currentColumn());
        if (!sum.empty() && !HiddenGridMode)
            statusBar1_->setPanel(1, qtText(sum));
    });
}

void TF_Search::toggleInfoLine()
{
    // The check mark of n1_ is the switch itself, so it turns before the panels are refreshed and
    // the owner is told.
    n1_->setChecked(!n1_->isChecked());
    refreshStatusPanels();
    statusBar1_->repaint();
    // The owner's info line hears of the switch at once, on the present row.
    rowSync_->notifyInfoLine(true);
}

// The result of exec is not asked for: the cancel button reads the saved settings back into the
// dialog before closing it, so the controls are the source of the options after either button.
void TF_Search::openSearchOptions()
{
    fSearchParam_->exec();
    ApplySearchOptions();
    searchPanel_->search().options() = searchOptionsFrom(*fSearchParam_);
}

void TF_Search::openHelp()
{
    if (HelpTopic.empty())
        return;
    // With "Docs\Grid\Sort.htm" the slashes turn first, giving "Docs/Grid/Sort.htm"; then the five
    // characters of "Docs/" go, leaving "Grid/Sort.htm". The prefix test would miss a backslash,
    // hence the order.
    QString topic = qtText(HelpTopic).replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (topic.startsWith(QLatin1String("Docs/")))
        topic = topic.mid(5);
    OpenHelpPage(helpPagePath(BaseFolder, topic));
}

TableFocus TF_Search::focusedPart() const
{
    if (edit1_->hasFocus())
        return TableFocus::SearchBox;
    if (grid_->widget()->hasFocus())
        return TableFocus::Grid;
    if (treeView1_->hasFocus())
        return TableFocus::Tree;
    return TableFocus::Other;
}

// ---- Columns, sorting and the column menus ----------------------------------------

void TF_Search::takeColumnsFromGrid()
{
    // The list is replaced whole, so a change made in columns() and not yet given to the grid is
    // lost here.
    columns() = grid_->currentColumns();
}

void TF_Search::giveColumnsToGrid()
{
    grid_->applyColumns(columns());
}

void TF_Search::DBGridEx1TitleBtnClick(int column)
{
    // Taken first, as the clicked index counts in the grid's present order. An index out of range
    // or a column without a title button ends the click with nothing sorted.
    takeColumnsFromGrid();
    if (column < 0 || column >= static_cast<int>(columns().size()) ||
        !columns()[static_cast<std::size_t>(column)].titleButton)
        return;
    // The hierarchy is put aside before the records are ordered and comes back from this saved
    // state only once the grid has its columns again. SortMenuCommand keeps the same order.
    const HierarchyAroundSort before = hierarchyOffForSort();
    withBusyGrid([this, column] { TitleBtnClick(column); });
    giveColumnsToGrid();
    refreshStatusPanels();
    hierarchyBackAfterSort(before);
    shortTreeOnCurrentRow();
}

void TF_Search::sortStarting()
{
    // Qt keeps override cursors on a stack, so this one may lie on top of that of withBusyGrid.
    // Each start needs its sortEnded, or the wait cursor remains.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ShowTimedHint("сортировка данных...");
}

void TF_Search::sortEnded()
{
    QApplication::restoreOverrideCursor();
}

void TF_Search::RebuildSortMenu()
{
    // Item 0 takes the sorting off and the visible columns follow from 1. With columns A, B and C
    // and B hidden, the menu reads 0 for no sorting, 1 for A and 2 for C, so a number is not a
    // column index.
    sortMenu_->clear();
    int counter = 0;
    const auto add = [this, &counter](const std::string& caption) {
        QAction* item = sortMenu_->addAction(numberedCaption(counter++, caption));
        // The handler keeps the text and not an index, because columns may move after the menu is
        // built; SortMenuCommand finds the column by its title.
        const QString text = item->text();
        connect(item, &QAction::triggered, this, [this, text] { SortMenuCommand(text); });
    };
    add("без сортировки");
    sortMenu_->addSeparator();
    for (const TableColumn& column : columns())
        if (column.visible)
            add(column.title);
    MarkSortMenu();
}

void TF_Search::MarkSortMenu()
{
    for (QAction* item : sortMenu_->actions()) {
        for (const TableColumn& column : columns()) {
            // The text has its number in front, so the title is looked for inside it: "2. Name"
            // contains "Name". An item that matches no visible column keeps its picture.
            if (!column.visible || !item->text().contains(qtText(column.title)))
                continue;
            const int image = column.sortMarker == SortMarker::Up     ? table_image::SortUp
                              : column.sortMarker == SortMarker::Down ? table_image::SortDown
                                                                      : -1;
            setActionImage(item, image);
        }
    }
}

void TF_Search::SortMenuCommand(const QString& caption)
{
    takeColumnsFromGrid();
    if (caption.contains(QStringLiteral("без сортировки"))) {
        ShowTimedHint("снятие сортировки...");
        const HierarchyAroundSort before = hierarchyOffForSort();
        // An empty field list with no direction takes the order off. The position is kept around
        // it, so the operator stays on the same record, and the markers go from hidden columns
        // too.
        withBusyGrid([this] {
            SavePosition();
            orderRecords({}, SortMarker::None);
            for (TableColumn& column : columns())
                column.sortMarker = SortMarker::None;
            RestorePosition();
        });
        for (QAction* item : sortMenu_->actions())
            setActionImage(item, -1);
        giveColumnsToGrid();
        refreshStatusPanels();
        hierarchyBackAfterSort(before);
        shortTreeOnCurrentRow();
        return;
    }
    // A column item goes the way of a click on that column's title, which also looks after the
    // hierarchy, the grid and the status panels.
    for (std::size_t i = 0; i < columns().size(); ++i)
        if (columns()[i].visible && caption.contains(qtText(columns()[i].title)))
            DBGridEx1TitleBtnClick(static_cast<int>(i));
}

void TF_Search::RebuildSearchColumnMenu()
{
    // Numbers start at 1 here, since there is no item for "none". The click looks the column up by
    // title, so it also holds after columns have moved.
    searchColumnMenu_->clear();
    int counter = 1;
    const auto& cols = columns();
    for (std::size_t i = 0; i < cols.size(); ++i) {
        if (!cols[i].visible)
            continue;
        QAction* item = searchColumnMenu_->addAction(numberedCaption(counter++, cols[i].title));
        const QString text = item->text();
        connect(item, &QAction::triggered, this, [this, text] {
            for (std::size_t c = 0; c < columns().size(); ++c)
                if (columns()[c].visible && text.contains(qtText(columns()[c].title)))
                    SetSearchColumn(static_cast<int>(c));
        });
    }
}

// ---- Status panel menus ------------------------------------------------------------

void TF_Search::popupForPanel(int panel, const QPoint& globalPos)
{
    exPopupMenu2_->clear();
    const auto copyOf = [this](QAction* source) {
        QAction* copy = exPopupMenu2_->addAction(source->text());
        // setActionImage leaves the image number in the action's data, which lets a copy get the
        // same picture; an action without data gets none.
        setActionImage(copy, source->data().isValid() ? source->data().toInt() : -1);
        copy->setCheckable(source->isCheckable());
        copy->setChecked(source->isChecked());
        copy->setObjectName(source->objectName());
        // The copy has no handler of its own. Its check mark is as of this popup, and the next
        // popup builds it again.
        connect(copy, &QAction::triggered, source, &QAction::trigger);
    };
    // copyOf reads the action it is given without a test, so the object names asked for below have
    // to stay in step with those in exPopupMenu1_.
    const auto named = [this](const char* name) -> QAction* {
        for (QAction* action : exPopupMenu1_->actions())
            if (action->objectName() == QLatin1String(name))
                return action;
        return nullptr;
    };
    // A panel with no menu of its own gets the whole context menu, and so do panels 2 and 3 when
    // there is no tree.
    if (panel == 5) {
        for (QAction* item : sortMenu_->actions())
            if (item->isSeparator())
                exPopupMenu2_->addSeparator();
            else
                copyOf(item);
    } else if (panel == 3 && TreeAvailable) {
        copyOf(named("GroupedMenu"));
    } else if (panel == 4) {
        copyOf(n1_);
    } else if (panel == 1) {
        copyOf(named("Action61"));
    } else if (panel == 2 && TreeAvailable) {
        copyOf(named("N5"));
    } else {
        exPopupMenu1_->popup(globalPos);
        return;
    }
    exPopupMenu2_->popup(globalPos);
}

} // namespace vendrok::app

namespace vendrok::app {

// ---- The title row: hiding, showing and fitting columns ---------------------------

void TF_Search::popupTitleMenu(int column, const QPoint& globalPos)
{
    if (ColumnMenuOff)
        return;
    takeColumnsFromGrid();
    exPopupMenu3_->clear();
    for (const TitleMenuItem& item : TitleMenuItems(column)) {
        if (item.caption == "-") {
            exPopupMenu3_->addSeparator();
            continue;
        }
        QAction* action = exPopupMenu3_->addAction(qtText(item.caption));
        setActionImage(action, item.image);
        // Copied for the handlers, because the item belongs to a list that is gone by the time of
        // the click.
        const int tag = item.tag;
        // The first entry of the menu hides a column and every later one shows a column. The size
        // is 1 only right after the first addition, and separators count too: for an entry, a
        // separator and an entry the sizes are 1, 2 and 3.
        if (exPopupMenu3_->actions().size() == 1) {
            action->setObjectName(QStringLiteral("N19"));
            connect(action, &QAction::triggered, this, [this, tag] {
                // popup returns at once and the click comes later, so the columns are taken again
                // before the change.
                takeColumnsFromGrid();
                const std::optional<int> searched = HideColumn(tag);
                giveColumnsToGrid();
                // Hiding may name another column to search. It is set only after the grid has the
                // new columns, because it is given as an index.
                if (searched)
                    SetSearchColumn(*searched);
                // Both menus list visible columns only, so they are rebuilt whenever one is hidden
                // or shown.
                RebuildSortMenu();
                RebuildSearchColumnMenu();
            });
        } else {
            connect(action, &QAction::triggered, this, [this, tag] {
                takeColumnsFromGrid();
                ShowColumn(tag);
                giveColumnsToGrid();
                RebuildSortMenu();
                RebuildSearchColumnMenu();
            });
        }
    }
    exPopupMenu3_->popup(globalPos + QPoint(10, -10));
}

void TF_Search::fitColumn(int column)
{
    takeColumnsFromGrid();
    withBusyGrid([this, column] {
        const QFontMetrics cells(grid_->widget()->font());
        // Titles are measured in bold, which usually runs wider than the plain font of the cells;
        // with one font for both, a title could be cut off.
        QFont titleFont = grid_->widget()->font();
        titleFont.setBold(true);
        const QFontMetrics titles(titleFont);
        FitColumnWidth(
            column, [&cells](const std::string& text) { return cells.horizontalAdvance(qtText(text)); },
            [&titles](const std::string& text) { return titles.horizontalAdvance(qtText(text)); });
    });
    giveColumnsToGrid();
}

CellLook TF_Search::DBGridEx1GetCellParams(int column, bool focusedCell)
{
    if (!Tbl().active())
        return {};
    // A table without a STYLE field, or a row where it is null, counts as style 0. The searched
    // column is known by its field name, so the mark follows it when columns move.
    const platform::Field* style = Tbl().findField("STYLE");
    const std::string& searchedField = searchPanel_->search().searchFieldName();
    const bool searched = !searchedField.empty() && column >= 0 &&
                          column < static_cast<int>(columns().size()) &&
                          columns()[static_cast<std::size_t>(column)].fieldName == searchedField;
    const CellLook look = cellLook(style && !style->isNull() ? style->asInteger() : 0,
                                   Tbl().recNo() == CurrentRecNo, focusedCell, searched);
    return look;
}

std::vector<int> TF_Search::DBGridEx1StyleImages()
{
    if (!Tbl().active())
        return {};
    const platform::Field* style = Tbl().findField("STYLE");
    const int bits = style && !style->isNull() ? style->asInteger() : 0;
    // ID is read for group rows only, as the test stops when the Group bit is not set.
    const bool hasSubgroups =
        (bits & style_bits::Group) && groupNodes_.hasSubgroups(Tbl().fieldByName("ID").asString());
    return styleImages(bits, hasSubgroups);
}

void TF_Search::setActionImage(QAction* action, int image) const
{
    // The number is kept beside the icon for the menus that copy this action. A number outside the
    // image list, such as -1, clears the icon.
    action->setData(image);
    action->setIcon(imageList1_->validIndex(image) ? QIcon(QPixmap::fromImage(imageList1_->image(image)))
                                                   : QIcon());
}

} // namespace vendrok::app
