/*
 * Shows a command's result on a label, converting its message to Qt text and choosing the colour
 * by its error code.
 */
#include "app/scale_settings/command_status_label.h"

#include "app/common/qt_text.h"

#include "scale/cmd_result.h"

#include <QLabel>

namespace vendrok::app {

void showCommandStatus(QLabel& label, const scale::CmdResult& status)
{
    label.setText(qtText(status.Msg.str()));
    label.setStyleSheet(status.Error ? QStringLiteral("color: red;") : QStringLiteral("color: blue;"));
}

} // namespace vendrok::app
