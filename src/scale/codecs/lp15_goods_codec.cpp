/*
 * Turns a goods record into the LP 1.5 goods frame, and the reply of a scale back into a record.
 * Encoding checks the values first and then builds the frame in one fixed field order; the reply
 * encoder puts the PLU in front of that same frame, so both directions share one layout. Decoding
 * checks the length, reads the numbers by position and leaves the name lines to
 * RebuildNameFromLines. No state is kept between calls: each encoder makes its own
 * WireTextEncoder.
 */
#include "scale/codecs/lp15_goods_codec.h"

#include "platform/code_page.h"
#include "scale/codecs/field_range.h"
#include "scale/codecs/lp_name_lines.h"
#include "scale/codecs/shelf_life.h"
#include "scale/wire/wire_numbers.h"
#include "scale/wire/wire_text.h"

namespace vendrok::scale {
namespace {

// Positions (from 1) of the numbers in the reply.
constexpr std::size_t kPluAt = 1;
constexpr std::size_t kCodeAt = 3;
// RebuildNameFromLines adds 1 to the offset it is given, so 5 lands on index 6, right after the
// 2-byte PLU and the 4-byte Code.
constexpr std::size_t kNamesDataOffset = 5; // reply byte 6
constexpr std::size_t kPriceAt = 63;
constexpr std::size_t kLifeDaysAt = 67;
constexpr std::size_t kTareAt = 69;
constexpr std::size_t kGroupAt = 71;
constexpr std::size_t kMessageAt = 73;

bool fits(const GoodsRecord& r)
{
    const auto gen = ProtocolGeneration::LP15;
    // Has to pass before frameBytes casts to unsigned: a cast alone would turn a Tare of -1 into
    // 65535.
    return shelfLifeFits(r, gen) && allFit({{r.PLU, pluField(gen)},
                                            {r.Code, kU32Field},
                                            {r.Price, kU32Field},
                                            {r.Tare, kU16Field},
                                            {r.GroupCode, kU16Field},
                                            {r.MessageStr, kU16Field}});
}

Bytes frameBytes(const GoodsRecord& r, WireTextEncoder& encode)
{
    Bytes out;
    out.reserve(kLp15GoodsFrameBytes);
    // The order of the appends is the wire layout: 4 + 56 + 4 + 4 x 2 = 72 bytes. Moving one
    // shifts every field after it, and the positions used for decoding with it.
    appendBytes(out, U32BEBytes(static_cast<std::uint32_t>(r.Code)));
    appendBytes(out, Lp15NameLineBytes(r, encode));
    appendBytes(out, U32BEBytes(static_cast<std::uint32_t>(r.Price)));
    appendBytes(out, U16BEBytes(static_cast<std::uint32_t>(r.LifeDays)));
    appendBytes(out, U16BEBytes(static_cast<std::uint32_t>(r.Tare)));
    appendBytes(out, U16BEBytes(static_cast<std::uint32_t>(r.GroupCode)));
    appendBytes(out, U16BEBytes(static_cast<std::uint32_t>(r.MessageStr)));
    return out;
}

} // namespace

EncodedBytes encodeLp15Goods(const GoodsRecord& record)
{
    EncodedBytes out;
    if (!fits(record)) {
        out.error = kOutOfRangeText;
        return out;
    }
    WireTextEncoder encode(platform::CodePage::Oem866);
    out.bytes = frameBytes(record, encode);
    // Asked for only after frameBytes has passed both name lines through the encoder.
    out.replaced = encode.replaced();
    return out;
}

DecodedGoods decodeLp15Goods(ByteView reply, const ScaleTextRules& rules)
{
    DecodedGoods out;
    if (reply.size() < kLp15GoodsReplyBytes) {
        out.error = shortReplyText(reply.size(), kLp15GoodsReplyBytes);
        return out;
    }
    GoodsRecord& r = out.record;
    r.PLU = static_cast<std::int32_t>(GetU16BE(reply, kPluAt));
    r.Code = static_cast<std::int32_t>(GetU32BE(reply, kCodeAt));
    RebuildNameFromLines(reply, kNamesDataOffset, rules, r);
    r.Price = static_cast<std::int32_t>(GetU32BE(reply, kPriceAt));
    r.LifeDays = static_cast<std::int32_t>(GetU16BE(reply, kLifeDaysAt));
    r.Tare = static_cast<std::int32_t>(GetU16BE(reply, kTareAt));
    r.GroupCode = static_cast<std::int32_t>(GetU16BE(reply, kGroupAt));
    r.MessageStr = static_cast<std::int32_t>(GetU16BE(reply, kMessageAt));
    return out;
}

Bytes encodeLp15GoodsReply(const GoodsRecord& record)
{
    WireTextEncoder encode(platform::CodePage::Oem866);
    Bytes out;
    out.reserve(kLp15GoodsReplyBytes);
    appendBytes(out, U16BEBytes(static_cast<std::uint32_t>(record.PLU)));
    appendBytes(out, frameBytes(record, encode));
    // Fills the last byte: 2 + 72 + 1 = 75, the length decodeLp15Goods demands before it reads a
    // field.
    out.push_back(0);
    return out;
}

} // namespace vendrok::scale
