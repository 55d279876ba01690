#pragma once

#include "platform/ui/grid_base/grid_types.h"

#include <QPoint>

#include <memory>

class QMouseEvent;

namespace vendrok::ui {
class Timer;
}

namespace vendrok::grid {

class TCustomDBGridEx;

// The grid's own part of mouse handling, before and after the base grid's:
// title buttons that press and release like push buttons (a press that then
// moves sideways becomes a column move and clicks nothing), a right-button
// drag of a title that moves the column, and check-box cells that a click
// toggles.
class TGridMouseInput {
public:
    explicit TGridMouseInput(TCustomDBGridEx& grid);
    ~TGridMouseInput();

    // A title button press moved further than this sideways moves the column.
    static constexpr int kTitleDragDistance = 3;

    // Each answers true when it handled the event and the base grid must not.
    bool Press(QMouseEvent& event);
    bool Move(QMouseEvent& event);
    bool Release(QMouseEvent& event);
    bool DoubleClick(QMouseEvent& event);
    // The mouse was taken away: any hold or drag ends without a click.
    void Cancel();

    // While a press in the data cells is dragged beyond them: moves the
    // records the further the mouse is away (nothing within 5 pixels, one
    // row per tick from 6, at most 8), on a timer that ticks faster with the
    // distance (200 ms less 15 ms per pixel).
    void AutoScrollStep();
    bool AutoScrollOn() const;
    int AutoScrollInterval() const { return autoScrollInterval_; }
    void StopAutoScroll();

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
    void trackTitleButton(QPoint pos);
    void stopTracking();

    TCustomDBGridEx& grid_;
    int pressedTitleCol_ = -1;
    bool titlePressed_ = false;
    bool rightTitleDrag_ = false;
    QPoint pressPos_;
    ui::GridCoord pressedCheckCell_;
    bool sortMarkPending_ = false;
    bool cancelled_ = false; // the press was cancelled: its release does nothing
    bool forwarding_ = false;
    QPoint dragPos_;
    std::unique_ptr<ui::Timer> autoScroll_;
    int autoScrollInterval_ = -1; // a press we hand on to the base grid ourselves
};

} // namespace vendrok::grid
