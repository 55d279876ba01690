#include "scale/commands/cmd_read_message.h"

#include "scale/codecs/cl5000_field_reader.h"
#include "scale/codecs/cl5000_field_table.h"
#include "scale/codecs/cl_message_text.h"
#include "scale/codecs/field_range.h"
#include "scale/codecs/message_codec.h"
#include "scale/commands/command_skeleton.h"
#include "scale/commands/goods_texts.h"
#include "scale/commands/message_texts.h"
#include "scale/context/app_services.h"
#include "scale/context/busy_state.h"
#include "scale/context/scale_context.h"
#include "scale/log/log_level.h"
#include "scale/records/message_record.h"
#include "scale/records/record_lookup.h"
#include "scale/session/scale_session.h"
#include "scale/wire/hex_text.h"
#include "scale/wire/wire_numbers.h"

#include <string>

namespace vendrok::scale {

namespace {

constexpr std::string_view kNoneInMemory = "Данных по Сообщениям Нет в памяти программы.";
constexpr std::string_view kFromMemory = "Данные по Сообщению из памяти программы.";
constexpr std::string_view kNotInMemory = "Не найдено (№:%s) данных по Сообщению в памяти программы.";
// The text ends where the status field (64 characters) cuts it.
constexpr std::string_view kFromProgram = "Считано из программы, чтение из весов только при считывание това";

void readFromMemory(const ScaleContext& ctx, std::int32_t number, MessageCmdRecord& result)
{
    result.Result.Error = 1;
    result.Result.Msg = kNoneInMemory;
    if (ctx.Records.messages().empty())
        return;
    const long found = FindMessageByNumber(ctx.Records.messages(), number);
    if (found < 0) {
        result.Result.Msg = withNumber(kNotInMemory, number);
        return;
    }
    result.Message = ctx.Records.messages()[static_cast<std::size_t>(found)];
    result.Result.Error = 0;
    result.Result.Msg = kFromMemory;
}

// The CL5000J family keeps messages in program memory only: a number memory
// lacks gives an empty message numbered 0.
void readFromProgram(const ScaleContext& ctx, std::int32_t number, MessageCmdRecord& result)
{
    const long found = FindMessageByNumber(ctx.Records.messages(), number);
    if (found >= 0)
        result.Message = ctx.Records.messages()[static_cast<std::size_t>(found)];
    result.Result.Msg = kFromProgram;
    result.Result.Error = 0;
}

void readCl5000(ScaleSession& session, std::int32_t number, MessageCmdRecord& result)
{
    ScaleContext& ctx = session.context();
    Bytes frame;
    appendAscii(frame, "R30F01," + HexDigits(static_cast<std::uint32_t>(number), 4) + "00\n");
    const Bytes reply = session.Exchange(frame, 1, true);
    if (!ctx.CmdOK || reply.empty() || asChars(reply).starts_with("R30:E")) {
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
    splitMessageText(item.Text, MessageSplit::Terminated, kLp16MessageReadLines, result.Message);
    result.Message.Number = number;
    succeedCommand(ctx, result.Result);
}

void readLp16(ScaleSession& session, std::int32_t number, MessageCmdRecord& result)
{
    ScaleContext& ctx = session.context();
    Bytes frame{0x83};
    appendBytes(frame, U16LEBytes(static_cast<std::uint32_t>(number)));
    const Bytes reply = session.Exchange(frame, kLp16MessageReadBytes, true);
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
    result.Message.Number = number;
    succeedCommand(ctx, result.Result);
}

} // namespace

void readMessageFromScale(ScaleSession& session, std::int32_t number, MessageCmdRecord& result)
{
    ScaleContext& ctx = session.context();
    result = MessageCmdRecord{};
    result.Result.Error = 1;
    const ProtocolGeneration generation = session.generation();
    if (generation == ProtocolGeneration::CL5000J) {
        // Nothing to ask the scale: the link is not even opened, so a scale
        // out of reach does not hide what memory holds.
        BusyGuard busy(ctx);
        readFromProgram(ctx, number, result);
        return;
    }
    if (session.OpenLink(result.Result))
        return;
    BusyGuard busy(ctx);
    if (generation == ProtocolGeneration::LP15) {
        result.Result.Msg = message_text::kReadNotImplemented;
        return;
    }
    result.Result.Len = generation == ProtocolGeneration::CL5000 ? 1 : kLp16MessageReadBytes;
    logCommandLine(ctx, message_text::kRead, std::string(message_text::kNumber) + std::to_string(number));
    // The number travels in two bytes (and is what goods refer to): any other
    // would read some other message.
    if (!kMessageNumberField.holds(number)) {
        failCommand(ctx, result.Result, kOutOfRangeText);
        return;
    }
    if (generation == ProtocolGeneration::CL5000)
        readCl5000(session, number, result);
    else
        readLp16(session, number, result);
}

void CmdReadMessage(ScaleSession& session, WriteMode mode, std::int32_t number, MessageCmdRecord& result)
{
    ScaleContext& ctx = session.context();
    if (mode == WriteMode::MemoryOnly) {
        result = MessageCmdRecord{};
        readFromMemory(ctx, number, result);
        return;
    }
    readMessageFromScale(session, number, result);
}

} // namespace vendrok::scale
