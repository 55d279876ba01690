/*
 * Filters the whole application's events and acts on those that isEscapeFor finds aimed at this
 * one window.
 */
#include "app/common/escape_to_close.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

namespace vendrok::app {

bool isEscapeFor(const QWidget& window, QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape)
        return false;
    const auto* widget = qobject_cast<QWidget*>(watched);
    return widget && widget->window() == &window;
}

EscapeToClose::EscapeToClose(QWidget& window, QPushButton& closeButton)
    : QObject(&window), window_(window), closeButton_(&closeButton)
{
    QApplication::instance()->installEventFilter(this);
}

bool EscapeToClose::eventFilter(QObject* watched, QEvent* event)
{
    if (!isEscapeFor(window_, watched, event) || !closeButton_)
        return false;
    if (closeButton_->hasFocus())
        window_.close();
    // If the close was refused, the window is still visible and the focus stays on the button, so
    // the next Esc asks again; a window now hidden is left alone.
    if (closeButton_->isEnabled() && window_.isVisible())
        closeButton_->setFocus();
    return true;
}

} // namespace vendrok::app
