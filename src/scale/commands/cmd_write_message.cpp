#include "scale/commands/cmd_write_message.h"

#include "scale/codecs/cl_frames.h"
#include "scale/codecs/field_range.h"
#include "scale/codecs/message_codec.h"
#include "scale/commands/command_skeleton.h"
#include "scale/commands/goods_texts.h"
#include "scale/commands/message_texts.h"
#include "scale/commands/wire_notes.h"
#include "scale/context/app_services.h"
#include "scale/context/busy_state.h"
#include "scale/context/scale_context.h"
#include "scale/log/log_level.h"
#include "scale/protocol/lp15_attempts.h"
#include "scale/records/message_record.h"
#include "scale/session/scale_session.h"
#include "scale/store/record_store.h"
#include "scale/wire/hex_text.h"
#include "scale/wire/wire_numbers.h"

#include <string>

namespace vendrok::scale {

namespace {

constexpr std::string_view kWrittenToMemory = "Сообщение записано в память программы.";
constexpr std::string_view kKeptInProgram =
    "Сохранено в программе, запись в весы только при выгрузке товара.";
constexpr std::string_view kNoSuchMessage = "Ошибка, нет такого (%s) номера сообщения.";

constexpr std::uint8_t kLp15WriteMessage = 0x00;
constexpr std::uint8_t kLp16WriteMessage = 0x84;

// What a generation's write came to: empty on success, else the failure text.
using Failure = std::string;

void logWriteLine(ScaleSession& session, std::int32_t number)
{
    ScaleContext& ctx = session.context();
    logCommandLine(ctx, message_text::kWrite, std::string(message_text::kNumber) + std::to_string(number));
}

Failure writeLp16(ScaleSession& session, const MessageRecord& message, CmdResult& status)
{
    ScaleContext& ctx = session.context();
    startResult(status, 0);
    const EncodedFields text = encodeLpMessageText(message);
    logWriteLine(session, message.Number);
    logFieldNotes(ctx, text);
    Bytes frame{kLp16WriteMessage};
    appendBytes(frame, U16LEBytes(static_cast<std::uint32_t>(message.Number)));
    appendBytes(frame, text.bytes);
    const Bytes reply = session.Exchange(frame, 0, true);
    const std::uint8_t answer = reply.empty() ? 0xFF : reply[0];
    if (ctx.CmdOK && answer == kLp16Ack)
        return {};
    return std::string(answer == kLp16Refusal ? command_text::kFormatError : command_text::kNoAnswer);
}

Failure writeCl5000(ScaleSession& session, const MessageRecord& message, CmdResult& status)
{
    ScaleContext& ctx = session.context();
    startResult(status, 0);
    const EncodedFields text = encodeCl5000MessageText(message);
    logWriteLine(session, message.Number);
    logFieldNotes(ctx, text);
    const std::string head = "W30F01," + HexDigits(static_cast<std::uint32_t>(message.Number), 4);
    const Bytes reply = session.Exchange(Cl5000DataFrame(head, cl5000MessageBody(text.bytes), 0), 0, true);
    if (containsAscii(reply, "W30:O0001"))
        return {};
    return std::string(containsAscii(reply, "W30:O0099") ? kOutOfRangeText : command_text::kNoAnswer);
}

// LP 1.5: the opcode, the number (answered with two zero bytes when the scale
// has no such message) and the text, each step answered; the command repeats
// the whole dialogue itself.
Failure writeLp15(ScaleSession& session, const MessageRecord& message, CmdResult& status)
{
    ScaleContext& ctx = session.context();
    startResult(status, 1);
    const EncodedFields text = encodeLpMessageText(message);
    Bytes last;
    bool refused = false;
    bool notesLogged = false;
    runLp15Attempts(
        session,
        [&] {
            logWriteLine(session, message.Number);
            if (!notesLogged)
                logFieldNotes(ctx, text);
            notesLogged = true;
            status.Len = 1;
            status.Error = 1;
        },
        [&] {
            refused = false;
            last = session.Exchange(Bytes{kLp15WriteMessage}, 1, true);
            if (!ctx.CmdOK)
                return true;
            // A zero byte is the scale's no to the opcode: nothing was written.
            if (last.size() == 1 && last[0] == 0) {
                refused = true;
                return true;
            }
            if (!session.SendFrame(U16BEBytes(static_cast<std::uint32_t>(message.Number))))
                return true;
            last = session.ReadReply(2);
            if (last.size() < 2 || (last[0] == 0 && last[1] == 0)) {
                if (last.size() == 2) {
                    status.Msg = withNumber(kNoSuchMessage, message.Number);
                    ctx.Log.LogLine(LogError, status.Msg);
                }
                return true;
            }
            if (session.SendFrame(text.bytes))
                last = session.ReadReply(1);
            return true;
        });
    if (ctx.CmdOK && last.size() == 1 && !refused)
        return {};
    if (!ctx.CmdOK)
        session.CloseLink();
    return std::string(command_text::kNoAnswer);
}

} // namespace

void CmdWriteMessage(ScaleSession& session, WriteMode mode, const MessageCmdRecord& message,
                     MessageCmdRecord& result)
{
    ScaleContext& ctx = session.context();
    const MessageCmdRecord copy = message;
    if (mode == WriteMode::MemoryOnly) {
        result = MessageCmdRecord{};
        result.Result.Msg = kWrittenToMemory;
        ctx.Records.keepMessage(copy.Message, session.model());
        return;
    }
    const ProtocolGeneration generation = session.generation();
    if (generation == ProtocolGeneration::CL5000J) {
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
    Failure failure;
    if (!kMessageNumberField.holds(m.Number)) {
        // Two bytes carry the number: another would overwrite some other message.
        logWriteLine(session, m.Number);
        failure = kOutOfRangeText;
    } else if (generation == ProtocolGeneration::LP15) {
        failure = writeLp15(session, m, result.Result);
    } else if (generation == ProtocolGeneration::CL5000) {
        failure = writeCl5000(session, m, result.Result);
    } else {
        failure = writeLp16(session, m, result.Result);
    }
    if (!failure.empty()) {
        failCommand(ctx, result.Result, failure);
        return;
    }
    succeedCommand(ctx, result.Result);
    ctx.Records.keepMessage(copy.Message, session.model());
}

} // namespace vendrok::scale
