/*
 * Fetches one goods record by PLU, from the scale or, in the other write modes, from the goods set
 * in memory. The scale read may leave part of the decoding undone: the overload without left runs
 * that part at once, while a caller of the other must run it on result itself. Both routes start
 * from a cleared record with Error 1, so an early return cannot pass for success.
 */
#include "scale/commands/cmd_read_plu.h"

#include "scale/codecs/field_range.h"
#include "scale/commands/command_skeleton.h"
#include "scale/commands/goods_texts.h"
#include "scale/context/busy_state.h"
#include "scale/context/scale_context.h"
#include "scale/protocol/goods_protocol.h"
#include "scale/protocol/scale_protocol.h"
#include "scale/records/record_lookup.h"
#include "scale/session/scale_session.h"
#include "scale/store/record_store.h"

namespace vendrok::scale {

namespace {

constexpr std::string_view kFromMemory = "Данные по Товару из памяти программы.";
constexpr std::string_view kMemoryEmpty = "Данных по Товару Нет в памяти программы.";
constexpr std::string_view kNotInMemory = "Не найдено (PLU:%s) данных по Товару в памяти программы.";

} // namespace

void readPluFromScale(ScaleSession& session, std::int32_t plu, bool allDepartments, GoodsRecord& result,
                      GoodsDecodingLeft& left)
{
    // Emptied before anything can return, so that a step left by an earlier read is not run on
    // this record.
    left = nullptr;
    ScaleContext& ctx = session.context();
    result = GoodsRecord{};
    result.Result.Error = 1;
    if (session.OpenLink(result.Result))
        return;
    BusyGuard busy(ctx);
    // The limits depend on the scale's generation, and a number outside them is refused before any
    // request for it is made.
    if (!pluField(session.generation()).holds(plu)) {
        startResult(result.Result, 0);
        failCommand(ctx, result.Result, kOutOfRangeText);
        return;
    }
    session.protocol().goods().readLeavingDecoding(session, plu, allDepartments, result, left);
}

void readPluFromScale(ScaleSession& session, std::int32_t plu, bool allDepartments, GoodsRecord& result)
{
    GoodsDecodingLeft left;
    readPluFromScale(session, plu, allDepartments, result, left);
    if (left)
        left(result);
}

void CmdReadPLU(ScaleSession& session, WriteMode mode, std::int32_t plu, bool allDepartments,
                GoodsRecord& result)
{
    ScaleContext& ctx = session.context();
    if (mode == WriteMode::ScaleAndMemory) {
        readPluFromScale(session, plu, allDepartments, result);
        return;
    }
    result = GoodsRecord{};
    result.Result.Error = 1;
    result.Result.Msg = kMemoryEmpty;
    if (ctx.Records.goods().empty())
        return;
    const long found = FindGoodsByPLU(ctx.Records.goods(), plu);
    if (found < 0) {
        result.Result.Msg = withNumber(kNotInMemory, plu);
        return;
    }
    result = ctx.Records.goods()[static_cast<std::size_t>(found)];
    // The copy brings along the Result stored with the record, so both fields are overwritten with
    // the outcome of this lookup.
    result.Result.Error = 0;
    result.Result.Msg = kFromMemory;
}

void CmdReadPLU(ScaleSession& session, WriteMode mode, std::int32_t plu, GoodsRecord& result)
{
    CmdReadPLU(session, mode, plu, false, result);
}

} // namespace vendrok::scale
