/*
 * Carries goods to and from an LP 1.6(II) scale with one exchange per command: an opcode followed
 * by an encoded record or a PLU. A write takes two calls, buildWrite to encode the record and form
 * the frame, then write to send it and turn the answer into a failure text. A read can put off
 * decoding the name: it fills in the rest of the record and hands back a closure, which the plain
 * read runs at once.
 */
#include "scale/protocol/lp16_goods.h"

#include "scale/codecs/lp16_goods_codec.h"
#include "scale/commands/command_skeleton.h"
#include "scale/commands/goods_texts.h"
#include "scale/commands/goods_write_frames.h"
#include "scale/context/scale_context.h"
#include "scale/protocol/goods_steps.h"
#include "scale/session/scale_session.h"
#include "scale/wire/wire_numbers.h"

#include <string>
#include <utility>

namespace vendrok::scale {

namespace {

constexpr std::uint8_t kWriteGoods = 0x82;
constexpr std::uint8_t kReadGoods = 0x81;
constexpr std::uint8_t kDeletePlu = 0x8D;
constexpr std::uint8_t kClearTotals = 0x92;

// An opcode and the PLU in four bytes.
Bytes numberFrame(std::uint8_t opcode, std::int32_t plu)
{
    Bytes frame{opcode};
    // Low byte first: reading PLU 300 gives 81 2C 01 00 00.
    appendBytes(frame, U32LEBytes(static_cast<std::uint32_t>(plu)));
    return frame;
}

} // namespace

Lp16Goods::Lp16Goods()
    : GoodsProtocol({.rangeDelete = {.direct = true, .progressAfter = true}, .keepsTotals = true})
{
}

void Lp16Goods::buildWrite(ScaleSession&, GoodsWriteFrames& frames) const
{
    frames.encoded = encodeLp16Goods(frames.copy);
    const EncodedBytes& encoded = frames.encoded;
    // No frame is formed for a record that cannot be encoded; write sees the same error and
    // returns before sending.
    if (!encoded.ok())
        return;
    frames.frame.reserve(1 + encoded.bytes.size());
    frames.frame.push_back(kWriteGoods);
    appendBytes(frames.frame, encoded.bytes);
}

std::string Lp16Goods::write(ScaleSession& session, GoodsWriteFrames& frames, CmdResult&) const
{
    ScaleContext& ctx = session.context();
    const EncodedBytes& record = frames.encoded;
    goods_step::logLpWrite(ctx, frames.copy);
    if (!record.ok())
        return record.error;
    logReplacedCharacters(ctx, record.replaced);
    // No data bytes are expected, just the acknowledgement or the refusal.
    const Bytes reply = session.Exchange(frames.frame, 0, true);
    if (lp16Acknowledged(ctx, reply))
        return {};
    // A refusal means the scale did answer but turned the record down, so it is reported apart
    // from silence.
    if (!reply.empty() && reply[0] == kLp16Refusal)
        return std::string(command_text::kFormatError);
    return std::string(command_text::kNoAnswer);
}

void Lp16Goods::read(ScaleSession& session, std::int32_t plu, bool allDepartments, GoodsRecord& result) const
{
    GoodsDecodingLeft left;
    readLeavingDecoding(session, plu, allDepartments, result, left);
    // Empty after a failed read, when result already holds the error and there is no name to
    // decode.
    if (left)
        left(result);
}

void Lp16Goods::readLeavingDecoding(ScaleSession& session, std::int32_t plu, bool, GoodsRecord& result,
                                    GoodsDecodingLeft& left) const
{
    // Cleared first, so each early return leaves the caller nothing to run, even if left held a
    // closure from a former read.
    left = nullptr;
    ScaleContext& ctx = session.context();
    startResult(result.Result, kLp16GoodsReplyDataBytes);
    logCommandLine(ctx, goods_step::kReadName, goods_step::numberSuffix(plu));
    Bytes reply = session.Exchange(numberFrame(kReadGoods, plu), kLp16GoodsReplyDataBytes, true);
    if (!lp16Acknowledged(ctx, reply)) {
        const bool refused = !reply.empty() && reply[0] == kLp16Refusal;
        failCommand(ctx, result.Result, refused ? command_text::kNoData : command_text::kNoAnswer);
        return;
    }
    DecodedGoods decoded = decodeLp16GoodsLeavingName(reply);
    if (!decoded.ok()) {
        failCommand(ctx, result.Result, decoded.error);
        return;
    }
    goods_step::takeRecord(ctx, result, std::move(decoded.record), true);
    // The rules' texts are copied: the options may change before the name
    // is taken.
    const ScaleTextRules rules = goods_step::textRules(ctx);
    // The closure owns the reply and both texts, so it can run after this call has returned and
    // needs neither the session nor the link.
    left = [reply = std::move(reply), separator = std::string(rules.fieldSeparator),
            marker = std::string(rules.lineMarker)](GoodsRecord& record) {
        decodeLp16GoodsName(reply, {separator, marker}, record);
    };
}

bool Lp16Goods::remove(ScaleSession& session, std::int32_t plu) const
{
    return lp16Acknowledged(session.context(), session.Exchange(numberFrame(kDeletePlu, plu), 0, true));
}

bool Lp16Goods::clearTotals(ScaleSession& session, std::int32_t plu) const
{
    return lp16Acknowledged(session.context(), session.Exchange(numberFrame(kClearTotals, plu), 0, true));
}

} // namespace vendrok::scale
