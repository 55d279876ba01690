/*
 * Shows, paints and closes the window an edit drops down. FinishPopup is where closing is decided,
 * yet it neither hides the window nor hands over a value: it passes the accept flag to the
 * registered callback, and does nothing when none is set.
 */
#include "controls/edits/popup_window.h"

#include "platform/ui/canvas.h"

#include <QPainter>

namespace vendrok::controls {

TPopupWindow::TPopupWindow(QWidget* editor) : ui::CustomControl(editor, true), editor_(editor)
{
    // The flag keeps clicks from taking the focus, and WA_ShowWithoutActivating below does the
    // same for show().
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus |
                   Qt::WindowStaysOnTopHint | Qt::NoDropShadowWindowHint);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setContentsMargins(1, 1, 1, 1);
    hide();
}

void TPopupWindow::FinishPopup(bool accept)
{
    if (closeNotify_)
        closeNotify_(this, accept);
}

void TPopupWindow::ShowAt(QPoint origin)
{
    move(origin);
    show();
    raise();
}

void TPopupWindow::HideWindow()
{
    hide();
}

void TPopupWindow::RepaintEditor()
{
    if (editor_ != nullptr)
        editor_->repaint();
}

void TPopupWindow::paint(QPainter& painter)
{
    QRect r = rect();
    ui::fillRect(painter, r, ui::clBtnFace);
    ui::frame3D(painter, r, ui::clWindowFrame, ui::clWindowFrame);
}

void TPopupWindow::mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers, QPoint pos)
{
    // Qt sends the release to the widget that got the press, so a press inside dragged out and
    // released there finishes with accept false.
    if (button == Qt::LeftButton)
        FinishPopup(rect().contains(pos));
}

} // namespace vendrok::controls
