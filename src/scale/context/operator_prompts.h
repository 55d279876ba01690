#pragma once

#include "scale/context/app_service_kinds.h"

#include <optional>
#include <string>
#include <string_view>

namespace vendrok::scale {

// Asking the operator: the program-wide question dialog, the choice of a
// file, and the scale server's error box, which holds nothing up.
class OperatorPrompts {
public:
    virtual ~OperatorPrompts() = default;

    // Shows the modal dialog. True when it closed with the yes result; false
    // at once, showing nothing, while another such dialog is showing. Sets the
    // result code.
    virtual bool ShowDialog(std::string_view title, std::string_view text, DialogIcon icon,
                            DialogButtons buttons, bool centredText, AppWindow centreOn) = 0;
    virtual DialogResultCode dialogResultCode() const = 0;

    // A question acted on only when the dialog says yes and "Да" was really
    // pressed.
    bool askYes(std::string_view title, std::string_view text, AppWindow centreOn,
                DialogButtons buttons = DialogButtons::YesNo, bool centredText = true)
    {
        return ShowDialog(title, text, DialogIcon::Question, buttons, centredText, centreOn) &&
               dialogResultCode() == DialogResultCode::Yes;
    }

    // Shows a file dialog; empty title keeps the dialog's current one.
    // The chosen file, or nothing when cancelled.
    virtual std::optional<std::string> chooseFile(FileDialog dialog, std::string_view title) = 0;

    // The error box: shown by the GUI thread, on top of every window, without
    // holding anything up. Its handle closes exactly that box later (another
    // box of the same title stays); closing a box the operator closed
    // already, or kNoErrorBox, does nothing.
    virtual ErrorBoxHandle showErrorBox(std::string_view title, std::string_view text) = 0;
    virtual void closeErrorBox(ErrorBoxHandle box) = 0;
};

} // namespace vendrok::scale
