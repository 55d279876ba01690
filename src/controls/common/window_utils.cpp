/*
 * Places and activates windows through Qt, drops queued events and tells whether the program is
 * active. Centring takes the window's frame rectangle, centres it on the window's own screen,
 * passes it through the rectangle fitting and only then moves the window. The screen lookup falls
 * back to the primary screen, and to an empty rectangle when there is none.
 */
#include "controls/common/window_utils.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace vendrok::controls {

namespace {
QRect screenOf(const QWidget* window)
{
    QScreen* screen = window != nullptr ? window->screen() : nullptr;
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->geometry() : QRect();
}
} // namespace

void FitRectToScreen(QRect& r, const QRect& screen)
{
    // The right edge is fitted before the left, so the left wins when both can't fit: on a screen
    // from 0 to 1000, a rectangle 1200 wide goes to -200, then to 0.
    if (r.x() + r.width() > screen.x() + screen.width())
        r.moveLeft(screen.x() + screen.width() - r.width());
    if (r.x() < screen.x())
        r.moveLeft(screen.x());
    if (r.y() + r.height() > screen.y() + screen.height())
        r.moveTop(screen.y() + screen.height() - r.height());
    if (r.y() < screen.y())
        r.moveTop(screen.y());
}

void FitRectToScreen(QRect& r)
{
    FitRectToScreen(r, screenOf(nullptr));
}

void CenterWindowOnScreen(QWidget* window)
{
    if (window == nullptr)
        return;
    const QRect screen = screenOf(window);
    QRect r = window->frameGeometry();
    // Halved towards zero, as a window wider than the screen goes left.
    r.moveLeft(screen.x() + (screen.width() - r.width()) / 2);
    r.moveTop(screen.y() + (screen.height() - r.height()) / 2);
    FitRectToScreen(r, screen);
    window->move(r.topLeft());
}

void BringWindowToFront(QWidget* window, bool restore)
{
    if (window == nullptr || !window->isEnabled())
        return;
    window->raise();
    window->activateWindow();
    if (restore && window->isVisible()) {
        // A minimized window still counts as visible in Qt, so showNormal brings it back; a
        // maximized one would lose its size.
        if (!window->isMaximized())
            window->showNormal();
        window->setFocus(Qt::ActiveWindowFocusReason);
    }
}

void DiscardPendingMessage(QObject* receiver, QEvent::Type type)
{
    QCoreApplication::removePostedEvents(receiver, type);
}

bool IsAppWindowActive()
{
    return QApplication::activeWindow() != nullptr;
}

} // namespace vendrok::controls
