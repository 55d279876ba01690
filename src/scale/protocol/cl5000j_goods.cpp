/*
 * Moves a goods item together with its message in binary frames. buildWrite finds the message in
 * the record store, encodes both and prepares one frame, or two when the encoder leaves a
 * continuation; write then sends what was prepared, so it depends on buildWrite having run. read
 * goes the other way: it decodes the goods, fetches the rest of the message if the first reply
 * announces one, and puts the message into ctx.Records before handing the record over.
 */
#include "scale/protocol/cl5000j_goods.h"

#include "scale/codecs/cl5000j_goods_codec.h"
#include "scale/codecs/cl_frames.h"
#include "scale/codecs/cl_goods_rules.h"
#include "scale/commands/command_skeleton.h"
#include "scale/commands/goods_texts.h"
#include "scale/commands/goods_write_frames.h"
#include "scale/context/scale_context.h"
#include "scale/log/log_level.h"
#include "scale/models/model_traits.h"
#include "scale/protocol/goods_steps.h"
#include "scale/records/message_lines.h"
#include "scale/records/record_lookup.h"
#include "scale/session/scale_session.h"
#include "scale/store/record_store.h"
#include "scale/wire/wire_numbers.h"

namespace vendrok::scale {

namespace {

// The key of a read: department 1 in the millions.
constexpr std::uint32_t kKeyBase = 1000000;

// One read frame ("RL", or "Rl" for the rest of a CL3000 message): empty
// when it went well, else the failure text.
std::string exchangeRead(ScaleSession& session, std::string_view letters, std::uint32_t key, Bytes& reply)
{
    // The order of the checks picks the text: a refusal means "no data", and an empty reply is
    // caught before the soundness check, so silence is reported as "no answer" and not as a
    // garbled reply.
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

} // namespace

Cl5000jGoods::Cl5000jGoods() : GoodsProtocol({.rangeDelete = {.ownFailureText = true}}) {}

void Cl5000jGoods::buildWrite(ScaleSession& session, GoodsWriteFrames& frames) const
{
    const RecordStore& records = session.context().Records;
    const GoodsRecord& copy = frames.copy;
    // -1 stands for "no message". It results both from a message number of zero or less, which is
    // not looked up, and from a number the store does not know; the encoder gets a null pointer in
    // either case.
    const long found = copy.MessageStr > 0 ? FindMessageByNumber(records.messages(), copy.MessageStr) : -1;
    const MessageRecord* message =
        found >= 0 ? &records.messages()[static_cast<std::size_t>(found)] : nullptr;
    frames.cl5000j = encodeCl5000jGoods(frames.copy, frames.model, message);
    const Cl5000jGoodsData& data = frames.cl5000j;
    // On an encoding error no frame is built here. The error stays in frames.cl5000j, where write
    // checks it before sending.
    if (!data.data.ok())
        return;
    frames.frame = Cl5000jFrame("WL", data.data.bytes, data.lengthField);
    // write decides whether to send a second frame by testing whether frames.continuation is
    // empty, so it is filled only when there is something to continue.
    if (!data.continuation.empty())
        frames.continuation = Cl5000jFrame("Wl", data.continuation, data.continuationLengthField);
}

std::string Cl5000jGoods::write(ScaleSession& session, GoodsWriteFrames& frames, CmdResult&) const
{
    ScaleContext& ctx = session.context();
    const Cl5000jGoodsData& data = frames.cl5000j;
    goods_step::logClWrite(ctx, frames.copy);
    if (!data.data.ok())
        return data.data.error;
    logReplacedCharacters(ctx, data.data.replaced);
    // A shortened message is logged but does not stop the write: the goods go out with the text
    // that fits the model.
    if (data.messageCut)
        ctx.Log.LogLine(LogError, "Эти весы не поддерживают сообщ. более " +
                                      std::to_string(traitsOf(frames.model).goodsMessageBytes) +
                                      " симв, сообщ. обрезано.");
    Bytes reply = session.Exchange(frames.frame, 1, true);
    // The continuation is sent only after the scale has accepted the first frame.
    if (!(ctx.CmdOK && cl5000jAccepted(reply)))
        return std::string(command_text::kNoAnswer);
    if (frames.continuation.empty())
        return {};
    reply = session.Exchange(frames.continuation, 1, true);
    // A refusal here fails the whole write, although the scale has already accepted the first
    // frame.
    if (!(ctx.CmdOK && cl5000jAccepted(reply)))
        return std::string(command_text::kNoAnswer);
    return {};
}

void Cl5000jGoods::read(ScaleSession& session, std::int32_t plu, bool, GoodsRecord& result) const
{
    ScaleContext& ctx = session.context();
    const ScaleModel model = session.model();
    startResult(result.Result, 1);
    logCommandLine(ctx, goods_step::kReadName,
                   goods_step::departmentSuffix(plu, session.params().CAS_Department));
    // PLU 25 is asked for with key 1000025. The department logged above does not enter the key.
    const std::uint32_t key = static_cast<std::uint32_t>(plu) + kKeyBase;
    Bytes reply;
    std::string failure = exchangeRead(session, "RL", key, reply);
    if (!failure.empty()) {
        failCommand(ctx, result.Result, failure);
        return;
    }
    DecodedCl5000jGoods decoded = decodeCl5000jGoods(reply, model, goods_step::textRules(ctx));
    if (!decoded.goods.ok()) {
        failCommand(ctx, result.Result, decoded.goods.error);
        return;
    }
    // The rest of the message is requested with the same key under other letters. If that fails,
    // the read ends before the message is stored or the record is taken, so a partial message does
    // not reach the store.
    if (decoded.continuationBytes > 0) {
        failure = exchangeRead(session, "Rl", key, reply);
        if (!failure.empty()) {
            failCommand(ctx, result.Result, failure);
            return;
        }
        appendCl3000Continuation(decoded, reply);
    }
    // The number is copied out because the record is moved away at the end.
    const std::int32_t number = decoded.goods.record.MessageStr;
    if (number > 0) {
        // The scale keeps the message only inside its goods; a reply that
        // names it without text must not take it from memory.
        MessageCmdRecord message;
        message.Message = messageFromGoodsText(decoded.messageText, number, model);
        if (!messageIsEmpty(message.Message, model))
            ctx.Records.putMessage(message.Message);
    }
    goods_step::takeRecord(ctx, result, std::move(decoded.goods.record), false);
}

bool Cl5000jGoods::remove(ScaleSession& session, std::int32_t plu) const
{
    // A delete uses the letters of a write, but its data is just the department in two bytes and
    // the PLU in four, low byte first. Department 1 and PLU 25 give 01 00 19 00 00 00.
    Bytes data;
    appendBytes(data, U16LEBytes(static_cast<std::uint32_t>(ClDepartment(session.params().CAS_Department))));
    appendBytes(data, U32LEBytes(static_cast<std::uint32_t>(plu)));
    const Bytes reply = session.Exchange(Cl5000jFrame("WL", data), 0, true);
    return session.context().CmdOK && cl5000jAccepted(reply);
}

} // namespace vendrok::scale
