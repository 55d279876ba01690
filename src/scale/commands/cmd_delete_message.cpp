#include "scale/commands/cmd_delete_message.h"

#include "scale/codecs/field_range.h"
#include "scale/commands/command_skeleton.h"
#include "scale/context/app_services.h"
#include "scale/context/busy_state.h"
#include "scale/context/scale_context.h"
#include "scale/log/log_level.h"
#include "scale/records/cmd_result.h"
#include "scale/wire/hex_text.h"
#include "scale/wire/wire_numbers.h"

#include <string>

namespace vendrok::scale {

namespace {

// Deleting every message of a CL5000 can take the scale up to a minute.
constexpr int kDeleteAllTimeOutMs = 60000;

bool deleteCl5000(ScaleContext& ctx, std::int32_t number)
{
    Bytes frame;
    if (number == kAllNumbers) {
        ScaleLink::TimeOutOverride longWait(ctx.Link, kDeleteAllTimeOutMs);
        appendAscii(frame, "C41F30,01\n");
        return containsAscii(ctx.Link.Exchange(frame, 1, true), "C001:O30\n\n");
    }
    appendAscii(frame, "C41F31,01" + HexDigits(static_cast<std::uint32_t>(number), 4) + "\n");
    return asChars(ctx.Link.Exchange(frame, 1, true)).starts_with("C001:O31\n\n");
}

bool deleteLp16(ScaleContext& ctx, std::int32_t number)
{
    Bytes frame{0x8E};
    appendBytes(frame, U16LEBytes(static_cast<std::uint32_t>(number)));
    return lp16Acknowledged(ctx, ctx.Link.Exchange(frame, 0, true));
}

} // namespace

void CmdDeleteMessage(ScaleContext& ctx, std::int32_t number, CmdResult& result)
{
    BusyGuard busy(ctx);
    const ProtocolGeneration generation = ctx.services.connection().generation();
    if (ctx.services.IsMemoryOnlyMode() || generation == ProtocolGeneration::CL5000J) {
        result.Msg = command_text::kSuccess;
        result.Error = 0;
        return;
    }
    startResult(result, 0);
    if (generation == ProtocolGeneration::LP15) {
        failCommand(ctx, result, command_text::kNotImplemented);
        return;
    }
    if (ctx.Link.OpenLink(result))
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
    const bool deleted =
        generation == ProtocolGeneration::CL5000 ? deleteCl5000(ctx, number) : deleteLp16(ctx, number);
    if (deleted)
        succeedCommand(ctx, result);
    else
        failCommand(ctx, result, command_text::kNoAnswer);
}

} // namespace vendrok::scale
