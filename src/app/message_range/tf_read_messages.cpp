/*
 * Reads the messages of a number range from the scale into the program's message set, on top of
 * the shared range window. Pressing the action button checks the range, asks before existing
 * messages are replaced, runs the read and shows either the messages table or a warning, then
 * closes the window. An opener that sets CloseAfterRead gets the read and the close without
 * either.
 */
#include "app/message_range/tf_read_messages.h"

#include "app/dialog/program_dialog.h"
#include "app/main_window/record_windows.h"
#include "app/main_window/tform1.h"
#include "app/program/program.h"
#include "app/services/window_services.h"

#include "controls/edits/ex_spin_edit.h"
#include "scale/commands/cmd_read_message_range.h"
#include "scale/context/scale_context.h"
#include "scale/log/log_level.h"
#include "scale/session/scale_session.h"

namespace vendrok::app {

const QString TF_ReadMessages::kNothingFound =
    QStringLiteral("Нет ни одного сообщения из указанного диапазона,\rсоздайте новое сообщение,\rменю "
                   "\"Редактировать\"\\\"Редактировать сообщение\".");

namespace {

const RangeWindowKind kKind{
    .objectName = "F_ReadMessages",
    .className = "TF_ReadMessages",
    .firstBounds = {1, 89999},
    .lastBounds = {1, 90000},
    // Five digits, so that the last number a range may reach can be typed.
    .typedDigits = 5,
    .heading = QStringLiteral("Чтение сообщений из указанного диапазона:"),
    .actionCaption = QStringLiteral("Прочитать"),
};

} // namespace

TF_ReadMessages::TF_ReadMessages(Program& program, QWidget* parent) : RangeWindow(program, parent, kKind)
{
    setWindowTitle(QStringLiteral("Чтение нескольких сообщений "));
}

void TF_ReadMessages::hideEvent(QHideEvent* event)
{
    // An opener may turn the table off for one showing; hiding puts the default back for the next.
    // CloseAfterRead is not touched here, so it keeps the value the opener gave it.
    ShowTableAfterRead = true;
    RangeWindow::hideEvent(event);
}

void TF_ReadMessages::Button1Click()
{
    scale::ScaleContext& ctx = program_.context();
    if (!rangeTaken())
        return;
    if (ctx.Records.messages().size() > 0 &&
        !program_.dialog().askYes(
            QStringLiteral("внимание"),
            QStringLiteral("В программе уже есть данные по сообщениям,\r\rпереписать их ?"), this)) {
        ctx.Log.LogLine(scale::LogError, "Отмена загрузки Сообщений");
        return;
    }
    {
        // CB_Break asks to hide the break button, so it goes in inverted. The block ends the
        // session first and the run after it, both before close() is called.
        Run run(*this, !program_.services().options().CB_Break);
        ctx.Log.ClearLog();
        scale::ScaleSession session(ctx);
        scale::CmdReadMessageRange(session, first()->GetIntValue(), last()->GetIntValue());
        if (!CloseAfterRead) {
            // The whole set is tested, not the messages of the range alone.
            if (ctx.Records.messages().size() == 0) {
                program_.dialog().ShowDialog(QStringLiteral("внимание"), kNothingFound,
                                             scale::DialogIcon::Warning, scale::DialogButtons::Ok, true,
                                             this);
            } else if (ShowTableAfterRead) {
                // This window closes once the table did.
                if (const auto& show = program_.Form1().recordWindows().showMessagesTable)
                    show();
            }
        }
    }
    close();
}

} // namespace vendrok::app
