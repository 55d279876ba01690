#include "scale/commands/cmd_delete_message.h"

#include "scale/codecs/field_range.h"
#include "scale/commands/command_skeleton.h"
#include "scale/context/app_services.h"
#include "scale/context/busy_state.h"
#include "scale/context/scale_context.h"
#include "scale/log/log_level.h"
#include "scale/records/cmd_result.h"
#include "scale/session/scale_session.h"
#include "scale/wire/hex_text.h"
#include "scale/wire/wire_numbers.h"

#include <string>

namespace vendrok::scale {

namespace {

// Deleting every message of a CL5000 can take the scale up to a minute.
constexpr int kDeleteAllTimeOutMs = 60000;

bool deleteCl5000(ScaleSession& session, std::int32_t number)
{
    Bytes frame;
    if (number == kAllNumbers) {
        ScaleSession::TimeOutOverride longWait(session, kDeleteAllTimeOutMs);
        appendAscii(frame, "C41F30,01\n");
        return containsAscii(session.Exchange(frame, 1, true), "C001:O30\n\n");
    }
    appendAscii(frame, "C41F31,01" + HexDigits(static_cast<std::uint32_t>(number), 4) + "\n");
    return asChars(session.Exchange(frame, 1, true)).starts_with("C001:O31\n\n");
}

bool deleteLp16(ScaleSession& session, std::int32_t number)
{
    ScaleContext& ctx = session.context();
    Bytes frame{0x8E};
    appendBytes(frame, U16LEBytes(static_cast<std::uint32_t>(number)));
    return lp16Acknowledged(ctx, session.Exchange(frame, 0, true));
}

} // namespace

void CmdDeleteMessage(ScaleSession& session, WriteMode mode, std::int32_t number, CmdResult& result)
{
    ScaleContext& ctx = session.context();
    BusyGuard busy(ctx);
    const ProtocolGeneration generation = session.generation();
    if (mode == WriteMode::MemoryOnly || generation == ProtocolGeneration::CL5000J) {
        result.Msg = command_text::kSuccess;
        result.Error = 0;
        return;
    }
    startResult(result, 0);
    if (generation == ProtocolGeneration::LP15) {
        failCommand(ctx, result, command_text::kNotImplemented);
        return;
    }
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
    if (!fitsDeleteNumber(generation, number, kMessageNumberField)) {
        failCommand(ctx, result, kOutOfRangeText);
        return;
    }
    const bool deleted = generation == ProtocolGeneration::CL5000 ? deleteCl5000(session, number)
                                                                  : deleteLp16(session, number);
    if (deleted)
        succeedCommand(ctx, result);
    else
        failCommand(ctx, result, command_text::kNoAnswer);
}

} // namespace vendrok::scale
