// Keys of the cell editor: the drop-down keys, Delete and Backspace in
// key-list cells, and type-ahead completion from the pick list.
#include "grid/dropdown/popup_data_list.h"
#include "grid/dropdown/popup_month_calendar.h"
#include "grid/edit_buttons/short_cut.h"
#include "grid/editing/dbgrid_inplace_edit.h"
#include "grid/editing/editable_db_grid.h"
#include "grid/editing/find_first_match.h"
#include "grid/editing/popup_listbox.h"
#include "grid/lookup/field_list_routines.h"
#include "platform/dataset/data_set.h"
#include "platform/dataset/field.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>

namespace vendrok::grid {

namespace {

// Decides for each key press whether the open list, the grid, the completion code or the base
// editor gets it. keyPressEvent tries these in a fixed order and stops at the first that takes the
// key. Typed and pasted text goes through ProcessTypedText, which completes it from the pick list
// or the lookup data set, or offers it to the column's OnNotInList handler. Before such text is
// changed, mayModifyKeepingSelection must run, because the caret and selection tell which part was
// typed. Lookup edits also update the key held by the grid, so that it matches the text.
bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

void TDBGridInplaceEdit::keyPressEvent(QKeyEvent* e)
{
    // Comes first so that Enter on an open list accepts the line and is not used as Tab further
    // down. Each branch that takes a key also accepts the event, which keeps it from going on to
    // the parent widget.
    if (isDropDownStyle() && handleDropDownKey(e)) {
        e->accept();
        return;
    }
    if (editStyle_ == esDataList && chooseSpecialRow(e)) {
        e->accept();
        return;
    }
    if (isLookupOrKeyList() && e->matches(QKeySequence::Paste)) {
        // Handled before the base asks the grid for edit mode, which reloads
        // the editor and would lose the selection the paste replaces.
        pasteFromClipboard();
        e->accept();
        return;
    }
    // Masking leaves out the keypad modifier, so Enter on the number pad compares equal to plain
    // Enter.
    const Qt::KeyboardModifiers mods =
        e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    // Drop-down styles have already used Ctrl+Enter to open or close their list, so it gets here
    // only for the other styles. It is consumed even when there is no button action to run.
    if (isEnter(e->key()) && mods == Qt::ControlModifier) {
        if (editStyle_ == esEllipsis || editStyle_ == esDropDown) {
            if (dbGrid().OnEditButtonClick) {
                dbGrid().OnEditButtonClick();
            }
        }
        e->accept();
        return;
    }
    // The grid's own key handling: Enter as Tab, incremental search.
    if ((isEnter(e->key()) && mods == Qt::NoModifier && (dbGrid().OptionsEx() & dghEnterAsTab)) ||
        (e->key() == Qt::Key_F && mods == Qt::ControlModifier && (dbGrid().OptionsEx() & dghIncSearch))) {
        dbGrid().PassKey(e);
        e->accept();
        return;
    }
    if ((e->key() == Qt::Key_Delete || e->key() == Qt::Key_Backspace) && isLookupOrKeyList() &&
        handleDeleteKey(e)) {
        e->accept();
        return;
    }
    const QString typed = e->text();
    const bool printable =
        !typed.isEmpty() && typed.front().isPrint() && !(mods & (Qt::ControlModifier | Qt::AltModifier));
    // Printable keys in these two styles do not reach the base editor; one that ProcessTypedText
    // refuses is simply dropped. The character is checked before edit mode is asked for, so an
    // unacceptable one does not start an edit.
    if (printable && (editStyle_ == esPickList || editStyle_ == esDataList)) {
        if (!dbGrid().canEditAcceptKeyPublic(typed.front()) || !mayModifyKeepingSelection()) {
            e->accept();
            return;
        }
        ProcessTypedText(typed);
        e->accept();
        return;
    }
    ui::InplaceEdit::keyPressEvent(e);
}

// Works with the list open or closed. Once the short cut of a visible special row matches, the key
// is consumed, even if acceptLookup declines the value.
bool TDBGridInplaceEdit::chooseSpecialRow(QKeyEvent* e)
{
    TColumnEx* x = column();
    if (x == nullptr || !x->DropDownSpecRow().Visible() ||
        !ShortCutMatches(x->DropDownSpecRow().ShortCut(), *e)) {
        return false;
    }
    const TSpecRowEx& row = x->DropDownSpecRow();
    acceptLookup(row.Value(), QString::fromStdString(x->SpecRowText()));
    selectAll();
    if (listVisible_) {
        dataList_->SetKeyValue(row.Value());
    }
    return true;
}

void TDBGridInplaceEdit::pasteFromClipboard()
{
    if (!isLookupOrKeyList()) {
        ui::InplaceEdit::pasteFromClipboard();
        return;
    }
    // Pasted text goes through the same completion as typed text.
    const QString pasted = QGuiApplication::clipboard()->text();
    // An empty clipboard text is tested first, so that it does not put the grid into edit mode.
    if (!pasted.isEmpty() && mayModifyKeepingSelection()) {
        ProcessTypedText(pasted);
    }
}

// Returns true when the key is used up. False sends it on through keyPressEvent, which is also how
// a character that has just opened the list gets typed.
bool TDBGridInplaceEdit::handleDropDownKey(QKeyEvent* e)
{
    const Qt::KeyboardModifiers mods =
        e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const int key = e->key();
    // Enter accepts and Escape discards. With Ctrl held, Enter accepts here too, so the opening
    // branch below is for a closed list.
    if ((isEnter(key) || key == Qt::Key_Escape) && listVisible_ && !(mods & Qt::AltModifier)) {
        CloseUp(isEnter(key));
        return true;
    }
    if (isEnter(key) && mods == Qt::ControlModifier && !listVisible_) {
        DropDown();
        return true;
    }
    // Alt with an arrow toggles the list, and closing it this way accepts the current line.
    if ((key == Qt::Key_Up || key == Qt::Key_Down) && (mods & Qt::AltModifier)) {
        if (listVisible_) {
            CloseUp(true);
        } else {
            DropDown();
        }
        return true;
    }
    const QString typed = e->text();
    const bool printable =
        !typed.isEmpty() && typed.front().isPrint() && !(mods & (Qt::ControlModifier | Qt::AltModifier));
    if (printable && !listVisible_) {
        TColumnEx* x = column();
        if (x != nullptr && x->AutoDropDown()) {
            DropDown(); // the character is typed after the list opens
        }
        return false;
    }
    if (!listVisible_) {
        return false;
    }
    // Home and End belong to the text unless Ctrl is held, and Left and Right move the caret
    // unless the calendar is open. The vertical keys go to the list in every case.
    bool toList = false;
    switch (key) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Up:
    case Qt::Key_Down:
        toList = true;
        break;
    case Qt::Key_Home:
    case Qt::Key_End:
        toList = mods == Qt::ControlModifier;
        break;
    case Qt::Key_Left:
    case Qt::Key_Right:
        toList = activeList_ == calendar_;
        break;
    default:
        break;
    }
    if (!toList) {
        return false;
    }
    forwardToList(e);
    textFollowsList();
    return true;
}

void TDBGridInplaceEdit::forwardToList(QKeyEvent* e)
{
    if (activeList_ == calendar_) {
        calendar_->SendKey(e);
        return;
    }
    if (activeList_ == dataList_) {
        QKeyEvent copy(e->type(), e->key(), e->modifiers(), e->text());
        dataList_->SendKey(&copy);
        return;
    }
    if (activeList_ == pickList_) {
        // Ctrl is removed so that Ctrl+Home arrives as plain Home, which moves the list to its
        // first line. The list gets a copy, so the original event's accepted state stays with
        // keyPressEvent.
        QKeyEvent copy(e->type(), e->key(), e->modifiers() & ~Qt::ControlModifier, e->text());
        QApplication::sendEvent(pickList_, &copy);
    }
}

// Shows the line browsed to without asking for edit mode and without touching the key, so CloseUp
// can still drop it. An open calendar leaves the text alone until a date is accepted.
void TDBGridInplaceEdit::textFollowsList()
{
    if (activeList_ == dataList_) {
        setText(dataList_->DisplayText());
        selectAll();
        return;
    }
    if (activeList_ == pickList_ && pickList_->currentItem() != nullptr) {
        setText(pickList_->currentItem()->text());
        selectAll();
    }
}

bool TDBGridInplaceEdit::mayModifyKeepingSelection()
{
    // Entering edit mode makes the grid reload the editor, which would lose
    // the caret and selection the key is meant to work on.
    const QString before = text();
    const int start = hasSelectedText() ? selectionStart() : -1;
    const int length = static_cast<int>(selectedText().size());
    const int caret = cursorPosition();
    if (!dbGrid().MayModifyCell()) {
        return false;
    }
    // The saved positions fit only if the reload brought back the same text. A different text
    // keeps the caret the reload gave it.
    if (text() == before) {
        if (start < 0) {
            setCursorPosition(caret);
        } else if (caret == start) {
            // A negative length puts the caret at the left end. For "Green" with "een" selected
            // and the caret at 2, this is setSelection(5, -3), the form selectCompletion leaves
            // behind.
            setSelection(start + length, -length);
        } else {
            setSelection(start, length);
        }
    }
    return true;
}

// Without an OnNotInList handler the text has to stay a value of the list, so only clearing it
// whole is allowed. With a handler, parts can be removed, and the key and list row are then
// matched again to what is left. True means the key is consumed, even if nothing changed.
bool TDBGridInplaceEdit::handleDeleteKey(QKeyEvent* e)
{
    const Qt::KeyboardModifiers mods =
        e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    TColumnEx* x = column();
    const bool notInList = x != nullptr && static_cast<bool>(x->OnNotInList);
    if (e->key() == Qt::Key_Delete) {
        if (mods != Qt::NoModifier) {
            return false;
        }
        if (!mayModifyKeepingSelection()) {
            return true;
        }
        const bool wholeSelected = !text().isEmpty() && selectedText() == text();
        if (wholeSelected) {
            // A lookup cell clears its key together with the text; a pick list cell clears its
            // text and the current row.
            if (editStyle_ == esDataList) {
                acceptLookup(KeyValue::null(), QString());
                if (listVisible_) {
                    dataList_->SetKeyValue(KeyValue::null());
                }
                return true;
            }
            takeText(QString());
            if (listVisible_ && activeList_ == pickList_) {
                pickList_->setCurrentRow(-1);
            }
            return true;
        }
        // Removing a part would leave a text that may not be in the list, so without a handler the
        // key does nothing.
        if (!notInList || !hasSelectedText()) {
            return true;
        }
        const int start = selectionStart();
        QString value = text();
        value.remove(start, selectedText().size());
        takeText(value);
        setCursorPosition(start);
    } else {
        if (!notInList) {
            // Only the caret moves: from 2 to 1 in "Green". The next letter is then completed from
            // "G" plus that letter.
            cursorBackward(false);
            return true;
        }
        if (!mayModifyKeepingSelection()) {
            return true;
        }
        const int start = hasSelectedText() ? selectionStart() : cursorPosition();
        const int length = hasSelectedText() ? static_cast<int>(selectedText().size()) : 0;
        if (start == 0 && length == 0) {
            return true;
        }
        // Removes the selection and the character before it. After "gr" was completed to "Green",
        // start is 2 and length 3, so 4 characters go from index 1 and "G" is left with the caret
        // at 1. At start 0 only the selection goes.
        const int from = start > 0 ? start - 1 : 0;
        QString value = text();
        value.remove(from, length + (start > 0 ? 1 : 0));
        takeText(value);
        setCursorPosition(from);
    }
    if (editStyle_ == esDataList) {
        // The key follows the text when a lookup value reads exactly so.
        platform::Field* f = column()->Field();
        const platform::LookupDefinition& def = f->lookup();
        // Stays null when no record matches. It is set even then, so that the key of the former
        // value is not kept beside the changed text.
        KeyValue key = KeyValue::null();
        if (def.lookupDataSet != nullptr &&
            def.lookupDataSet->Locate(def.lookupResultField, platform::FieldValue(text().toStdString()),
                                      {true, false})) {
            key = FieldsKeyValue(def.lookupDataSet->fieldsByNames(def.lookupKeyFields));
        }
        dbGrid().SetEditKeyValue(key);
        if (listVisible_) {
            dataList_->SetKeyValue(key);
        }
    }
    if (listVisible_ && activeList_ == pickList_) {
        // A text that matches no line gives a negative row, which leaves the list without a
        // current line.
        pickList_->setCurrentRow(FindFirstMatch(column()->PickList(), text(), false));
    }
    return true;
}

bool TDBGridInplaceEdit::ProcessTypedText(const QString& typed)
{
    TColumnEx* c = column();
    if (c == nullptr) {
        return false;
    }
    // All text from the caret or selection start onwards is replaced. With "Green" shown and "een"
    // selected, typing "a" gives the candidate "Gra", which can complete to "Gray".
    const int caret = hasSelectedText() ? selectionStart() : cursorPosition();
    const QString candidate = text().left(caret) + typed;
    if (editStyle_ == esDataList) {
        return lookupTypeAhead(candidate);
    }
    const int found = FindFirstMatch(c->PickList(), candidate, true);
    if (found >= 0) {
        const QString line = c->PickList()[found];
        // The list's own spelling replaces what was typed. The selection is set afterwards,
        // because it refers to the new text.
        takeText(line);
        selectCompletion(line, candidate);
        if (listVisible_ && activeList_ == pickList_) {
            pickList_->setCurrentRow(found);
        }
        return true;
    }
    return takeNotInList(candidate);
}

// typed must be no longer than line. For "Green" and "gr" the call is setSelection(5, -3), which
// puts the caret at 2, where ProcessTypedText cuts the text for the next key. A line typed in full
// gives length 0, so nothing is selected and the caret is at the end.
void TDBGridInplaceEdit::selectCompletion(const QString& line, const QString& typed)
{
    // The caret stays after what was typed; the completed rest is selected.
    setSelection(static_cast<int>(line.size()), -static_cast<int>(line.size() - typed.size()));
}

// False refuses the text and leaves the editor as it was. With a handler the text is taken as
// typed and the key becomes null, since no list value stands behind it.
bool TDBGridInplaceEdit::takeNotInList(const QString& candidate)
{
    TColumnEx* x = column();
    if (x == nullptr || !x->OnNotInList) {
        return false;
    }
    bool recheck = false;
    x->OnNotInList(*column(), candidate, recheck);
    dbGrid().SetEditKeyValue(KeyValue::null());
    takeText(candidate);
    setCursorPosition(static_cast<int>(candidate.size()));
    return true;
}

// Locate moves the current record of the lookup data set, and both text and key are read from that
// record, so they belong together. A missing or inactive data set is treated like a text that was
// not found.
bool TDBGridInplaceEdit::lookupTypeAhead(const QString& candidate)
{
    TColumnEx* c = column();
    platform::Field* f = c->Field();
    const platform::LookupDefinition& def = f->lookup();
    platform::DataSet* list = def.lookupDataSet;
    if (list != nullptr && list->active() &&
        list->Locate(def.lookupResultField, platform::FieldValue(candidate.toStdString()), {true, true})) {
        const QString line = QString::fromStdString(list->fieldByName(def.lookupResultField).text());
        const KeyValue key = FieldsKeyValue(list->fieldsByNames(def.lookupKeyFields));
        acceptLookup(key, line);
        selectCompletion(line, candidate);
        // The open list is moved to the completed record, so that a following Enter accepts the
        // same value.
        if (listVisible_) {
            dataList_->SetKeyValue(key);
        }
        return true;
    }
    return takeNotInList(candidate);
}

} // namespace vendrok::grid
