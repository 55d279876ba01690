/*
 * Writes and reads goods as dialogues: a command byte, then the PLU number, then the record, with
 * the scale answering in between. runLp15Attempts repeats the dialogue as a whole, so the
 * callbacks leave what they received in locals of the method, and the code after the loop judges
 * the last state. write relies on buildWrite having filled frames.encoded.
 */
#include "scale/protocol/lp15_goods.h"

#include "scale/codecs/lp15_goods_codec.h"
#include "scale/commands/command_skeleton.h"
#include "scale/commands/goods_texts.h"
#include "scale/commands/goods_write_frames.h"
#include "scale/context/scale_context.h"
#include "scale/log/log_level.h"
#include "scale/protocol/goods_steps.h"
#include "scale/protocol/lp15_attempts.h"
#include "scale/session/scale_session.h"
#include "scale/wire/wire_numbers.h"

namespace vendrok::scale {

namespace {

constexpr std::string_view kFirstWriteStep = "Ошибка №1 в команде \"Записать PLU данные\"";
// withNumber fills one %s per call, so the mismatch text needs two calls.
constexpr std::string_view kNoSuchPlu = "Ошибка, нет такого (%s) номера PLU.";
constexpr std::string_view kMismatch = "Несоответствие, запрашиваемый PLU: %s полученный PLU: %s";

constexpr std::uint8_t kWriteGoods = 0x02;
constexpr std::uint8_t kReadGoods = 0x05;
constexpr int kNoDataWaitMs = 1000;

} // namespace

Lp15Goods::Lp15Goods()
    : GoodsProtocol(
          {.deletesByEmptyWrite = true, .rangeDelete = {.progressAfter = true, .needsLastExchange = true}})
{
}

void Lp15Goods::buildWrite(ScaleSession&, GoodsWriteFrames& frames) const
{
    frames.encoded = encodeLp15Goods(frames.copy);
}

std::string Lp15Goods::write(ScaleSession& session, GoodsWriteFrames& frames, CmdResult& status) const
{
    ScaleContext& ctx = session.context();
    const GoodsRecord& copy = frames.copy;
    const EncodedBytes& frame = frames.encoded;
    // A record that could not be encoded never enters the loop, whose start callback would log the
    // command line, so the line is logged here instead.
    if (!frame.ok()) {
        goods_step::logLpWrite(ctx, copy);
        return frame.error;
    }
    Bytes last;
    runLp15Attempts(
        session,
        [&] {
            startResult(status, 0);
            goods_step::logLpWrite(ctx, copy);
        },
        [&] {
            // The text of the step is set before anything is sent, so the failure branches below
            // can log status.Msg; a refused PLU replaces it with a more exact text.
            status.Msg = kFirstWriteStep;
            last = session.Exchange(Bytes{kWriteGoods}, 1, true);
            if (!ctx.CmdOK) {
                ctx.Log.LogLine(LogError, status.Msg);
                return true;
            }
            // The number goes out high byte first: PLU 300 is sent as 01 2C.
            if (!session.SendFrame(U16BEBytes(static_cast<std::uint32_t>(copy.PLU))))
                return true;
            last = session.ReadReply(2);
            // Two zero bytes mean that the scale does not take this number. A shorter answer is a
            // failed step and keeps the general text.
            if (last.size() < 2 || (last[0] == 0 && last[1] == 0)) {
                if (last.size() == 2)
                    status.Msg = withNumber(kNoSuchPlu, copy.PLU);
                ctx.Log.LogLine(LogError, status.Msg);
                return true;
            }
            logReplacedCharacters(ctx, frame.replaced);
            // The record follows only after the number was answered with something other than
            // zero, and a single byte is expected in return.
            if (session.SendFrame(frame.bytes))
                last = session.ReadReply(1);
            return true;
        });
    // A refused number leaves two bytes in last, so it fails this test even if CmdOK is set.
    if (ctx.CmdOK && last.size() == 1)
        return {};
    if (!ctx.CmdOK)
        session.CloseLink();
    return std::string(command_text::kNoAnswer);
}

void Lp15Goods::read(ScaleSession& session, std::int32_t plu, bool, GoodsRecord& result) const
{
    ScaleContext& ctx = session.context();
    Bytes goods;
    bool noData = false;
    runLp15Attempts(
        session,
        [&] {
            startResult(result.Result, 1);
            logCommandLine(ctx, goods_text::kReadPluData, goods_step::numberSuffix(plu));
        },
        [&] {
            // Clearing here keeps bytes from an earlier attempt from being judged as the answer of
            // this one.
            goods.clear();
            const Bytes answer = session.Exchange(Bytes{kReadGoods}, 1, true);
            // A single zero byte ends the attempt with goods empty, which is reported as "no
            // answer" if no later attempt succeeds.
            if (!ctx.CmdOK || (answer.size() == 1 && answer[0] == 0))
                return true;
            if (!session.SendFrame(U16BEBytes(static_cast<std::uint32_t>(plu))))
                return true;
            const Bytes head = session.ReadReply(2);
            if (head.size() == 2 && head[0] == 0 && head[1] == 0) {
                // Returning false stops the repeats, since asking again would not produce the
                // goods. The flag lets the code below tell this case from a broken dialogue.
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
        session.Pause(kNoDataWaitMs);
        return;
    }
    // The record has a fixed length, so a reply of any other size is rejected before decoding.
    if (!ctx.CmdOK || goods.size() != kLp15GoodsReplyBytes) {
        if (!ctx.CmdOK)
            session.CloseLink();
        failCommand(ctx, result.Result, command_text::kNoAnswer);
        return;
    }
    DecodedGoods decoded = decodeLp15Goods(goods, goods_step::textRules(ctx));
    if (!decoded.ok()) {
        failCommand(ctx, result.Result, decoded.error);
        return;
    }
    ctx.Log.LogLine(LogSuccess, command_text::kSuccess);
    // A different PLU in the reply does not fail the read; the record is still taken. Asking for
    // 25 and receiving 26 logs both numbers, the requested one first. The success line was logged
    // above, before this one, so takeRecord is told not to log it again.
    if (decoded.record.PLU != plu) {
        std::string line = withNumber(kMismatch, plu);
        ctx.Log.LogLine(LogError, withNumber(line, decoded.record.PLU));
    }
    goods_step::takeRecord(ctx, result, std::move(decoded.record), false);
}

} // namespace vendrok::scale
