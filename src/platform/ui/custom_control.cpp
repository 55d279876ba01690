/*
 * Routes Qt's events for a self-painted control to its virtual hooks. event() wraps both the enter
 * and leave hooks and QWidget::event(), which calls the specific handlers below, so one guarded()
 * call covers them all.
 */
#include "platform/ui/custom_control.h"

#include "platform/ui/error_reporter.h"

#include <QMouseEvent>
#include <QPainter>

namespace vendrok::ui {

CustomControl::CustomControl(QWidget* parent, bool graphic) : QWidget(parent)
{
    if (graphic)
        setFocusPolicy(Qt::NoFocus);
}

void CustomControl::setCaption(const QString& caption)
{
    if (caption == caption_)
        return;
    caption_ = caption;
    captionChanged();
}

bool CustomControl::event(QEvent* e)
{
    bool result = false;
    // After an exception the event counts as handled, whatever the handler had got to.
    if (!guarded([&] {
            switch (e->type()) {
            case QEvent::Enter:
                mouseEnter();
                break;
            case QEvent::Leave:
                mouseLeave();
                break;
            default:
                break;
            }
            result = QWidget::event(e);
        }))
        result = true;
    return result;
}

void CustomControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paint(painter);
}

void CustomControl::paint(QPainter&) {}

void CustomControl::mousePressEvent(QMouseEvent* e)
{
    // Set before the hook runs, so that mouseDown() already sees the mouse as captured.
    captured_ = true;
    mouseDown(e->button(), e->modifiers(), e->position().toPoint(), false);
}

void CustomControl::mouseDoubleClickEvent(QMouseEvent* e)
{
    // The release after the first press cleared the flag, so it is set again here.
    captured_ = true;
    dblClick();
    mouseDown(e->button(), e->modifiers(), e->position().toPoint(), true);
}

void CustomControl::mouseMoveEvent(QMouseEvent* e)
{
    mouseMove(e->modifiers(), e->position().toPoint());
}

void CustomControl::mouseReleaseEvent(QMouseEvent* e)
{
    // buttons() no longer includes the button just released. With left and right held, releasing
    // right keeps the capture; releasing left then ends it, before mouseUp() runs.
    if (e->buttons() == Qt::NoButton)
        captured_ = false;
    mouseUp(e->button(), e->modifiers(), e->position().toPoint());
}

void CustomControl::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    switch (e->type()) {
    case QEvent::EnabledChange:
        enabledChanged();
        break;
    case QEvent::FontChange:
        fontChanged();
        break;
    case QEvent::PaletteChange:
        sysColorChanged();
        break;
    default:
        break;
    }
}

void CustomControl::mouseDown(Qt::MouseButton, Qt::KeyboardModifiers, QPoint, bool) {}
void CustomControl::mouseMove(Qt::KeyboardModifiers, QPoint) {}
void CustomControl::mouseUp(Qt::MouseButton, Qt::KeyboardModifiers, QPoint) {}

} // namespace vendrok::ui
