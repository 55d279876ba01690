/*
 * Runs the message deletion as a chain of early exits. Cases that need no scale succeed at once, a
 * generation that cannot delete is refused before the link opens, and only then is the link
 * opened, the command logged and the number checked. The number check comes before remove, so a
 * number out of range sends no delete frame. Each exit leaves its outcome in result.
 */
#include "scale/commands/cmd_delete_message.h"

#include "scale/codecs/field_range.h"
#include "scale/commands/command_skeleton.h"
#include "scale/context/app_services.h"
#include "scale/context/busy_state.h"
#include "scale/context/scale_context.h"
#include "scale/log/log_level.h"
#include "scale/protocol/message_protocol.h"
#include "scale/protocol/scale_protocol.h"
#include "scale/records/cmd_result.h"
#include "scale/session/scale_session.h"

#include <string>

namespace vendrok::scale {

void CmdDeleteMessage(ScaleSession& session, WriteMode mode, std::int32_t number, CmdResult& result)
{
    ScaleContext& ctx = session.context();
    BusyGuard busy(ctx);
    const MessageProtocol& messages = session.protocol().messages();
    if (mode == WriteMode::MemoryOnly || messages.rules().keptInProgram) {
        result.Msg = command_text::kSuccess;
        result.Error = 0;
        return;
    }
    // The exit above fills Msg and Error itself because it returns before this call.
    startResult(result, 0);
    if (!messages.rules().deletable) {
        failCommand(ctx, result, command_text::kNotImplemented);
        return;
    }
    // A true return ends the command here, before its log line is written.
    if (session.OpenLink(result))
        return;
    if (number == kAllNumbers) {
        logCommandLine(ctx, "Стереть данные по всем сообщениям");
        ctx.Log.LogLine(LogError, "пожалуйста подождите...");
    } else {
        logCommandLine(ctx, "Стереть сообщение", " № " + std::to_string(number) + " ?");
    }
    // Two bytes carry the number (the CL5000 alone knows "all"): another
    // would delete some other message.
    if (!fitsDeleteNumber(session.generation(), number, kMessageNumberField)) {
        failCommand(ctx, result, kOutOfRangeText);
        return;
    }
    if (messages.remove(session, number))
        succeedCommand(ctx, result);
    else
        failCommand(ctx, result, command_text::kNoAnswer);
}

} // namespace vendrok::scale
