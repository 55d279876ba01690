#include "scale/commands/cmd_write_plu.h"

#include "scale/codecs/cl5000_goods_codec.h"
#include "scale/codecs/cl5000j_goods_codec.h"
#include "scale/codecs/cl_frames.h"
#include "scale/codecs/cl_goods_rules.h"
#include "scale/codecs/lp15_goods_codec.h"
#include "scale/codecs/lp16_goods_codec.h"
#include "scale/commands/command_skeleton.h"
#include "scale/commands/goods_texts.h"
#include "scale/context/app_services.h"
#include "scale/context/busy_state.h"
#include "scale/context/scale_context.h"
#include "scale/log/log_level.h"
#include "scale/models/model_traits.h"
#include "scale/protocol/lp15_attempts.h"
#include "scale/records/record_lookup.h"
#include "scale/session/scale_session.h"
#include "scale/store/record_store.h"
#include "scale/wire/hex_text.h"
#include "scale/wire/wire_numbers.h"

#include <string>

namespace vendrok::scale {

namespace {

constexpr std::string_view kMemoryOnly = "Данные по Товару записаны в память программы.";
// The CL and LP generations log the command under two word orders.
constexpr std::string_view kClName = "Записать данные PLU";
constexpr std::string_view kLpName = "Записать PLU данные";
constexpr std::string_view kLp15FirstStep = "Ошибка №1 в команде \"Записать PLU данные\"";
constexpr std::string_view kLp15NoSuchPlu = "Ошибка, нет такого (%s) номера PLU.";
constexpr std::string_view kCl5000Accepted = "W02:O01";

constexpr std::uint8_t kLp15WriteGoods = 0x02;
constexpr std::uint8_t kLp16WriteGoods = 0x82;

// What a generation's write came to: empty on success, else the failure text.
using Failure = std::string;

// A bulk upload logs one command per record: its numbers are put together in
// a buffer that keeps its room.
std::string& numberSuffix(std::int32_t plu)
{
    thread_local std::string suffix;
    suffix.assign(goods_text::kNumber).append(std::to_string(plu));
    return suffix;
}

void logClCommand(ScaleSession& session, const GoodsRecord& copy)
{
    ScaleContext& ctx = session.context();
    std::string& suffix = numberSuffix(copy.PLU);
    suffix.append(goods_text::kDepartment).append(std::to_string(copy.Department));
    logCommandLine(ctx, kClName, suffix);
}

void logLpCommand(ScaleSession& session, const GoodsRecord& copy)
{
    ScaleContext& ctx = session.context();
    logCommandLine(ctx, kLpName, numberSuffix(copy.PLU));
}

bool contains(ByteView reply, std::string_view text)
{
    return asChars(reply).find(text) != std::string_view::npos;
}

Failure writeCl5000(ScaleSession& session, GoodsWriteFrames& frames)
{
    ScaleContext& ctx = session.context();
    GoodsRecord& copy = frames.copy;
    const EncodedBytes& body = frames.encoded;
    logClCommand(session, copy);
    if (!body.ok())
        return body.error;
    logReplacedCharacters(ctx, body.replaced);
    // The department is read after the link opened, which may have set it.
    const auto department = static_cast<std::uint32_t>(ClDepartment(session.params().CAS_Department));
    const std::string head =
        "W02A0" + HexDigits(static_cast<std::uint32_t>(copy.PLU), 4) + "," + HexDigits(department, 2);
    const Bytes reply = session.Exchange(Cl5000DataFrame(head, body.bytes, 4), 1, true);
    if (ctx.CmdOK && contains(reply, kCl5000Accepted))
        return {};
    return Failure(command_text::kNoAnswer);
}

Failure writeCl5000j(ScaleSession& session, GoodsWriteFrames& frames)
{
    ScaleContext& ctx = session.context();
    const Cl5000jGoodsData& data = frames.cl5000j;
    logClCommand(session, frames.copy);
    if (!data.data.ok())
        return data.data.error;
    logReplacedCharacters(ctx, data.data.replaced);
    if (data.messageCut)
        ctx.Log.LogLine(LogError, "Эти весы не поддерживают сообщ. более " +
                                      std::to_string(traitsOf(frames.model).goodsMessageBytes) +
                                      " симв, сообщ. обрезано.");
    Bytes reply = session.Exchange(frames.frame, 1, true);
    if (!(ctx.CmdOK && cl5000jAccepted(reply)))
        return Failure(command_text::kNoAnswer);
    if (frames.continuation.empty())
        return {};
    reply = session.Exchange(frames.continuation, 1, true);
    if (!(ctx.CmdOK && cl5000jAccepted(reply)))
        return Failure(command_text::kNoAnswer);
    return {};
}

Failure writeLp15(ScaleSession& session, GoodsWriteFrames& frames, CmdResult& status)
{
    ScaleContext& ctx = session.context();
    const GoodsRecord& copy = frames.copy;
    const EncodedBytes& frame = frames.encoded;
    if (!frame.ok()) {
        logLpCommand(session, copy);
        return frame.error;
    }
    Bytes last;
    runLp15Attempts(
        session,
        [&] {
            startResult(status, 0);
            logLpCommand(session, copy);
        },
        [&] {
            status.Msg = kLp15FirstStep;
            last = session.Exchange(Bytes{kLp15WriteGoods}, 1, true);
            if (!ctx.CmdOK) {
                ctx.Log.LogLine(LogError, status.Msg);
                return true;
            }
            if (!session.SendFrame(U16BEBytes(static_cast<std::uint32_t>(copy.PLU))))
                return true;
            last = session.ReadReply(2);
            if (last.size() < 2 || (last[0] == 0 && last[1] == 0)) {
                if (last.size() == 2)
                    status.Msg = withNumber(kLp15NoSuchPlu, copy.PLU);
                ctx.Log.LogLine(LogError, status.Msg);
                return true;
            }
            logReplacedCharacters(ctx, frame.replaced);
            if (session.SendFrame(frame.bytes))
                last = session.ReadReply(1);
            return true;
        });
    if (ctx.CmdOK && last.size() == 1)
        return {};
    if (!ctx.CmdOK)
        session.CloseLink();
    return Failure(command_text::kNoAnswer);
}

Failure writeLp16(ScaleSession& session, GoodsWriteFrames& frames)
{
    ScaleContext& ctx = session.context();
    const EncodedBytes& record = frames.encoded;
    logLpCommand(session, frames.copy);
    if (!record.ok())
        return record.error;
    logReplacedCharacters(ctx, record.replaced);
    const Bytes reply = session.Exchange(frames.frame, 0, true);
    if (lp16Acknowledged(ctx, reply))
        return {};
    if (!reply.empty() && reply[0] == kLp16Refusal)
        return Failure(command_text::kFormatError);
    return Failure(command_text::kNoAnswer);
}

void buildFrames(ScaleSession& session, const GoodsRecord& record, ScaleModel model, GoodsWriteFrames& frames)
{
    ScaleContext& ctx = session.context();
    frames.source = &record;
    frames.model = model;
    frames.copy = record;
    frames.frame.clear();
    frames.continuation.clear();
    switch (generationOf(model)) {
    case ProtocolGeneration::CL5000:
        frames.encoded = encodeCl5000Goods(frames.copy);
        break;
    case ProtocolGeneration::CL5000J: {
        const GoodsRecord& copy = frames.copy;
        const long found =
            copy.MessageStr > 0 ? FindMessageByNumber(ctx.Records.messages(), copy.MessageStr) : -1;
        const MessageRecord* message =
            found >= 0 ? &ctx.Records.messages()[static_cast<std::size_t>(found)] : nullptr;
        frames.cl5000j = encodeCl5000jGoods(frames.copy, model, message);
        const Cl5000jGoodsData& data = frames.cl5000j;
        if (!data.data.ok())
            break;
        frames.frame = Cl5000jFrame("WL", data.data.bytes, data.lengthField);
        if (!data.continuation.empty())
            frames.continuation = Cl5000jFrame("Wl", data.continuation, data.continuationLengthField);
        break;
    }
    case ProtocolGeneration::LP15:
        frames.encoded = encodeLp15Goods(frames.copy);
        break;
    case ProtocolGeneration::LP16: {
        frames.encoded = encodeLp16Goods(frames.copy);
        const EncodedBytes& encoded = frames.encoded;
        if (!encoded.ok())
            break;
        frames.frame.reserve(1 + encoded.bytes.size());
        frames.frame.push_back(kLp16WriteGoods);
        appendBytes(frames.frame, encoded.bytes);
        break;
    }
    }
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
        Failure failure;
        switch (generationOf(model)) {
        case ProtocolGeneration::CL5000:
            failure = writeCl5000(session, frames);
            break;
        case ProtocolGeneration::CL5000J:
            failure = writeCl5000j(session, frames);
            break;
        case ProtocolGeneration::LP15:
            failure = writeLp15(session, frames, status);
            break;
        case ProtocolGeneration::LP16:
            failure = writeLp16(session, frames);
            break;
        }
        if (failure.empty()) {
            ctx.Log.LogLine(LogSuccess, command_text::kSuccess);
            ctx.Records.putGoods(frames.copy);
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
