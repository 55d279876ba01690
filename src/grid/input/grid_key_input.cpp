/*
 * Handles the grid's keyboard input: moving between cells and records, extending selections,
 * inserting and deleting records, and searching incrementally in the current column. KeyDown lets
 * a running search take its keys first, then passes the rest to ctrlKey or plainKey, and returns
 * whether the key was used up. Row moves meet in MoveRows, which also marks the rows passed. Typed
 * characters enter through CharTyped and pasted text through PasteIntoSearch; both extend the
 * search in IncSearchFind, which lasts until a key or the timer calls IncSearchStop.
 */
#include "grid/input/grid_key_input.h"

#include "grid/core/db_grid_ex.h"
#include "grid/core/delete_confirmation.h"
#include "grid/input/grid_mouse_input.h"
#include "grid/selection/grid_selection.h"
#include "platform/dataset/data_set.h"
#include "platform/dataset/field.h"
#include "platform/ui/timer.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>

#include <utility>

namespace vendrok::grid {

TGridKeyInput::TGridKeyInput(TCustomDBGridEx& grid) : grid_(grid), timer_(ui::createTimer())
{
    // A search left alone for its timeout ends in the same way as one ended by a key.
    timer_->setCallback([this] { IncSearchStop(); });
}

TGridKeyInput::~TGridKeyInput() = default;

bool TGridKeyInput::IncSearchTimerOn() const
{
    return timer_->isActive();
}

bool TGridKeyInput::KeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    platform::DataSet* ds = grid_.DataSet();
    if (!grid_.DataLink().active() || !ds)
        return false;
    // Right-to-left reading: the arrows point the way the columns run.
    if (grid_.mirrored() && (key == Qt::Key_Left || key == Qt::Key_Right))
        key = key == Qt::Key_Left ? Qt::Key_Right : Qt::Key_Left;
    const bool ctrl = modifiers & Qt::ControlModifier;
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool plain = !(modifiers & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier));
    // With Ctrl, or when moving does not clear the selection, rows passed with Shift take the
    // opposite of the anchor row's former state instead of simply being selected.
    selectToggle_ = ctrl || !(grid_.OptionsEx() & dghClearSelection);
    bool handled = false;
    if (ctrl && key == Qt::Key_F && (grid_.OptionsEx() & dghIncSearch)) {
        // Empty text finds nothing to move to and only opens the search; the timeout of -1 means
        // that no timer will end it.
        IncSearchFind({}, -1, 0);
        return true;
    }
    if (incSearchActive_) {
        // There is no return here: the key ends the search and then still does its normal work
        // below, so Enter can also move on as Tab does.
        if (plain &&
            (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape || key == Qt::Key_F2))
            IncSearchStop();
        else if (plain && key == Qt::Key_Backspace) {
            // The whole last character goes, also one of two UTF-16 units.
            QString t = QString::fromStdString(incSearchText_);
            const qsizetype n = t.size();
            t.chop(n >= 2 && t.at(n - 1).isLowSurrogate() && t.at(n - 2).isHighSurrogate() ? 2 : 1);
            // Only the text gets shorter. The current record stays, as it still begins with what
            // is left.
            incSearchText_ = t.toStdString();
            grid_.InvalidateRowCells(grid_.row());
            restartTimer();
            return true;
        } else if (ctrl && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            // Looks for the next match, or with Shift the previous one, with the text and timeout
            // unchanged.
            IncSearchFind({}, incSearchTimeout_, shift ? 2 : 1);
            return true;
        }
    }
    handled = ctrl ? ctrlKey(key, modifiers) : plainKey(key, modifiers);
    // Clearing an image or check-box cell belongs to a plain Delete only: after
    // Ctrl+Delete removed a record the current cell is another record's, and
    // the user never pointed at it.
    if (key == Qt::Key_Delete && plain && !handled) {
        nullCheckCell();
        return true;
    }
    return handled;
}

bool TGridKeyInput::multiSelectShift(Qt::KeyboardModifiers modifiers) const
{
    return (modifiers & Qt::ShiftModifier) && (grid_.Options() & dgMultiSelect);
}

bool TGridKeyInput::ctrlKey(int key, Qt::KeyboardModifiers modifiers)
{
    platform::DataSet& ds = *grid_.DataSet();
    TGridDataLinkEx& link = grid_.DataLink();
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool select = multiSelectShift(modifiers);
    switch (key) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
        // With Shift held the selection is left alone, because the move may be about to extend it.
        if (!shift)
            ClearSelection();
        break;
    default:
        break;
    }
    switch (key) {
    case Qt::Key_PageUp:
    case Qt::Key_Up:
        // Goes to the first record in the link's buffer, activeRecord being the current one's
        // index there. With 10 records and index 3 this moves by -3, and the page-down case by 10
        // - 3 - 1 = 6, to the last one.
        if (select)
            MoveRows(true, -link.activeRecord(), false, false);
        else
            ds.moveBy(-link.activeRecord());
        return true;
    case Qt::Key_PageDown:
    case Qt::Key_Down:
        if (select)
            MoveRows(true, link.recordCount() - link.activeRecord() - 1, false, false);
        else
            ds.moveBy(link.recordCount() - link.activeRecord() - 1);
        return true;
    case Qt::Key_Home:
        // With the last argument true only the sign of the distance matters: -1 means the first
        // record and 1 the last.
        if (select)
            MoveRows(true, -1, false, true);
        else
            ds.first();
        return true;
    case Qt::Key_End:
        if (select)
            MoveRows(true, 1, false, true);
        else
            ds.last();
        return true;
    case Qt::Key_Left:
        grid_.MoveToColumn(grid_.IndicatorOffset(), 1, false);
        return true;
    case Qt::Key_Right:
        grid_.MoveToColumn(grid_.colCount() - 1, -1, false);
        return true;
    case Qt::Key_Delete:
        deleteRecords();
        return true;
    default:
        return false;
    }
}

// Ctrl+Delete. A selection the clipboard actions may delete is gone before
// this (the clipboard keys run first); one they may not delete stays. Else
// the selected rows go, or the current record.
void TGridKeyInput::deleteRecords()
{
    platform::DataSet& ds = *grid_.DataSet();
    TDBGridExSelection& selection = grid_.Selection();
    if ((grid_.EditActions & geaDeleteEx) && selection.SelectionType() != gstNon)
        return;
    if (grid_.ReadOnly() || ds.isEmpty() || !ds.canModify() || !(grid_.AllowedOperations & alopDeleteEx))
        return;
    TBookmarkListEx& rows = selection.Rows();
    // Asked after the permission checks, so that no question appears for a deletion that would not
    // be carried out. A count of 0 stands for the current record.
    if (!DeleteConfirmed(static_cast<std::size_t>(rows.Count())))
        return;
    if (rows.Count() > 0)
        rows.Delete();
    else
        ds.deleteRecord();
}

bool TGridKeyInput::DeleteConfirmed(std::size_t selectedRows)
{
    if (!(grid_.Options() & dgConfirmDelete))
        return true;
    const std::string question = deleteRowsQuestion(selectedRows);
    // A ConfirmDelete callback, if set, takes the place of the confirmation box.
    return ConfirmDelete ? ConfirmDelete(question) : askInConfirmationBox(grid_, question);
}

void TGridKeyInput::moveColumn(int step, Qt::KeyboardModifiers modifiers)
{
    // Scrolling stops to the left when the first column that is not fixed is leading, and to the
    // right when the last column is fully visible.
    if (grid_.Options() & dgRowSelect) {
        // The whole row is current: the keys scroll the columns instead.
        if (step < 0 && grid_.leftCol() > grid_.fixedCols())
            grid_.setLeftCol(grid_.leftCol() - 1);
        else if (step > 0 && grid_.colAxis().lastFullyVisible() < grid_.colCount() - 1)
            grid_.setLeftCol(grid_.leftCol() + 1);
        return;
    }
    const bool select = multiSelectShift(modifiers);
    if (!select)
        ClearSelection();
    grid_.MoveToColumn(grid_.col() + step, step, select);
}

bool TGridKeyInput::plainKey(int key, Qt::KeyboardModifiers modifiers)
{
    platform::DataSet& ds = *grid_.DataSet();
    // Decides what Home and End mean: with several columns to move through they go to the first or
    // last column, otherwise to the first or last record.
    const bool manyColumns = grid_.VisibleColumns().size() > 1 && !(grid_.Options() & dgRowSelect);
    const bool select = multiSelectShift(modifiers);
    switch (key) {
    case Qt::Key_Left:
        moveColumn(-1, modifiers);
        return true;
    case Qt::Key_Right:
        moveColumn(1, modifiers);
        return true;
    case Qt::Key_Up:
        PriorRow(modifiers & Qt::ShiftModifier);
        return true;
    case Qt::Key_Down:
        NextRow(modifiers & Qt::ShiftModifier);
        return true;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        // A page is the number of data rows visible, not the size of the link's buffer.
        const int distance =
            key == Qt::Key_PageUp ? -grid_.VisibleDataRowCount() : grid_.VisibleDataRowCount();
        if (select) {
            MoveRows(true, distance, false, false);
        } else {
            ClearSelection();
            ds.moveBy(distance);
        }
        return true;
    }
    case Qt::Key_Home:
    case Qt::Key_End: {
        const bool home = key == Qt::Key_Home;
        if (manyColumns) {
            if (!select)
                ClearSelection();
            grid_.MoveToColumn(home ? grid_.IndicatorOffset() : grid_.colCount() - 1, home ? 1 : -1, select);
        } else if (select) {
            MoveRows(true, home ? -1 : 1, false, true);
        } else {
            ClearSelection();
            if (home)
                ds.first();
            else
                ds.last();
        }
        return true;
    }
    case Qt::Key_Escape:
        grid_.DataLink().Reset();
        ClearSelection();
        if (!(grid_.Options() & dgAlwaysShowEditor))
            grid_.hideEditor();
        // A column being sized or moved by the mouse stays as it was.
        grid_.cancelMouseMode();
        grid_.MouseInput().Cancel();
        return false; // the base grid also ends a sizing or move
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Tab is left to others when the grid does not use it or Alt is held.
        if ((modifiers & Qt::AltModifier) || !(grid_.Options() & dgTabs))
            return false;
        // Qt reports Shift+Tab as Key_Backtab, so both that key and a Tab with Shift go backwards.
        TabTo(key == Qt::Key_Tab && !(modifiers & Qt::ShiftModifier));
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!(grid_.OptionsEx() & dghEnterAsTab))
            return false;
        TabTo(!(modifiers & Qt::ShiftModifier));
        return true;
    case Qt::Key_Insert:
        if (!(modifiers & Qt::ShiftModifier) && ds.canModify() && !grid_.ReadOnly() &&
            (grid_.Options() & dgEditing)) {
            ClearSelection();
            // Inserting at the current place is preferred; appending is used only where inserting
            // is not allowed. The key counts as handled even when neither is.
            if (grid_.AllowedOperations & alopInsertEx)
                ds.insert();
            else if (grid_.AllowedOperations & alopAppendEx)
                ds.append();
        }
        return true;
    default:
        return false;
    }
}

void TGridKeyInput::NextRow(bool select)
{
    platform::DataSet& ds = *grid_.DataSet();
    // A new record in which nothing was entered is not left behind by moving down: it is
    // cancelled, unless it is at the end, where the key does nothing.
    if (ds.state() == platform::DataSetState::Insert && !ds.modified() && !grid_.DataLink().Modified) {
        if (!ds.eof())
            ds.cancel();
        return;
    }
    if (select)
        MoveRows(true, 1, false, false);
    else
        MoveRows(false, 1, true, false);
    // Being at the end after the move means that there was no further record, so moving down past
    // the last one opens a new one if the grid may append.
    if (ds.eof() && ds.canModify() && !grid_.ReadOnly() && (grid_.Options() & dgEditing) &&
        (grid_.AllowedOperations & alopAppendEx))
        ds.append();
}

void TGridKeyInput::TabTo(bool forward)
{
    const int first = grid_.IndicatorOffset();
    const int last = grid_.colCount() - 1;
    if (last < first)
        return;
    const int start = grid_.col();
    int c = start;
    // Walks the columns in a circle and changes the row at each wrap: with columns 1 to 4, going
    // forward from 4 moves to the next row and continues at 1.
    for (;;) {
        c += forward ? 1 : -1;
        if (c > last) {
            NextRow(false);
            c = first;
        } else if (c < first) {
            PriorRow(false);
            c = last;
        }
        // Back at the start, no other column can take the focus. In a grid with one column this is
        // the usual end, and Tab then only changes the row.
        if (c == start)
            return;
        // Columns of no width are hidden and are passed over like those without a tab stop.
        if (grid_.tabStop(c) && grid_.colWidth(c) > 0)
            break;
    }
    grid_.MoveToColumn(c, 0, false);
}

void TGridKeyInput::PriorRow(bool select)
{
    platform::DataSet& ds = *grid_.DataSet();
    if (ds.state() == platform::DataSetState::Insert && !ds.modified() && !grid_.DataLink().Modified &&
        ds.eof()) {
        // For an untouched new record at the end, cancelling takes the place of the move up.
        ds.cancel();
        return;
    }
    if (select)
        MoveRows(true, -1, false, false);
    else
        MoveRows(false, -1, true, false);
}

void TGridKeyInput::ClearSelection()
{
    // Reset even when the selection itself is kept, so that the next Shift move takes a new
    // anchor.
    rowSelecting_ = false;
    if (!(grid_.OptionsEx() & dghClearSelection))
        return;
    TDBGridExSelection& selection = grid_.Selection();
    if (selection.SelectionType() != gstNon)
        selection.Clear();
}

void TGridKeyInput::StartRowSelection(bool anchorWasSelected, bool toggle)
{
    // Lets a selection begun elsewhere be continued by keys: with rowSelecting_ set, MoveRows uses
    // this anchor instead of taking the current record.
    selectionAnchor_ = grid_.DataSet()->bookmark();
    anchorWasSelected_ = anchorWasSelected;
    selectToggle_ = toggle;
    rowSelecting_ = true;
}

void TGridKeyInput::MoveRows(bool select, int distance, bool rowWise, bool toEnd)
{
    platform::DataSet& ds = *grid_.DataSet();
    const bool multi = grid_.Options() & dgMultiSelect;
    const auto move = [&](int by) {
        if (!toEnd)
            return ds.moveBy(by);
        if (by > 0)
            ds.last();
        else
            ds.first();
        return 1;
    };
    grid_.BeginUpdate();
    // Ends the update on each of the returns below and also when a move throws.
    struct End {
        TCustomDBGridEx& g;
        ~End() { g.EndUpdate(); }
    } end{grid_};
    // Without row selection, a move that is not row-wise extends a rectangle of cells instead of
    // marking rows.
    if (!rowWise && !(grid_.Options() & dgRowSelect)) {
        if (select && multi) {
            TDBGridExSelection& selection = grid_.Selection();
            TDBGridExSelectionRect& rect = selection.Rect();
            // Any other kind of selection is replaced by a rectangle that starts at the cell being
            // left, hence before the move; the second Select then stretches it to the record
            // reached.
            if (selection.SelectionType() != gstRectangle) {
                rect.Clear();
                rect.Select(grid_.SelectedIndex(), ds.bookmark(), false);
            }
            move(distance);
            rect.Select(grid_.SelectedIndex(), ds.bookmark(), true);
        } else {
            move(distance);
        }
        return;
    }
    select = select && multi && grid_.DataLink().active();
    if (!multi) {
        move(distance);
        return;
    }
    // Rows are passed one at a time so that each can be marked on the way.
    const int step = distance < 0 ? -1 : 1;
    // For a move to the end the record count is only an upper bound; the loop stops when moveBy
    // can go no further.
    const int times = toEnd ? ds.recordCount() : std::abs(distance);
    for (int i = 0; i < times; ++i) {
        if (multi && !select)
            ClearSelection();
        TBookmarkListEx* rows = select ? &grid_.Selection().Rows() : nullptr;
        // The first step fixes the anchor and marks its row; later steps compare with it. With the
        // anchor at row 5 and rows 5 to 7 selected, moving up from 7 is a step towards the anchor,
        // so 7 is restored before 6 is entered. From row 5 on, going up selects again.
        if (rows && !rowSelecting_) {
            selectionAnchor_ = ds.bookmark();
            anchorWasSelected_ = rows->CurrentRowSelected();
            // When toggling, the rows follow the anchor: if it was selected before, the move
            // deselects them.
            rows->SetCurrentRowSelected(selectToggle_ ? !anchorWasSelected_ : true);
            rowSelecting_ = true;
        } else if (rows && ds.compareBookmarks(ds.bookmark(), selectionAnchor_) * step < 0) {
            // Going back towards the anchor: the row left behind is restored.
            rows->SetCurrentRowSelected(selectToggle_ ? anchorWasSelected_ : false);
        }
        if (ds.moveBy(step) == 0)
            break;
        if (rows)
            rows->SetCurrentRowSelected(selectToggle_ ? !anchorWasSelected_ : true);
    }
}

void TGridKeyInput::nullCheckCell()
{
    TColumnEx* column = grid_.SelectedIndex() >= 0 && grid_.SelectedIndex() < grid_.Columns().Count()
                            ? &grid_.Columns()[grid_.SelectedIndex()]
                            : nullptr;
    // A required field cannot be left null, so its cell is not cleared.
    if (!column || (grid_.Options() & dgRowSelect) || !column->Field() || column->Field()->required())
        return;
    const TColumnKind kind = column->ColumnKind();
    if ((kind == ckKeyImageList || kind == ckCheckboxes) && column->CanModifyCell(true))
        column->UpdateDataValues({}, platform::FieldValue{}, false);
}

// ---------------------------------------------------------------- characters

bool TGridKeyInput::incSearchApplies() const
{
    if (incSearchActive_)
        return true;
    const TDBGridExOptions ex = grid_.OptionsEx();
    // The cast is needed only because the columns are reached through a method that is not const;
    // nothing is changed here.
    auto* self = const_cast<TCustomDBGridEx*>(&grid_);
    const int index = grid_.SelectedIndex();
    TColumnEx* column = index >= 0 && index < self->Columns().Count() ? &self->Columns()[index] : nullptr;
    // With this option alone, typing searches only where it could not edit: in a grid that is
    // read-only or has editing off, or in a column that cannot be modified.
    if ((ex & dghIncSearch) &&
        (!(grid_.Options() & dgEditing) || grid_.ReadOnly() || !column || !column->CanModifyCell(false)))
        return true;
    // With this option typing searches even in an editable cell, as long as no editor is open or
    // permanently shown.
    return (ex & dghPreferIncSearch) && !(grid_.Options() & dgAlwaysShowEditor) && !grid_.editorVisible();
}

bool TGridKeyInput::CharTyped(const QString& text, Qt::KeyboardModifiers modifiers)
{
    if (!grid_.DataLink().active() || !grid_.DataSet())
        return false;
    const int index = grid_.SelectedIndex();
    TColumnEx* column = index >= 0 && index < grid_.Columns().Count() ? &grid_.Columns()[index] : nullptr;
    if (column && text == QStringLiteral(" ") && !(grid_.Options() & dgRowSelect) &&
        (column->ColumnKind() == ckKeyImageList || column->ColumnKind() == ckCheckboxes)) {
        // The space is used up even if the cell cannot be changed, so it does not end up in a
        // search.
        if (column->CanModifyCell(true))
            column->StepFieldValue((modifiers & Qt::ShiftModifier) ? -1.0 : 1.0);
        return true;
    }
    if (!incSearchApplies())
        return false;
    // A running search keeps its timeout, so one opened with Ctrl+F stays without a timer while
    // text is typed.
    IncSearchFind(text.toStdString(), incSearchActive_ ? incSearchTimeout_ : IncSearchTypedTimeout, 0);
    return true;
}

// ---------------------------------------------------------------- incremental search

bool TGridKeyInput::matches(std::string& shown, const std::string& wanted)
{
    const int index = grid_.SelectedIndex();
    if (index < 0 || index >= grid_.Columns().Count())
        return false;
    const QString want = QString::fromStdString(wanted);
    // Only the beginning of the cell's text is compared, without regard to case. The matched part
    // is handed back in the cell's own spelling, so "ab" typed on "Abc" becomes "Ab".
    const QString text = QString::fromStdString(grid_.Columns()[index].DisplayText()).left(want.size());
    if (text.size() < want.size() || text.toUpper() != want.toUpper())
        return false;
    shown = text.toStdString();
    return true;
}

void TGridKeyInput::IncSearchFind(const std::string& text, int timeout, int direction)
{
    platform::DataSet* ds = grid_.DataSet();
    if (!grid_.DataLink().active() || !ds)
        return;
    std::string wanted = incSearchText_ + text;
    bool found = false;
    if (!wanted.empty()) {
        std::string shown;
        // If the current record also fits the longer text, the search stays on it; otherwise it
        // starts again from the first record.
        if (direction == 0 && matches(shown, wanted)) {
            found = true;
            wanted = shown;
        } else {
            // The display is held still while the records are walked, and the window position is
            // saved so that a failed search leaves the user where they were.
            ds->disableControls();
            grid_.SaveWindowPosition();
            try {
                if (direction == 0)
                    ds->first();
                else if (direction == 1)
                    ds->next();
                else
                    ds->prior();
                // A step that ran past either end has no new record to test.
                const bool moved = direction == 0 || (direction == 1 ? !ds->eof() : !ds->bof());
                while (moved && !found) {
                    if (matches(shown, wanted)) {
                        found = true;
                        wanted = shown;
                        break;
                    }
                    if (direction == 2) {
                        ds->prior();
                        if (ds->bof())
                            break;
                    } else {
                        ds->next();
                        if (ds->eof())
                            break;
                    }
                }
                if (!found)
                    grid_.RestoreWindowPosition();
            } catch (...) {
                // The position is restored and the controls are enabled before the exception goes
                // on; otherwise the grid would stay frozen.
                grid_.RestoreWindowPosition();
                ds->enableControls();
                throw;
            }
            // Marks the updates that enabling the controls sets off as caused by the search. The
            // former value returns when the block is left, even by an exception.
            const bool wasMoving = std::exchange(incSearchMoving_, true);
            struct Moved {
                bool& flag;
                bool was;
                ~Moved() { flag = was; }
            } moved{incSearchMoving_, wasMoving};
            ds->enableControls();
        }
    }
    grid_.hideEditor();
    incSearchActive_ = true;
    // Text that matches nothing is dropped: if "ab" was found and "x" fits no record, the search
    // text remains "ab".
    if (found)
        incSearchText_ = wanted;
    grid_.InvalidateRowCells(grid_.row());
    incSearchTimeout_ = timeout;
    restartTimer();
}

bool TGridKeyInput::PasteIntoSearch(int key, Qt::KeyboardModifiers modifiers)
{
    const bool ctrl = modifiers & Qt::ControlModifier;
    const bool shift = modifiers & Qt::ShiftModifier;
    if (!incSearchActive_ || !((ctrl && key == Qt::Key_V) || (shift && !ctrl && key == Qt::Key_Insert)))
        return false;
    // The clipboard text is added as one piece, so it is taken whole or, if no record matches, not
    // at all.
    IncSearchFind(QGuiApplication::clipboard()->text().toStdString(), incSearchTimeout_, 0);
    return true;
}

void TGridKeyInput::restartTimer()
{
    // A timeout of -1 starts no timer, so such a search lasts until a key ends it.
    if (incSearchTimeout_ == -1)
        return;
    timer_->start(incSearchTimeout_);
}

void TGridKeyInput::IncSearchStop()
{
    timer_->stop();
    incSearchActive_ = false;
    incSearchText_.clear();
    grid_.InvalidateRowCells(grid_.row());
    // IncSearchFind hid the editor, so a grid that always shows one needs it back.
    if (grid_.Options() & dgAlwaysShowEditor)
        grid_.showEditor();
}

} // namespace vendrok::grid

namespace vendrok::grid {

void TCustomDBGridEx::keyReleaseEvent(QKeyEvent* event)
{
    // The mouse input is told of the released Ctrl key before the base class handles the event.
    if (event->key() == Qt::Key_Control)
        MouseInput().CtrlReleased();
    ui::CustomGrid::keyReleaseEvent(event);
    // A key held down makes Qt send repeated release events; only the real release is reported.
    if (OnKeyUp && !event->isAutoRepeat()) {
        int key = event->key();
        OnKeyUp(key, event->modifiers());
    }
}

TGridKeyInput& TCustomDBGridEx::KeyInput()
{
    // Created on first use, and then kept so that the search and anchor state lasts between keys.
    if (!keyInput_)
        keyInput_ = std::make_unique<TGridKeyInput>(*this);
    return *keyInput_;
}

} // namespace vendrok::grid
