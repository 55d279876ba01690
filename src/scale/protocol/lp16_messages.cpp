/*
 * Reads, writes and deletes messages on an LP 1.6(II) scale, each with a single exchange whose
 * frame starts with an opcode and the message number. A read asks for a fixed count of data bytes
 * and sorts the reply into no answer, no data or a message before decoding it. Writes and deletes
 * expect just an acknowledgement, and a write also tells a refusal from silence.
 */
#include "scale/protocol/lp16_messages.h"

#include "scale/codecs/message_codec.h"
#include "scale/commands/command_skeleton.h"
#include "scale/commands/wire_notes.h"
#include "scale/context/scale_context.h"
#include "scale/records/message_record.h"
#include "scale/session/scale_session.h"
#include "scale/wire/wire_numbers.h"

namespace vendrok::scale {

namespace {

constexpr std::uint8_t kReadMessage = 0x83;
constexpr std::uint8_t kWriteMessage = 0x84;
constexpr std::uint8_t kDeleteMessage = 0x8E;

// An opcode and the message number in two bytes.
Bytes numberFrame(std::uint8_t opcode, std::int32_t number)
{
    Bytes frame{opcode};
    // Low byte first: deleting message 300 gives 8E 2C 01.
    appendBytes(frame, U16LEBytes(static_cast<std::uint32_t>(number)));
    return frame;
}

} // namespace

Lp16Messages::Lp16Messages() : MessageProtocol({.readLen = kLp16MessageReadBytes}) {}

void Lp16Messages::read(ScaleSession& session, std::int32_t number, MessageCmdRecord& result) const
{
    ScaleContext& ctx = session.context();
    const Bytes reply = session.Exchange(numberFrame(kReadMessage, number), kLp16MessageReadBytes, true);
    switch (classifyLp16MessageReply(reply, ctx.CmdOK != 0)) {
    case Lp16MessageReply::NoAnswer:
        failCommand(ctx, result.Result, command_text::kNoAnswer);
        return;
    case Lp16MessageReply::NoData:
        failCommand(ctx, result.Result, command_text::kNoData);
        return;
    case Lp16MessageReply::Message:
        break;
    }
    decodeLp16Message(reply, result.Message);
    // Set after the decoding, so the number asked for stands in the result.
    result.Message.Number = number;
    succeedCommand(ctx, result.Result);
}

std::string Lp16Messages::write(ScaleSession& session, const MessageRecord& message, CmdResult& status) const
{
    ScaleContext& ctx = session.context();
    startResult(status, 0);
    const EncodedFields text = encodeLpMessageText(message);
    logMessageWrite(session, message.Number);
    logFieldNotes(ctx, text);
    Bytes frame = numberFrame(kWriteMessage, message.Number);
    appendBytes(frame, text.bytes);
    const Bytes reply = session.Exchange(frame, 0, true);
    // 0xFF stands in for an empty reply: it is neither the acknowledgement nor the refusal, so the
    // write ends as unanswered.
    const std::uint8_t answer = reply.empty() ? 0xFF : reply[0];
    // An acknowledgement byte counts only when the exchange itself succeeded.
    if (ctx.CmdOK && answer == kLp16Ack)
        return {};
    return std::string(answer == kLp16Refusal ? command_text::kFormatError : command_text::kNoAnswer);
}

bool Lp16Messages::remove(ScaleSession& session, std::int32_t number) const
{
    return lp16Acknowledged(session.context(),
                            session.Exchange(numberFrame(kDeleteMessage, number), 0, true));
}

} // namespace vendrok::scale
