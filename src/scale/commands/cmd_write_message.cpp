/*
 * Stores one message in the scale, in the program's message set, or in both. Memory-only mode and
 * protocols that keep messages in the program go straight to the set and return without opening
 * the link. Otherwise the scale comes first and the set follows only after a successful write, so
 * a message the scale refused does not appear in memory as written.
 */
#include "scale/commands/cmd_write_message.h"

#include "scale/codecs/field_range.h"
#include "scale/commands/command_skeleton.h"
#include "scale/context/app_services.h"
#include "scale/context/busy_state.h"
#include "scale/context/scale_context.h"
#include "scale/protocol/message_protocol.h"
#include "scale/protocol/scale_protocol.h"
#include "scale/records/message_record.h"
#include "scale/session/scale_session.h"
#include "scale/store/record_store.h"

#include <string>

namespace vendrok::scale {

namespace {

constexpr std::string_view kWrittenToMemory = "Сообщение записано в память программы.";
constexpr std::string_view kKeptInProgram =
    "Сохранено в программе, запись в весы только при выгрузке товара.";

} // namespace

void CmdWriteMessage(ScaleSession& session, WriteMode mode, const MessageCmdRecord& message,
                     MessageCmdRecord& result)
{
    ScaleContext& ctx = session.context();
    // Clearing result would wipe the input when both are the same object, so the steps below read
    // the copy.
    const MessageCmdRecord copy = message;
    if (mode == WriteMode::MemoryOnly) {
        result = MessageCmdRecord{};
        result.Result.Msg = kWrittenToMemory;
        ctx.Records.keepMessage(copy.Message, session.model());
        return;
    }
    const MessageProtocol& messages = session.protocol().messages();
    if (messages.rules().keptInProgram) {
        // Nothing goes to the scale now, so the link is not opened: a scale
        // out of reach must not keep the message from memory.
        ctx.Records.keepMessage(copy.Message, session.model());
        result.Result.Msg = kKeptInProgram;
        result.Result.Error = 0;
        return;
    }
    result = MessageCmdRecord{};
    result.Result.Error = 1;
    if (session.OpenLink(result.Result))
        return;
    BusyGuard busy(ctx);
    const MessageRecord& m = copy.Message;
    // An empty text means success. The range check and the protocol's write both report through
    // it, so they share the one failure exit below.
    std::string failure;
    if (!kMessageNumberField.holds(m.Number)) {
        // Two bytes carry the number: another would overwrite some other message.
        logMessageWrite(session, m.Number);
        failure = kOutOfRangeText;
    } else {
        failure = messages.write(session, m, result.Result);
    }
    if (!failure.empty()) {
        failCommand(ctx, result.Result, failure);
        return;
    }
    succeedCommand(ctx, result.Result);
    ctx.Records.keepMessage(copy.Message, session.model());
}

} // namespace vendrok::scale
