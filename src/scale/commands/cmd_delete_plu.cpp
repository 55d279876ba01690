#include "scale/commands/cmd_delete_plu.h"

#include "scale/codecs/cl_frames.h"
#include "scale/codecs/cl_goods_rules.h"
#include "scale/codecs/field_range.h"
#include "scale/commands/cmd_write_plu.h"
#include "scale/commands/command_skeleton.h"
#include "scale/commands/goods_texts.h"
#include "scale/context/app_services.h"
#include "scale/context/busy_state.h"
#include "scale/context/scale_context.h"
#include "scale/log/log_level.h"
#include "scale/records/goods_record.h"
#include "scale/session/scale_session.h"
#include "scale/store/record_store.h"
#include "scale/wire/hex_text.h"
#include "scale/wire/wire_numbers.h"

#include <string>

namespace vendrok::scale {

namespace {

constexpr std::string_view kDeleteFailed = "Ошибка \"Удаления PLU\".";
constexpr std::string_view kPleaseWait = "пожалуйста подождите...";
constexpr std::string_view kDeleteAllName = "Стереть данные по всем товарам";
constexpr std::string_view kDeleteOneName = "Стереть данные по товару № ";
constexpr std::string_view kTotalsName = "Стереть итоговые данные по товару № ";
constexpr std::string_view kCl5000OneDeleted = "C003:O13\n\n";
constexpr std::string_view kCl5000AllDeleted = "C003:O02\n\n";
// Deleting every PLU of a CL5000 takes the scale a while.
constexpr int kDeleteAllTimeOutMs = 60000;

constexpr std::uint8_t kLp16DeletePlu = 0x8D;
constexpr std::uint8_t kLp16ClearTotals = 0x92;

// The memory step: the PLU leaves the goods set (-999 matches no record).
void forgetPlu(ScaleSession& session, std::int32_t plu, CmdResult& result)
{
    ScaleContext& ctx = session.context();
    GoodsRecord gone;
    gone.PLU = plu;
    ctx.Records.removeGoods(gone.PLU);
    result.Msg = command_text::kSuccess;
    result.Error = 0;
}

// A number the generation has no frame for is refused before the link opens.
bool refuseNumber(ScaleSession& session, ProtocolGeneration generation, std::int32_t plu, CmdResult& result)
{
    ScaleContext& ctx = session.context();
    if (fitsDeleteNumber(generation, plu, pluField(generation)))
        return false;
    failCommand(ctx, result, plu == kAllNumbers ? command_text::kNotImplemented : kOutOfRangeText);
    return true;
}

bool deleteCl5000(ScaleSession& session, std::int32_t plu)
{
    ScaleContext& ctx = session.context();
    if (plu == kAllNumbers) {
        ScaleSession::TimeOutOverride longer(session, kDeleteAllTimeOutMs);
        const Bytes reply = session.Exchange(asBytes("C43A02\n"), 1, true);
        return ctx.CmdOK && asChars(reply).find(kCl5000AllDeleted) != std::string_view::npos;
    }
    const auto department = static_cast<std::uint32_t>(ClDepartment(session.params().CAS_Department));
    const std::string frame =
        "C43F13," + HexDigits(department, 2) + HexDigits(static_cast<std::uint32_t>(plu), 6) + "\n";
    const Bytes reply = session.Exchange(asBytes(frame), 1, true);
    return ctx.CmdOK && asChars(reply).starts_with(kCl5000OneDeleted);
}

bool deleteCl5000j(ScaleSession& session, std::int32_t plu)
{
    ScaleContext& ctx = session.context();
    Bytes data;
    appendBytes(data, U16LEBytes(static_cast<std::uint32_t>(ClDepartment(session.params().CAS_Department))));
    appendBytes(data, U32LEBytes(static_cast<std::uint32_t>(plu)));
    const Bytes reply = session.Exchange(Cl5000jFrame("WL", data), 0, true);
    return ctx.CmdOK && cl5000jAccepted(reply);
}

} // namespace

Bytes lp16DeletePluFrame(std::int32_t plu)
{
    Bytes frame{kLp16DeletePlu};
    appendBytes(frame, U32LEBytes(static_cast<std::uint32_t>(plu)));
    return frame;
}

void CmdDeletePLU(ScaleSession& session, WriteMode mode, std::int32_t plu, CmdResult& result)
{
    ScaleContext& ctx = session.context();
    BusyGuard busy(ctx);
    if (mode == WriteMode::MemoryOnly) {
        forgetPlu(session, plu, result);
        return;
    }
    startResult(result, 0);
    result.Msg = kDeleteFailed;
    const ProtocolGeneration generation = session.generation();
    if (refuseNumber(session, generation, plu, result) || session.OpenLink(result))
        return;
    const std::string department =
        generation == ProtocolGeneration::CL5000
            ? std::string(goods_text::kDepartment) + std::to_string(session.params().CAS_Department)
            : std::string();
    if (plu == kAllNumbers) {
        logCommandLine(ctx, kDeleteAllName, department);
        ctx.Log.LogLine(LogError, kPleaseWait);
    } else {
        logCommandLine(ctx, std::string(kDeleteOneName) + std::to_string(plu), department);
    }
    bool deleted = false;
    switch (generation) {
    case ProtocolGeneration::LP15: {
        // No delete command: an empty record under the number, written as a
        // command of its own with its own lines.
        GoodsRecord empty;
        empty.PLU = plu;
        GoodsRecord written;
        CmdWritePLU(session, mode, empty, written);
        if (written.Result.Error == 0)
            forgetPlu(session, plu, result);
        return;
    }
    case ProtocolGeneration::CL5000J:
        deleted = deleteCl5000j(session, plu);
        break;
    case ProtocolGeneration::CL5000:
        deleted = deleteCl5000(session, plu);
        break;
    case ProtocolGeneration::LP16:
        deleted = lp16Acknowledged(ctx, session.Exchange(lp16DeletePluFrame(plu), 0, true));
        break;
    }
    if (!deleted) {
        failCommand(ctx, result, command_text::kNoAnswer);
        return;
    }
    ctx.Log.LogLine(LogSuccess, command_text::kSuccess);
    forgetPlu(session, plu, result);
}

void CmdDeletePLUTotals(ScaleSession& session, std::int32_t plu, CmdResult& result)
{
    ScaleContext& ctx = session.context();
    BusyGuard busy(ctx);
    startResult(result, 0);
    const ProtocolGeneration generation = session.generation();
    if (generation != ProtocolGeneration::LP16) {
        failCommand(ctx, result, command_text::kNotImplemented);
        return;
    }
    if (!pluField(generation).holds(plu)) {
        failCommand(ctx, result, kOutOfRangeText);
        return;
    }
    if (session.OpenLink(result))
        return;
    logCommandLine(ctx, std::string(kTotalsName) + std::to_string(plu));
    Bytes frame{kLp16ClearTotals};
    appendBytes(frame, U32LEBytes(static_cast<std::uint32_t>(plu)));
    if (lp16Acknowledged(ctx, session.Exchange(frame, 0, true)))
        succeedCommand(ctx, result);
    else
        failCommand(ctx, result, command_text::kNoAnswer);
}

} // namespace vendrok::scale
