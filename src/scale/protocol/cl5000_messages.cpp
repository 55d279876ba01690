/*
 * Reads, writes and deletes numbered messages with text frames and translates the scale's refusal
 * codes into failure texts. The three commands report differently: read fills the head of its
 * result, write returns a text that is empty on success, and remove returns whether the
 * confirmation came.
 */
#include "scale/protocol/cl5000_messages.h"

#include "scale/codecs/cl5000_field_reader.h"
#include "scale/codecs/cl5000_field_table.h"
#include "scale/codecs/cl_frames.h"
#include "scale/codecs/cl_message_text.h"
#include "scale/codecs/field_range.h"
#include "scale/codecs/message_codec.h"
#include "scale/commands/command_skeleton.h"
#include "scale/commands/wire_notes.h"
#include "scale/context/scale_context.h"
#include "scale/records/message_record.h"
#include "scale/session/scale_session.h"
#include "scale/wire/hex_text.h"

namespace vendrok::scale {

void Cl5000Messages::read(ScaleSession& session, std::int32_t number, MessageCmdRecord& result) const
{
    ScaleContext& ctx = session.context();
    Bytes frame;
    // Message 291 is asked for with "R30F01,012300" and a line feed.
    appendAscii(frame, "R30F01," + HexDigits(static_cast<std::uint32_t>(number), 4) + "00\n");
    const Bytes reply = session.Exchange(frame, 1, true);
    if (!ctx.CmdOK || reply.empty() || asChars(reply).starts_with("R30:E")) {
        // "No answer" is the default for a failed exchange, an empty reply and refusal codes other
        // than the two tested below. Only E82 and E99 get a text of their own.
        std::string_view text = command_text::kNoAnswer;
        if (asChars(reply).starts_with("R30:E82"))
            text = command_text::kNoData;
        else if (asChars(reply).starts_with("R30:E99"))
            text = kOutOfRangeText;
        failCommand(ctx, result.Result, text);
        return;
    }
    // A reply without the message text is no answer to this command: it must
    // not be logged as a success first.
    const T_FieldCL5000 item = ClGetField(reply, ClSlot::MessageText);
    if (!item.Found) {
        failCommand(ctx, result.Result, command_text::kNoAnswer);
        return;
    }
    // The lines come from the reply, but the number is taken from the request, so the result
    // carries the number the caller asked for.
    splitMessageText(item.Text, MessageSplit::Terminated, kLp16MessageReadLines, result.Message);
    result.Message.Number = number;
    succeedCommand(ctx, result.Result);
}

std::string Cl5000Messages::write(ScaleSession& session, const MessageRecord& message,
                                  CmdResult& status) const
{
    ScaleContext& ctx = session.context();
    startResult(status, 0);
    // Encoding comes first, but its notes are logged after the command line so that they appear
    // under the command they belong to.
    const EncodedFields text = encodeCl5000MessageText(message);
    logMessageWrite(session, message.Number);
    logFieldNotes(ctx, text);
    const std::string head = "W30F01," + HexDigits(static_cast<std::uint32_t>(message.Number), 4);
    const Bytes reply = session.Exchange(Cl5000DataFrame(head, cl5000MessageBody(text.bytes), 0), 0, true);
    // The text of the reply alone decides the outcome here; an empty reply contains neither code
    // and ends as "no answer".
    if (containsAscii(reply, "W30:O0001"))
        return {};
    return std::string(containsAscii(reply, "W30:O0099") ? kOutOfRangeText : command_text::kNoAnswer);
}

bool Cl5000Messages::remove(ScaleSession& session, std::int32_t number) const
{
    Bytes frame;
    if (number == kAllNumbers) {
        // The longer time-out is limited to this branch; the delete of a single message runs with
        // the session's usual one.
        ScaleSession::TimeOutOverride longWait(session, kClDeleteAllTimeOutMs);
        appendAscii(frame, "C41F30,01\n");
        return containsAscii(session.Exchange(frame, 1, true), "C001:O30\n\n");
    }
    // Message 291 gives "C41F31,010123". Its confirmation must open the reply, whereas the one for
    // deleting all messages may stand anywhere in it.
    appendAscii(frame, "C41F31,01" + HexDigits(static_cast<std::uint32_t>(number), 4) + "\n");
    return asChars(session.Exchange(frame, 1, true)).starts_with("C001:O31\n\n");
}

} // namespace vendrok::scale
