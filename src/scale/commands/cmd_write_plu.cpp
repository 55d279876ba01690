/*
 * Writes one goods record to program memory, and in the scale mode sends it to the scale first.
 * GoodsWriteFrames carries the work: it may arrive already filled by BuildGoodsWriteFrames, and
 * the write rebuilds it when it does not match the record and model. The protocol's goods part
 * then sends the frames, and the goods set changes only when that reports no failure.
 */
#include "scale/commands/cmd_write_plu.h"

#include "scale/commands/command_skeleton.h"
#include "scale/context/app_services.h"
#include "scale/context/busy_state.h"
#include "scale/context/scale_context.h"
#include "scale/log/log_level.h"
#include "scale/protocol/goods_protocol.h"
#include "scale/protocol/scale_protocol.h"
#include "scale/session/scale_session.h"
#include "scale/store/record_store.h"

#include <string>

namespace vendrok::scale {

namespace {

constexpr std::string_view kMemoryOnly = "Данные по Товару записаны в память программы.";

void buildFrames(ScaleSession& session, const GoodsRecord& record, ScaleModel model, GoodsWriteFrames& frames)
{
    // builtFor compares this address and the model, not the contents, so the record must stay
    // unchanged between building and writing.
    frames.source = &record;
    frames.model = model;
    frames.copy = record;
    frames.frame.clear();
    frames.continuation.clear();
    session.protocol().goods().buildWrite(session, frames);
}

} // namespace

void BuildGoodsWriteFrames(ScaleSession& session, WriteMode mode, const GoodsRecord& record,
                           GoodsWriteFrames& frames)
{
    frames.source = nullptr;
    if (mode == WriteMode::MemoryOnly)
        return;
    buildFrames(session, record, session.model(), frames);
}

void CmdWritePLU(ScaleSession& session, WriteMode mode, const GoodsRecord& record, GoodsRecord& result)
{
    // Fresh frames have a null source, so builtFor fails and the other overload builds them.
    GoodsWriteFrames frames;
    CmdWritePLU(session, mode, record, frames, result);
}

void CmdWritePLU(ScaleSession& session, WriteMode mode, const GoodsRecord& record, GoodsWriteFrames& frames,
                 GoodsRecord& result)
{
    ScaleContext& ctx = session.context();
    CmdResult status;
    if (mode == WriteMode::MemoryOnly) {
        status.Msg = kMemoryOnly;
        GoodsRecord copy = record;
        ctx.Records.putGoods(copy);
        result = copy;
        result.Result = status;
        return;
    }
    status.Error = 1;
    // A true return ends the write before any frame is used; source stays set, so a retry can
    // reuse the frames.
    if (session.OpenLink(status)) {
        result = record;
        result.Result = status;
        return;
    }
    {
        BusyGuard busy(ctx);
        startResult(status, 0);
        const ScaleModel model = session.model();
        if (!frames.builtFor(record, model))
            buildFrames(session, record, model, frames);
        const std::string failure = session.protocol().goods().write(session, frames, status);
        if (failure.empty()) {
            ctx.Log.LogLine(LogSuccess, command_text::kSuccess);
            // Stores the copy, not record, so memory holds the values as the model takes them.
            ctx.Records.putGoods(frames.copy);
            // Passes false because the success line is already logged above.
            succeedCommand(ctx, status, false);
        } else {
            failCommand(ctx, status, failure);
        }
    }
    // The frames are spent: whatever is built next starts afresh.
    frames.source = nullptr;
    result = std::move(frames.copy);
    result.Result = std::move(status);
}

} // namespace vendrok::scale
