/*
 * Makes a press close the edit's open drop-down window without the click reopening it: mouseDown()
 * closes the window and sets noAction_, and the Click() that follows clears the flag and does
 * nothing else. With no window open, the press moves the focus to the edit.
 */
#include "controls/edits/edit_button.h"

#include "controls/edits/custom_combo_edit.h"
#include "platform/ui/canvas.h"

#include <QPainter>

namespace vendrok::controls {

TEditButton::TEditButton(TCustomComboEdit* editor, QWidget* parent) : TExSpeedButton(parent), editor_(editor)
{
}

void TEditButton::mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos, bool doubleClick)
{
    if (button == Qt::LeftButton && editor_ != nullptr) {
        // Recorded before ClosePopup() can change the answer.
        noAction_ = editor_->popup() != nullptr && editor_->popupVisible();
        if (editor_->popupVisible()) {
            editor_->ClosePopup(acceptOnClose_);
        } else if ((editor_->focusPolicy() & Qt::TabFocus) && editor_->isEnabled() && editor_->isVisible() &&
                   !editor_->hasFocus()) {
            editor_->setFocus(Qt::MouseFocusReason);
        }
    }
    TExSpeedButton::mouseDown(button, shift, pos, doubleClick);
}

void TEditButton::Click()
{
    if (noAction_) {
        noAction_ = false;
        return;
    }
    TExSpeedButton::Click();
}

void TEditButton::paint(QPainter& painter)
{
    TExSpeedButton::paint(painter);
    // A pressed button returns early and keeps its whole face, without the separator lines.
    if (state() == ButtonState::Down)
        return;
    // A separator along the left edge, between the text and the button.
    ui::fillRect(painter, QRect(0, 0, 1, height() - 1), newLook() ? ui::clBtnFace : ui::clBtnShadow);
    ui::fillRect(painter, QRect(1, 1, 1, height() - 3), ui::clBtnHighlight);
}

} // namespace vendrok::controls
