// The grid's clipboard actions and the keys that run them.
#include "grid/clipboard/clipboard_port.h"
#include "grid/clipboard/grid_clipboard_actions.h"
#include "grid/core/db_grid_ex.h"
#include "grid/selection/grid_selection.h"
#include "platform/dataset/data_set.h"

namespace vendrok::grid {

namespace {

// Turns keystrokes and the application's standard edit commands into copy, cut, paste, delete and
// select-all on the grid. Both routes, clipboardKey and RunEditAction, pass through
// editActionAllowed, which joins the EditActions mask with a test of the data link, data set and
// selection, before runEditAction does the work. The clipboard operations build a short-lived
// adapter on the grid, whose selection comes from currentClipboardSelection, the same source the
// tests use, so what is offered and what is acted on agree.
bool selectionEmpty(const GridClipboardSelection& s)
{
    switch (s.type) {
    case gstRecordBookmarks:
        return s.rows.empty();
    case gstColumns:
        return s.columns.empty();
    case gstRectangle:
        // Both column bounds are inclusive: leftCol 2 with rightCol 2 is one column, while
        // rightCol 1 would be none.
        return s.rightCol < s.leftCol;
    case gstAll:
        return false;
    case gstNon:
        break;
    }
    return true;
}

} // namespace

// What the clipboard actions take: the window's own selection when it gives
// one, else the grid's. With nothing selected a copy, a cut and a delete
// are not offered, and a paste starts at the current cell.
GridClipboardSelection TCustomDBGridEx::currentClipboardSelection()
{
    if (ClipboardSelection)
        return ClipboardSelection();
    if (selection_)
        return selection_->ClipboardState();
    return {};
}

void TCustomDBGridEx::prepareClipboard(DBGridExClipboard& adapter)
{
    // The default source is set before OnPrepareClipboard runs, so a handler finds it in place and
    // may replace it. The lambda holds the grid's pointer, so the adapter must not outlive the
    // grid.
    adapter.SelectionState = [this] { return currentClipboardSelection(); };
    if (OnPrepareClipboard)
        OnPrepareClipboard(adapter);
}

bool TCustomDBGridEx::CanCopySelection()
{
    // The link is tested first, so the window's ClipboardSelection callback is not run while the
    // link is inactive.
    return dataLink_->active() && !selectionEmpty(currentClipboardSelection());
}

bool TCustomDBGridEx::CanPasteHere()
{
    platform::DataSet* ds = DataSet();
    if (!dataLink_->active() || !ds || readOnly_ || !ds->canModify())
        return false;
    // A data set already in an inserting or later state takes a paste without alopUpdateEx; in
    // other states that flag is required.
    if (!platform::insertingOrLater(ds->state()) && !(AllowedOperations & alopUpdateEx))
        return false;
    const QtClipboardPort clipboard;
    // Either format is enough for a paste to be offered.
    return clipboard.get(clipboard_format::kGridbif) || clipboard.get(clipboard_format::kText);
}

bool TCustomDBGridEx::CanDeleteSelection()
{
    platform::DataSet* ds = DataSet();
    if (!dataLink_->active() || !ds || readOnly_ || ds->isEmpty() || !ds->canModify())
        return false;
    const GridClipboardSelection selection = currentClipboardSelection();
    if (selectionEmpty(selection))
        return false;
    // Whole rows need the right to delete records, but a rectangle or columns need only the right
    // to update them.
    switch (selection.type) {
    case gstRecordBookmarks:
    case gstAll:
        return bool(AllowedOperations & alopDeleteEx);
    case gstRectangle:
    case gstColumns:
        return bool(AllowedOperations & alopUpdateEx);
    case gstNon:
        break;
    }
    return false;
}

bool TCustomDBGridEx::CanSelectAllRows()
{
    platform::DataSet* ds = DataSet();
    return dataLink_->active() && ds && !ds->isEmpty() && allowedSelections_.contains(gstAll);
}

void TCustomDBGridEx::SetAllowedSelections(const TDBGridExAllowedSelections& kinds)
{
    // The new set is stored first, then a selection of a kind it lacks is dropped: with a
    // rectangle selected and only gstColumns allowed, the rectangle is cleared.
    allowedSelections_ = kinds;
    if (!kinds.contains(Selection().SelectionType()))
        Selection().Clear();
}

// Does not consult EditActions itself; the key and command routes do that before they get here.
void TCustomDBGridEx::CopySelectionToClipboard()
{
    DBGridExClipboard adapter(*this);
    prepareClipboard(adapter);
    QtClipboardPort clipboard;
    CopyGridSelection(adapter, clipboard, false);
}

void TCustomDBGridEx::CutSelectionToClipboard()
{
    DBGridExClipboard adapter(*this);
    prepareClipboard(adapter);
    QtClipboardPort clipboard;
    CutGridSelection(adapter, clipboard, false);
}

void TCustomDBGridEx::PasteFromClipboard()
{
    DBGridExClipboard adapter(*this);
    prepareClipboard(adapter);
    QtClipboardPort clipboard;
    PasteIntoGrid(adapter, clipboard, false);
}

void TCustomDBGridEx::DeleteSelection()
{
    DBGridExClipboard adapter(*this);
    prepareClipboard(adapter);
    DeleteGridSelection(adapter, false);
}

bool TCustomDBGridEx::editActionAllowed(TDBGridExEditAction action)
{
    // The mask decides before any state is read: with copy and paste enabled it is 0x2 | 0x4 =
    // 0x6, and 0x6 & 0x1 is 0, so a cut is refused whatever is selected.
    if (!(EditActions & action))
        return false;
    switch (action) {
    case geaCopyEx:
        return CanCopySelection();
    case geaCutEx:
        return CanCutSelection();
    case geaPasteEx:
        return CanPasteHere();
    case geaDeleteEx:
        return CanDeleteSelection();
    case geaSelectAllEx:
        return CanSelectAllRows();
    }
    return false;
}

void TCustomDBGridEx::runEditAction(TDBGridExEditAction action)
{
    switch (action) {
    case geaCopyEx:
        CopySelectionToClipboard();
        break;
    case geaCutEx:
        CutSelectionToClipboard();
        break;
    case geaPasteEx:
        PasteFromClipboard();
        break;
    case geaDeleteEx:
        DeleteSelection();
        break;
    case geaSelectAllEx:
        Selection().SelectAll();
        break;
    }
}

// Ctrl+C or Ctrl+Insert copies, Ctrl+X or Shift+Delete cuts, Ctrl+V or
// Shift+Insert pastes, Ctrl+Delete deletes a selection, Ctrl+A selects all;
// each only when EditActions hold it. A key whose action may not run goes on as usual.
bool TCustomDBGridEx::clipboardKey(int key, Qt::KeyboardModifiers modifiers)
{
    if (!EditActions)
        return false;
    const bool ctrl = modifiers & Qt::ControlModifier;
    const bool shift = modifiers & Qt::ShiftModifier;
    std::optional<TDBGridExEditAction> action;
    // The order and the !ctrl tests settle overlapping keys: Ctrl+Shift+Insert copies and
    // Ctrl+Shift+Delete deletes, since cut and paste by Shift need Ctrl up.
    if (ctrl && (key == Qt::Key_C || key == Qt::Key_Insert))
        action = geaCopyEx;
    else if ((ctrl && key == Qt::Key_X) || (!ctrl && shift && key == Qt::Key_Delete))
        action = geaCutEx;
    else if ((ctrl && key == Qt::Key_V) || (!ctrl && shift && key == Qt::Key_Insert))
        action = geaPasteEx;
    else if (ctrl && key == Qt::Key_Delete)
        action = geaDeleteEx;
    else if (ctrl && !shift && key == Qt::Key_A)
        action = geaSelectAllEx;
    // Returning false leaves the key unconsumed for the caller's usual handling.
    if (!action || !editActionAllowed(*action))
        return false;
    runEditAction(*action);
    return true;
}

namespace {

TDBGridExEditAction gridEditAction(ui::StandardEditAction action)
{
    switch (action) {
    case ui::StandardEditAction::Copy:
        return geaCopyEx;
    case ui::StandardEditAction::Cut:
        return geaCutEx;
    case ui::StandardEditAction::Paste:
        return geaPasteEx;
    case ui::StandardEditAction::SelectAll:
        return geaSelectAllEx;
    // Delete leaves the switch and takes the final return.
    case ui::StandardEditAction::Delete:
        break;
    }
    return geaDeleteEx;
}

} // namespace

// The result tells whether the grid claimed the command, not whether it ran: a focused grid
// returns true even for a refused action.
bool TCustomDBGridEx::RunEditAction(ui::StandardEditAction action)
{
    if (!hasFocus())
        return false;
    const auto gridAction = gridEditAction(action);
    if (editActionAllowed(gridAction))
        runEditAction(gridAction);
    return true;
}

// Without focus, enabled is left as the caller set it.
bool TCustomDBGridEx::UpdateEditAction(ui::StandardEditAction action, bool& enabled)
{
    if (!hasFocus())
        return false;
    enabled = editActionAllowed(gridEditAction(action));
    return true;
}

} // namespace vendrok::grid
