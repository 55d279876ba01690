#include "scale/commands/cmd_read_plu.h"

#include "scale/codecs/cl5000_goods_codec.h"
#include "scale/codecs/cl5000j_goods_codec.h"
#include "scale/codecs/cl_frames.h"
#include "scale/codecs/field_range.h"
#include "scale/codecs/lp15_goods_codec.h"
#include "scale/codecs/lp16_goods_codec.h"
#include "scale/commands/command_skeleton.h"
#include "scale/commands/goods_texts.h"
#include "scale/context/app_services.h"
#include "scale/context/busy_state.h"
#include "scale/context/scale_context.h"
#include "scale/log/log_level.h"
#include "scale/protocol/lp15_attempts.h"
#include "scale/records/message_lines.h"
#include "scale/records/record_lookup.h"
#include "scale/session/scale_session.h"
#include "scale/store/record_store.h"
#include "scale/wire/hex_text.h"
#include "scale/wire/wire_numbers.h"

#include <string>
#include <vector>

namespace vendrok::scale {

namespace {

constexpr std::string_view kFromMemory = "Данные по Товару из памяти программы.";
constexpr std::string_view kMemoryEmpty = "Данных по Товару Нет в памяти программы.";
constexpr std::string_view kNotInMemory = "Не найдено (PLU:%s) данных по Товару в памяти программы.";
constexpr std::string_view kReadName = "Считать данные PLU";
constexpr std::string_view kMismatch = "Несоответствие, запрашиваемый PLU: %s полученный PLU: %s";
constexpr std::string_view kCl5000NoData = ".N=0000.";

constexpr std::uint8_t kLp15ReadGoods = 0x05;
constexpr std::uint8_t kLp16ReadGoods = 0x81;
constexpr int kLp15NoDataWaitMs = 1000;
// The CL5000J-family key: department 1 in the millions.
constexpr std::uint32_t kCl5000jKeyBase = 1000000;

ScaleTextRules textRules(const ScaleContext& ctx)
{
    return {ctx.FieldSeparator, ctx.LineMarker};
}

std::string numberSuffix(std::int32_t plu)
{
    return std::string(goods_text::kNumber) + std::to_string(plu);
}

std::string departmentSuffix(std::int32_t plu, std::int32_t department)
{
    return numberSuffix(plu) + std::string(goods_text::kDepartment) + std::to_string(department);
}

// The record decoded from a reply becomes the result, its head saying success.
void takeRecord(ScaleSession& session, GoodsRecord& result, GoodsRecord record, bool logSuccess)
{
    ScaleContext& ctx = session.context();
    result = std::move(record);
    result.Result = CmdResult{};
    succeedCommand(ctx, result.Result, logSuccess);
}

void readLp15(ScaleSession& session, std::int32_t plu, GoodsRecord& result)
{
    ScaleContext& ctx = session.context();
    Bytes goods;
    bool noData = false;
    runLp15Attempts(
        session,
        [&] {
            startResult(result.Result, 1);
            logCommandLine(ctx, goods_text::kReadPluData, numberSuffix(plu));
        },
        [&] {
            goods.clear();
            const Bytes answer = session.Exchange(Bytes{kLp15ReadGoods}, 1, true);
            if (!ctx.CmdOK || (answer.size() == 1 && answer[0] == 0))
                return true;
            if (!session.SendFrame(U16BEBytes(static_cast<std::uint32_t>(plu))))
                return true;
            const Bytes head = session.ReadReply(2);
            if (head.size() == 2 && head[0] == 0 && head[1] == 0) {
                noData = true;
                return false;
            }
            if (head.size() == 2)
                goods = session.ReadReply(kLp15GoodsReplyBytes);
            return true;
        });
    if (noData) {
        failCommand(ctx, result.Result, command_text::kNoData);
        // The scale needs a moment after a number it has no goods for.
        session.Pause(kLp15NoDataWaitMs);
        return;
    }
    if (!ctx.CmdOK || goods.size() != kLp15GoodsReplyBytes) {
        if (!ctx.CmdOK)
            session.CloseLink();
        failCommand(ctx, result.Result, command_text::kNoAnswer);
        return;
    }
    DecodedGoods decoded = decodeLp15Goods(goods, textRules(ctx));
    if (!decoded.ok()) {
        failCommand(ctx, result.Result, decoded.error);
        return;
    }
    ctx.Log.LogLine(LogSuccess, command_text::kSuccess);
    if (decoded.record.PLU != plu) {
        std::string line = withNumber(kMismatch, plu);
        ctx.Log.LogLine(LogError, withNumber(line, decoded.record.PLU));
    }
    takeRecord(session, result, std::move(decoded.record), false);
}

void readLp16(ScaleSession& session, std::int32_t plu, GoodsRecord& result)
{
    ScaleContext& ctx = session.context();
    startResult(result.Result, kLp16GoodsReplyDataBytes);
    logCommandLine(ctx, kReadName, numberSuffix(plu));
    Bytes frame{kLp16ReadGoods};
    appendBytes(frame, U32LEBytes(static_cast<std::uint32_t>(plu)));
    const Bytes reply = session.Exchange(frame, kLp16GoodsReplyDataBytes, true);
    if (!lp16Acknowledged(ctx, reply)) {
        const bool refused = !reply.empty() && reply[0] == kLp16Refusal;
        failCommand(ctx, result.Result, refused ? command_text::kNoData : command_text::kNoAnswer);
        return;
    }
    DecodedGoods decoded = decodeLp16Goods(reply, textRules(ctx));
    if (!decoded.ok()) {
        failCommand(ctx, result.Result, decoded.error);
        return;
    }
    takeRecord(session, result, std::move(decoded.record), true);
}

// The departments a CL5000 read asks, in order: the connection's first.
std::vector<std::int32_t> cl5000Departments(std::int32_t department, bool allDepartments)
{
    std::vector<std::int32_t> out{department};
    if (allDepartments)
        for (std::int32_t d = ConnectionParams::kDepartmentBounds.min;
             d <= ConnectionParams::kDepartmentBounds.max; ++d)
            if (d != department)
                out.push_back(d);
    return out;
}

void readCl5000(ScaleSession& session, std::int32_t plu, bool allDepartments, GoodsRecord& result)
{
    ScaleContext& ctx = session.context();
    startResult(result.Result, 1);
    const std::int32_t department = session.params().CAS_Department;
    logCommandLine(ctx, kReadName, departmentSuffix(plu, department));
    Bytes reply;
    for (const std::int32_t d : cl5000Departments(department, allDepartments)) {
        const std::string frame = "R13F" + HexDigits(static_cast<std::uint32_t>(d), 2) +
                                  HexDigits(static_cast<std::uint32_t>(plu), 6) + ",00\n";
        reply = session.Exchange(asBytes(frame), 1, true);
        if (asChars(reply).find(kCl5000NoData) == std::string_view::npos || ctx.AbortFlag)
            break;
    }
    if (asChars(reply).find(kCl5000NoData) != std::string_view::npos) {
        failCommand(ctx, result.Result, command_text::kNoData);
        return;
    }
    GoodsRecord record;
    if (!ctx.CmdOK || reply.empty() || !ParseClPLU(reply, record)) {
        failCommand(ctx, result.Result, command_text::kNoAnswer);
        return;
    }
    takeRecord(session, result, std::move(record), false);
}

// One CL5000J-family read frame ("RL", or "Rl" for the rest of a CL3000
// message): empty when it went well, else the failure text.
std::string exchangeCl5000jRead(ScaleSession& session, std::string_view letters, std::uint32_t key,
                                Bytes& reply)
{
    ScaleContext& ctx = session.context();
    reply = session.Exchange(Cl5000jFrame(letters, U32LEBytes(key)), 1, true);
    if (ctx.CmdOK && cl5000jRefused(reply))
        return std::string(command_text::kNoData);
    if (!ctx.CmdOK || reply.empty())
        return std::string(command_text::kNoAnswer);
    if (!cl5000jReplySound(reply))
        return std::string(kGarbledReplyText);
    return {};
}

void readCl5000j(ScaleSession& session, std::int32_t plu, ScaleModel model, GoodsRecord& result)
{
    ScaleContext& ctx = session.context();
    startResult(result.Result, 1);
    logCommandLine(ctx, kReadName, departmentSuffix(plu, session.params().CAS_Department));
    const std::uint32_t key = static_cast<std::uint32_t>(plu) + kCl5000jKeyBase;
    Bytes reply;
    std::string failure = exchangeCl5000jRead(session, "RL", key, reply);
    if (!failure.empty()) {
        failCommand(ctx, result.Result, failure);
        return;
    }
    DecodedCl5000jGoods decoded = decodeCl5000jGoods(reply, model, textRules(ctx));
    if (!decoded.goods.ok()) {
        failCommand(ctx, result.Result, decoded.goods.error);
        return;
    }
    if (decoded.continuationBytes > 0) {
        failure = exchangeCl5000jRead(session, "Rl", key, reply);
        if (!failure.empty()) {
            failCommand(ctx, result.Result, failure);
            return;
        }
        appendCl3000Continuation(decoded, reply);
    }
    const std::int32_t number = decoded.goods.record.MessageStr;
    if (number > 0) {
        // The scale keeps the message only inside its goods; a reply that
        // names it without text must not take it from memory.
        MessageCmdRecord message;
        message.Message = messageFromGoodsText(decoded.messageText, number, model);
        if (!messageIsEmpty(message.Message, model))
            ctx.Records.putMessage(message.Message);
    }
    takeRecord(session, result, std::move(decoded.goods.record), false);
}

} // namespace

void readPluFromScale(ScaleSession& session, std::int32_t plu, bool allDepartments, GoodsRecord& result)
{
    ScaleContext& ctx = session.context();
    result = GoodsRecord{};
    result.Result.Error = 1;
    if (session.OpenLink(result.Result))
        return;
    BusyGuard busy(ctx);
    const ScaleModel model = session.model();
    const ProtocolGeneration generation = generationOf(model);
    if (!pluField(generation).holds(plu)) {
        startResult(result.Result, 0);
        failCommand(ctx, result.Result, kOutOfRangeText);
        return;
    }
    switch (generation) {
    case ProtocolGeneration::LP15:
        readLp15(session, plu, result);
        break;
    case ProtocolGeneration::LP16:
        readLp16(session, plu, result);
        break;
    case ProtocolGeneration::CL5000:
        readCl5000(session, plu, allDepartments, result);
        break;
    case ProtocolGeneration::CL5000J:
        readCl5000j(session, plu, model, result);
        break;
    }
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
    result.Result.Error = 0;
    result.Result.Msg = kFromMemory;
}

void CmdReadPLU(ScaleSession& session, WriteMode mode, std::int32_t plu, GoodsRecord& result)
{
    CmdReadPLU(session, mode, plu, false, result);
}

} // namespace vendrok::scale
