#pragma once

#include "platform/dataset/bookmark.h"

#include <Qt>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace vendrok::ui {
class Timer;
}

namespace vendrok::grid {

class TCustomDBGridEx;

// What the grid does with keys once the window's OnKeyDown let them through:
// the Ctrl and plain key tables, the character path after them, and the
// incremental search (type the start of a value to jump to the first record
// whose cell in the current column begins with it).
//
// The grid owns one and hands every key press to KeyDown, then a typed
// character to CharTyped; what they do not take goes on to the base grid
// (Tab, F2, Esc of the editor).
class TGridKeyInput {
public:
    explicit TGridKeyInput(TCustomDBGridEx& grid);
    ~TGridKeyInput();

    // Ends a typed search this long after its last key.
    static constexpr int IncSearchTypedTimeout = 1500;

    // The key tables with `key` (the window's handler may have changed the
    // event's key). True when the key was taken.
    bool KeyDown(int key, Qt::KeyboardModifiers modifiers);
    // A typed character (after the key path did not take its key).
    bool CharTyped(const QString& text, Qt::KeyboardModifiers modifiers);

    // Down: to the next record; at the end a record is appended only where
    // the grid lets the user add records.
    void NextRow(bool select);
    void PriorRow(bool select);
    // Moves the current record by `distance` (to the end or the start with
    // toEnd), extending the selection when asked and allowed: a rectangle
    // cell-wise, selected rows row-wise (moving back towards the row where
    // the selection started gives the rows passed back their state).
    void MoveRows(bool select, int distance, bool rowWise, bool toEnd);
    // Drops the selection where the options say a move without Shift does.
    void ClearSelection();
    // A mouse press on a row anchors a row selection there; rows dragged
    // over then become selected (with `toggle`: the opposite of
    // `anchorWasSelected`), and moving back gives them their state back.
    void StartRowSelection(bool anchorWasSelected, bool toggle);
    void EndRowSelection() { rowSelecting_ = false; }
    // Tab: the next (previous) tab-stop column, past the last one to the
    // first column of the next row (the last column of the previous row).
    void TabTo(bool forward);

    bool IncSearchActive() const { return incSearchActive_; }
    const std::string& IncSearchText() const { return incSearchText_; }
    int IncSearchTimeout() const { return incSearchTimeout_; }
    bool IncSearchTimerOn() const;
    // Direction 0 = typed (from the first record, the current one first),
    // 1 = next match, 2 = previous match. A text that matches nothing is
    // dropped and the position kept.
    void IncSearchFind(const std::string& text, int timeout, int direction);
    void IncSearchStop();
    // The search itself is bringing the grid to the record it found: a
    // move of the data set from anywhere else ends the search.
    bool IncSearchMoving() const { return incSearchMoving_; }
    // During a search Ctrl+V and Shift+Insert add the clipboard's text to
    // it (rather than paste into the cells); true when the key was taken.
    bool PasteIntoSearch(int key, Qt::KeyboardModifiers modifiers);

    // Whether Ctrl+Delete may delete: yes without dgConfirmDelete, else the
    // answer to its question about `selectedRows` rows (the current record
    // when fewer than two): ConfirmDelete's when set, else the box's.
    bool DeleteConfirmed(std::size_t selectedRows);
    // Answers the question in the box's place (an owner's own dialog).
    std::function<bool(const std::string& question)> ConfirmDelete;

private:
    bool ctrlKey(int key, Qt::KeyboardModifiers modifiers);
    bool multiSelectShift(Qt::KeyboardModifiers modifiers) const;
    void deleteRecords();
    void moveColumn(int step, Qt::KeyboardModifiers modifiers);
    bool plainKey(int key, Qt::KeyboardModifiers modifiers);
    void nullCheckCell();
    bool incSearchApplies() const;
    bool matches(std::string& shown, const std::string& wanted);
    void restartTimer();

    TCustomDBGridEx& grid_;
    bool incSearchActive_ = false;
    bool incSearchMoving_ = false;
    std::string incSearchText_;
    int incSearchTimeout_ = -1;
    std::unique_ptr<ui::Timer> timer_;
    bool rowSelecting_ = false;
    bool selectToggle_ = false;
    bool anchorWasSelected_ = false;
    platform::Bookmark selectionAnchor_;
};

} // namespace vendrok::grid
