#pragma once

#include <QEvent>
#include <QRect>

class QObject;
class QWidget;

// Window routines shared by the controls.
namespace vendrok::controls {

// Moves a window to the centre of its screen, keeping its size, without
// activating it.
void CenterWindowOnScreen(QWidget* window);

// Shifts a rectangle so that it lies on the screen (the primary screen's
// geometry unless one is given).
void FitRectToScreen(QRect& r);
void FitRectToScreen(QRect& r, const QRect& screen);

// Makes a window the active one; with `restore` a visible window that is not
// maximized is restored first, and it takes the keyboard focus.
void BringWindowToFront(QWidget* window, bool restore);

// Drops events of one type already queued for `receiver` (a press that must
// not follow a menu, for example).
void DiscardPendingMessage(QObject* receiver, QEvent::Type type);

// Whether one of this program's windows is the active window.
bool IsAppWindowActive();

} // namespace vendrok::controls
