/*
 * Deletes a PLU or clears its sales totals through the goods protocol, whose rules choose the
 * path. A deletion checks the number, opens the link, logs the command, then either overwrites the
 * PLU with an empty record or sends a delete. forgetPlu runs last on both paths and only after
 * success, so a failed deletion leaves the goods set as it was. Clearing totals does not touch the
 * goods set.
 */
#include "scale/commands/cmd_delete_plu.h"

#include "scale/codecs/field_range.h"
#include "scale/commands/cmd_write_plu.h"
#include "scale/commands/command_skeleton.h"
#include "scale/commands/goods_texts.h"
#include "scale/context/busy_state.h"
#include "scale/context/scale_context.h"
#include "scale/log/log_level.h"
#include "scale/protocol/goods_protocol.h"
#include "scale/protocol/scale_protocol.h"
#include "scale/records/goods_record.h"
#include "scale/session/scale_session.h"
#include "scale/store/record_store.h"

#include <string>

namespace vendrok::scale {

namespace {

constexpr std::string_view kDeleteFailed = "Ошибка \"Удаления PLU\".";
constexpr std::string_view kPleaseWait = "пожалуйста подождите...";
constexpr std::string_view kDeleteAllName = "Стереть данные по всем товарам";
constexpr std::string_view kDeleteOneName = "Стереть данные по товару № ";
constexpr std::string_view kTotalsName = "Стереть итоговые данные по товару № ";

// The memory step: the PLU leaves the goods set (-999 matches no record).
void forgetPlu(ScaleSession& session, std::int32_t plu, CmdResult& result)
{
    ScaleContext& ctx = session.context();
    ctx.Records.removeGoods(plu);
    result.Msg = command_text::kSuccess;
    result.Error = 0;
}

// A number the generation has no frame for is refused before the link opens.
bool refuseNumber(ScaleSession& session, std::int32_t plu, CmdResult& result)
{
    ScaleContext& ctx = session.context();
    const ProtocolGeneration generation = session.generation();
    if (fitsDeleteNumber(generation, plu, pluField(generation)))
        return false;
    // -999 gets its own text: it asks for a deletion of everything that the generation does not
    // have, while any other number here is outside the PLU field.
    failCommand(ctx, result, plu == kAllNumbers ? command_text::kNotImplemented : kOutOfRangeText);
    return true;
}

} // namespace

void CmdDeletePLU(ScaleSession& session, WriteMode mode, std::int32_t plu, CmdResult& result)
{
    ScaleContext& ctx = session.context();
    BusyGuard busy(ctx);
    if (mode == WriteMode::MemoryOnly) {
        forgetPlu(session, plu, result);
        return;
    }
    startResult(result, 0);
    // Default text for the empty-write path below, which puts no message of its own into result
    // when the write fails.
    result.Msg = kDeleteFailed;
    const GoodsProtocol& goods = session.protocol().goods();
    // The order matters: a refused number short-circuits the test, so the link stays closed.
    if (refuseNumber(session, plu, result) || session.OpenLink(result))
        return;
    const std::string department =
        goods.rules().deleteNamesDepartment
            ? std::string(goods_text::kDepartment) + std::to_string(session.params().CAS_Department)
            : std::string();
    if (plu == kAllNumbers) {
        logCommandLine(ctx, kDeleteAllName, department);
        ctx.Log.LogLine(LogError, kPleaseWait);
    } else {
        logCommandLine(ctx, std::string(kDeleteOneName) + std::to_string(plu), department);
    }
    if (goods.rules().deletesByEmptyWrite) {
        // Written as a command of its own with its own lines.
        GoodsRecord empty;
        // Only the number is set; the other fields keep their defaults, and those are what
        // overwrite the PLU.
        empty.PLU = plu;
        GoodsRecord written;
        CmdWritePLU(session, mode, empty, written);
        // The write reports into written, so result is completed only here. On failure result is
        // left as it stands and the PLU stays in the goods set.
        if (written.Result.Error == 0)
            forgetPlu(session, plu, result);
        return;
    }
    if (!goods.remove(session, plu)) {
        failCommand(ctx, result, command_text::kNoAnswer);
        return;
    }
    // Only the log line is written here; forgetPlu then fills result.
    ctx.Log.LogLine(LogSuccess, command_text::kSuccess);
    forgetPlu(session, plu, result);
}

void CmdDeletePLUTotals(ScaleSession& session, std::int32_t plu, CmdResult& result)
{
    ScaleContext& ctx = session.context();
    BusyGuard busy(ctx);
    startResult(result, 0);
    const GoodsProtocol& goods = session.protocol().goods();
    if (!goods.rules().keepsTotals) {
        failCommand(ctx, result, command_text::kNotImplemented);
        return;
    }
    // This is the plain field test, without the separate handling of -999 that deletions get from
    // fitsDeleteNumber.
    if (!pluField(session.generation()).holds(plu)) {
        failCommand(ctx, result, kOutOfRangeText);
        return;
    }
    if (session.OpenLink(result))
        return;
    logCommandLine(ctx, std::string(kTotalsName) + std::to_string(plu));
    if (goods.clearTotals(session, plu))
        succeedCommand(ctx, result);
    else
        failCommand(ctx, result, command_text::kNoAnswer);
}

} // namespace vendrok::scale
