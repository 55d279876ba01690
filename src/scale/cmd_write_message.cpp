/*
 * Handles the command that writes one message: in memory-only mode it sets a confirming text and
 * refreshes the message's row, otherwise it answers with error 1 and a text.
 */
#include "scale/cmd_write_message.h"

#include "scale/app_services.h"
#include "scale/message_record.h"
#include "scale/row_refresh.h"
#include "scale/scale_context.h"

namespace vendrok::scale {

void CmdWriteMessage(ScaleContext& ctx, const MessageCmdRecord& message, MessageCmdRecord& result)
{
    // message and result must be separate objects: clearing result would otherwise empty the
    // message before the row refresh receives it.
    result = {};
    if (ctx.services.IsMemoryOnlyMode()) {
        result.Result.Msg = "Сообщение записано в память программы.";
        RefreshMessageRow(ctx, message, false);
        return;
    }
    // The exchange with the scale comes with the message commands.
    result.Result.Error = 1;
    result.Result.Msg = "Запись сообщения в весы пока не поддерживается.";
}

} // namespace vendrok::scale
