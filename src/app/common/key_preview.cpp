#include "app/common/key_preview.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QWidget>

namespace vendrok::app {

KeyPreview::KeyPreview(QWidget& window, Handler handler)
    : QObject(&window), window_(window), handler_(std::move(handler))
{
    QApplication::instance()->installEventFilter(this);
}

KeyPreview::~KeyPreview()
{
    QApplication::instance()->removeEventFilter(this);
}

bool KeyPreview::isWindowsControl(const QWidget& widget) const
{
    const QWidget* window = widget.window();
    if (window == &window_)
        return true;
    // A drop-down list belongs to the control that opened it; a menu keeps
    // its own keys (its accelerators and arrows).
    return window->windowType() == Qt::Popup && !qobject_cast<const QMenu*>(window) &&
           window->parentWidget() && window->parentWidget()->window() == &window_;
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (!isWindowsControl(*widget))
        return false;
    return handler_(*widget, *static_cast<QKeyEvent*>(event));
}

} // namespace vendrok::app
