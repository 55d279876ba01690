/*
 * Deletes a run of PLUs in one loop, after opening the link up front. The protocol's range rules
 * choose between sending each delete directly and running the full one-PLU command, and whether
 * progress shows before or after each deletion. The loop ends at the first failure, at the end of
 * the range or at a stop request, and the outcome is reported once the goods set's batch has
 * closed.
 */
#include "scale/commands/cmd_delete_plu_range.h"

#include "scale/commands/bulk_transfer_guard.h"
#include "scale/commands/cmd_delete_plu.h"
#include "scale/commands/command_skeleton.h"
#include "scale/commands/goods_texts.h"
#include "scale/context/busy_state.h"
#include "scale/context/job_progress.h"
#include "scale/context/options_source.h"
#include "scale/context/scale_context.h"
#include "scale/log/log_level.h"
#include "scale/protocol/goods_protocol.h"
#include "scale/protocol/scale_protocol.h"
#include "scale/records/goods_record.h"
#include "scale/session/scale_session.h"
#include "scale/store/record_store.h"

#include <string>

namespace vendrok::scale {

void CmdDeletePLURange(ScaleSession& session, WriteMode mode, std::int32_t first, std::int32_t last,
                       CmdResult& result)
{
    ScaleContext& ctx = session.context();
    BusyGuard busy(ctx);
    // Declared after busy, so it is destroyed first: the closing blank line is logged while the
    // busy guard still holds, also when the range is refused.
    BulkTransferGuard bulk(ctx);
    startResult(result, 0);
    if (first < 1 || last > goods_text::kLastRangePlu) {
        failCommand(ctx, result, goods_text::kBadRange);
        return;
    }
    if (session.OpenLink(result))
        return;
    ctx.Log.LogLine(LogCommand, "команда \"Стереть товары\" от " + std::to_string(first) + " до " +
                                    std::to_string(last) + " ");
    ctx.progress.setProgressLabel(std::to_string(first));
    ctx.progress.SetGaugeRange(first, last);
    ctx.progress.setGaugePercentText(true);

    const GoodsProtocol& goods = session.protocol().goods();
    const RangeDeleteRules rules = goods.rules().rangeDelete;
    // A direct delete goes straight through the link, without the command's
    // own lines; the others run the one-PLU command.
    CmdResult deletion;
    auto deleteOne = [&](std::int32_t n) {
        if (!rules.direct) {
            CmdDeletePLU(session, mode, n, deletion);
            return deletion.Error == 0;
        }
        if (!goods.remove(session, n))
            return false;
        // The direct path skips CmdDeletePLU, so the goods set has to be updated here.
        ctx.Records.removeGoods(n);
        return true;
    };
    // The option is read once, so changing it during the loop has no effect on this run.
    const bool pump = rules.progressAfter && !ctx.optionsSource.options().CB_Break;
    bool failed = false;
    {
        // The goods set is sorted and shown once, at the end.
        RecordStore::Batch refresh(ctx.Records);
        std::int32_t n = first;
        do {
            if (!rules.progressAfter)
                ShowProgress(ctx, n, session.model());
            failed = !deleteOne(n);
            if (rules.progressAfter) {
                ctx.progress.setProgressLabel(std::to_string(n));
                ShowProgress(ctx, n, session.model());
            }
            if (pump)
                ctx.progress.pumpEvents();
            // For 5 to 7 the loop ends with n at 8. The tests come after the deletion, so a stop
            // request made during 6 leaves 5 and 6 deleted and 7 untouched, and does not set
            // failed.
            ++n;
        } while (!failed && n <= last && !ctx.AbortFlag);
    }
    if (failed) {
        // Only the one-PLU command fills deletion, and its text says why that PLU failed.
        failCommand(ctx, result,
                    rules.ownFailureText ? deletion.Msg.str() : std::string(command_text::kNoAnswer));
        return;
    }
    // With this rule set, a loop without a failed deletion still counts as failed unless CmdOK is
    // set at its end.
    if (rules.needsLastExchange && !ctx.CmdOK) {
        failCommand(ctx, result, command_text::kNoAnswer);
        return;
    }
    succeedCommand(ctx, result);
}

} // namespace vendrok::scale
