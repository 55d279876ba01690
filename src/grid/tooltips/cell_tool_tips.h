#pragma once

#include "grid/tooltips/tool_tips_window.h"

#include <QFont>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>

#include <memory>

namespace vendrok::ui {
class Timer;
}

namespace vendrok::grid {

class TCustomDBGridEx;

// What the grid answers for the cell under a viewport point.
struct CellHint {
    enum Kind { None, ShortHint, ToolTip } kind = None;
    QString text;
    QRect cursorRect; // the hint stays while the mouse is inside (viewport)
    QPoint position;  // the tooltip's top-left corner (viewport)
    QFont font;
    int maxWidth = 0; // 0: one line
};

// The tooltip for a cut-off cell or title under `mouse`: its text in the
// cell's font (after the cell hooks), placed so that its text lies over the
// cell's text. A title with a Hint gives that hint's short part instead.
// Nothing while a button is held (the mouse is captured) or Ctrl is held.
CellHint PrepareCellHint(TCustomDBGridEx& grid, QPoint mouse, Qt::KeyboardModifiers modifiers, bool captured);

// The pause in milliseconds before the tooltip of the cell under `mouse`
// shows: none over cells that offer tooltips (it follows the mouse from
// cell to cell), else the application's hint pause.
int CellHintPause(TCustomDBGridEx& grid, QPoint mouse);

// Shows the grid's cell tooltips: owned by the grid (a child object), it
// watches the mouse over the grid's cells.
class TCellToolTips : public QObject {
    Q_OBJECT
public:
    // The application's pauses: before an ordinary hint shows, and until a
    // shown hint hides again.
    static constexpr int kHintPause = 500;
    static constexpr int kHintHidePause = 7000;

    explicit TCellToolTips(TCustomDBGridEx& grid);
    ~TCellToolTips() override;

    TToolTipsWindow& Window() { return *window_; }
    bool Showing() const;
    // The point in viewport coordinates the mouse rests on.
    void MouseAt(QPoint viewportPos, Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);
    void HideHint();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showHint(const CellHint& hint);

    TCustomDBGridEx& grid_;
    // Kept apart from the grid: the viewport is destroyed, and sends its
    // last events, while the grid is no longer a scroll area.
    QWidget* const viewport_;
    std::unique_ptr<TToolTipsWindow> window_;
    std::unique_ptr<ui::Timer> pauseTimer_;
    std::unique_ptr<ui::Timer> hideTimer_;
    CellHint pending_;
    QRect shownRect_;
};

// Switches cell and title tooltips on for the grid (once; later calls give
// the same object).
TCellToolTips& EnableCellToolTips(TCustomDBGridEx& grid);

} // namespace vendrok::grid
