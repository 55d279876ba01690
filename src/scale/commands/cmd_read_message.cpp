#include "scale/commands/cmd_read_message.h"

#include "scale/codecs/field_range.h"
#include "scale/commands/command_skeleton.h"
#include "scale/commands/goods_texts.h"
#include "scale/commands/message_texts.h"
#include "scale/context/app_services.h"
#include "scale/context/busy_state.h"
#include "scale/context/scale_context.h"
#include "scale/protocol/message_protocol.h"
#include "scale/protocol/scale_protocol.h"
#include "scale/records/message_record.h"
#include "scale/records/record_lookup.h"
#include "scale/session/scale_session.h"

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

} // namespace

void readMessageFromScale(ScaleSession& session, std::int32_t number, MessageCmdRecord& result)
{
    ScaleContext& ctx = session.context();
    result = MessageCmdRecord{};
    result.Result.Error = 1;
    const MessageProtocol& messages = session.protocol().messages();
    if (messages.rules().keptInProgram) {
        // Nothing to ask the scale: the link is not even opened, so a scale
        // out of reach does not hide what memory holds.
        BusyGuard busy(ctx);
        readFromProgram(ctx, number, result);
        return;
    }
    if (session.OpenLink(result.Result))
        return;
    BusyGuard busy(ctx);
    if (!messages.rules().readable) {
        result.Result.Msg = message_text::kReadNotImplemented;
        return;
    }
    result.Result.Len = messages.rules().readLen;
    logCommandLine(ctx, message_text::kRead, std::string(message_text::kNumber) + std::to_string(number));
    // The number travels in two bytes (and is what goods refer to): any other
    // would read some other message.
    if (!kMessageNumberField.holds(number)) {
        failCommand(ctx, result.Result, kOutOfRangeText);
        return;
    }
    messages.read(session, number, result);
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
