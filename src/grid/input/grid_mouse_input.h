#pragma once

#include "platform/dataset/bookmark.h"
#include "platform/ui/grid_base/grid_types.h"

#include <QPoint>
#include <QRect>

#include <memory>

class QCursor;
class QMouseEvent;

namespace vendrok::ui {
class Timer;
}

namespace vendrok::grid {

class TCustomDBGridEx;
class TColumnEx;

// The cursors over the titles' lower edge (columns) and over the indicator
// (rows).
const QCursor& ColumnSelectCursor();
const QCursor& RowSelectCursor(bool rightToLeft);

// The grid's own part of mouse handling, before and after the base grid's:
// title buttons that press and release like push buttons (a press that then
// moves sideways becomes a column move and clicks nothing), a right-button
// drag of a title that moves the column, check-box cells that a click
// toggles, and, with dgMultiSelect, the selections made by dragging: columns
// along the lower edge of the titles, rows over the indicator (or anywhere
// in a row-select grid) and rectangles of cells; with automatic dragging a
// press on the selection waits for the mouse to move and starts a drag.
class TGridMouseInput {
public:
    // What a press started.
    enum MouseMode { mmNone = 0, mmRows = 1, mmColumns = 2, mmRectangle = 3 };

    explicit TGridMouseInput(TCustomDBGridEx& grid);
    ~TGridMouseInput();

    // A title button press moved further than this sideways moves the column.
    static constexpr int kTitleDragDistance = 3;
    // The strip at the bottom of a title where a press selects columns.
    static constexpr int kColumnSelectZone = 7;

    // Each answers true when it handled the event and the base grid must not.
    bool Press(QMouseEvent& event);
    bool Move(QMouseEvent& event);
    bool Release(QMouseEvent& event);
    bool DoubleClick(QMouseEvent& event);
    // After the base grid handled a press in the cells: a drag starts there
    // (with dgMultiSelect a rectangle).
    void AfterBasePress(QMouseEvent& event);
    // The mouse was taken away (Esc, the focus went elsewhere): any hold or
    // drag ends without a click, and the auto-scroll stops.
    void Cancel();

    // While a drag is held beyond the data cells: moves the records the
    // further the mouse is away (nothing within 5 pixels, one row per tick
    // from 6, at most 8), on a timer that ticks faster with the distance
    // (200 ms less 15 ms per pixel); sideways one column per tick. A column
    // selection scrolls one column per tick (200 ms less 10 ms per pixel).
    void AutoScrollStep();
    bool AutoScrollOn() const;
    int AutoScrollInterval() const { return autoScrollInterval_; }
    void StopAutoScroll();

    MouseMode Mode() const { return mouseMode_; }
    // The press being handled is one the grid hands on to itself (a title
    // dragged sideways or with the right button becomes a column move).
    bool Forwarding() const { return forwarding_; }
    // The mouse was taken away while the button was down, or the press
    // became a drag: its release clicks nothing.
    bool PressCancelled() const { return cancelled_ || dragging_; }
    // A press on a selected cell waits for the mouse to move to start a
    // drag (automatic dragging in a multi-select grid).
    bool DragPending() const { return dragPending_; }
    bool Dragging() const { return dragging_; }
    // Whether a press at pos would start selecting columns (the cursor shows
    // a down arrow there).
    bool InColumnSelectZone(QPoint pos) const;
    // Whether the indicator cell under pos selects rows (a right arrow).
    bool InRowSelectZone(QPoint pos) const;

    // The raw column whose title button the mouse holds; -1 without.
    int PressedTitleCol() const { return pressedTitleCol_; }
    // Whether that title is drawn pressed (the mouse is over it).
    bool TitlePressed() const { return titlePressed_; }
    bool RightTitleDrag() const { return rightTitleDrag_; }
    // A Ctrl+click changed sort markers; the notice waits for Ctrl's release.
    bool SortMarkPending() const { return sortMarkPending_; }
    // Ctrl went up: the waiting notice of changed sort markers goes out.
    void CtrlReleased();

private:
    bool overLeafTitle(QPoint pos, int rawCol) const;
    void TrackTitleButton(QPoint pos);
    void stopTracking();
    void StartAutoScroll(int interval);
    // The data cells: first data column and row to the last shown (logical
    // coordinates, as the drag positions are).
    QRect dataRect() const;
    TColumnEx* columnAt(int rawCol) const;
    // Presses and moves of the selection drags (grid_mouse_selection.cpp).
    bool pressColumnSelect(QMouseEvent& event);
    bool pressCorner(QMouseEvent& event);
    bool pressRows(QMouseEvent& event);
    bool holdForDrag(const QMouseEvent& event);
    bool moveDragPending(QPoint pos);
    bool moveDrag(QPoint pos, Qt::MouseButtons buttons, bool moved);
    void extendColumnSelection(QPoint pos);
    void autoScrollColumns();
    void extendRectangle();

    TCustomDBGridEx& grid_;
    int pressedTitleCol_ = -1;
    bool titlePressed_ = false;
    bool rightTitleDrag_ = false;
    QPoint pressPos_;
    ui::GridCoord pressedCheckCell_;
    bool sortMarkPending_ = false;
    bool cancelled_ = false;  // the press was cancelled: its release does nothing
    bool forwarding_ = false; // a press we hand on to the base grid ourselves
    bool dragPending_ = false;
    bool dragWaiting_ = false; // moved, but not yet by the drag distance
    bool dragging_ = false;
    MouseMode mouseMode_ = mmNone;
    bool rowDrag_ = false;
    bool dataDrag_ = false;
    bool leftHeld_ = false;
    QPoint dragPos_;
    QPoint lastMove_{-1, -1};
    // The current cell before a press moved it: a Shift press anchors a new
    // rectangle there.
    int pressFromCol_ = -1;
    platform::Bookmark pressFromBookmark_;
    std::unique_ptr<ui::Timer> autoScroll_;
    int autoScrollInterval_ = -1;
};

} // namespace vendrok::grid
