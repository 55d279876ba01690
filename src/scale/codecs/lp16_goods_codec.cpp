/*
 * Converts goods records to and from the LP 1.6(II) layout, for replies as well as write frames.
 * One builder, recordBytes, serves both encoders, and one reader, decode, serves the decoders of
 * whole messages; they differ in how many data bytes they demand and whether the name is rebuilt.
 * The name can also be filled in by a later call, which needs the same reply bytes again. Encoding
 * can change the record it is given, so the reply encoder works on a copy.
 */
#include "scale/codecs/lp16_goods_codec.h"

#include "platform/code_page.h"
#include "scale/codecs/field_range.h"
#include "scale/codecs/lp_name_lines.h"
#include "scale/codecs/shelf_life.h"
#include "scale/wire/bcd_date_time.h"
#include "scale/wire/wire_numbers.h"
#include "scale/wire/wire_text.h"

namespace vendrok::scale {
namespace {

// Data offsets (the byte after the acknowledgement or the opcode is 0).
constexpr std::size_t kPluAt = 0;
// The offsets leave out the leading byte, so Code is at index 5 of the reply. Each one is the sum
// of the widths before it: 4 for the PLU, then 6 digits, puts the names at 10.
constexpr std::size_t kCodeAt = 4;
constexpr std::size_t kNamesAt = 10;
constexpr std::size_t kPriceAt = 66;
constexpr std::size_t kShelfLifeAt = 70;
constexpr std::size_t kTareAt = 73;
constexpr std::size_t kGroupAt = 75;
constexpr std::size_t kMessageAt = 81;
constexpr std::size_t kDateEraseAt = 83;
constexpr std::size_t kSummaAt = 89;
constexpr std::size_t kWeightAt = 93;
constexpr std::size_t kCountAt = 97;

constexpr std::uint8_t kAcknowledge = 0xAA;

bool fits(const GoodsRecord& r)
{
    const auto gen = ProtocolGeneration::LP16;
    return shelfLifeFits(r, gen) && allFit({{r.PLU, pluField(gen)},
                                            {r.Code, kDigits6Field},
                                            {r.Price, kU32Field},
                                            {r.Tare, kU16Field},
                                            {r.GroupCode, kDigits6Field},
                                            {r.MessageStr, kU16Field}});
}

// The record is not const because ShelfLifeBytes may lower its shelf life while the bytes are
// made.
Bytes recordBytes(GoodsRecord& r, WireTextEncoder& encode)
{
    Bytes out;
    out.reserve(kLp16GoodsRecordBytes);
    appendBytes(out, U32LEBytes(static_cast<std::uint32_t>(r.PLU)));
    // The units go first: a Code of 1234 travels as the digits 4, 3, 2, 1, 0, 0. Six digits end at
    // 999999, which is why fits checks Code and GroupCode against a digit field and not a 32-bit
    // one.
    appendBytes(out, Digits6Bytes(r.Code));
    appendBytes(out, Lp16NameLineBytes(r, encode));
    appendBytes(out, U32LEBytes(static_cast<std::uint32_t>(r.Price)));
    appendBytes(out, ShelfLifeBytes(r));
    appendBytes(out, U16LEBytes(static_cast<std::uint32_t>(r.Tare)));
    appendBytes(out, Digits6Bytes(r.GroupCode));
    appendBytes(out, U16LEBytes(static_cast<std::uint32_t>(r.MessageStr)));
    return out;
}

// Without rules the name is left out (decodeLp16GoodsLeavingName).
DecodedGoods decode(ByteView reply, std::size_t dataBytes, const ScaleTextRules* rules)
{
    DecodedGoods out;
    // The 1 is the leading byte. Its value is not looked at, which lets an acknowledged reply (101
    // bytes) and a write frame (84 bytes) share this function.
    if (reply.size() < 1 + dataBytes) {
        out.error = shortReplyText(reply.size(), 1 + dataBytes);
        return out;
    }
    GoodsRecord& r = out.record;
    r.PLU = static_cast<std::int32_t>(GetU32LE(reply, kPluAt));
    r.Code = static_cast<std::int32_t>(GetDigits6(reply, kCodeAt));
    if (rules)
        RebuildNameFromLines(reply, kNamesAt, *rules, r);
    r.Price = static_cast<std::int32_t>(GetU32LE(reply, kPriceAt));
    const ShelfLife life = ParseShelfLife(reply, kShelfLifeAt);
    r.LifeDate = life.date;
    r.LifeDays = life.days;
    r.Tare = static_cast<std::int32_t>(GetU16LE(reply, kTareAt));
    r.GroupCode = static_cast<std::int32_t>(GetDigits6(reply, kGroupAt));
    r.MessageStr = static_cast<std::int32_t>(GetU16LE(reply, kMessageAt));
    // A write frame has only 83 data bytes, so from here on the reads lie past its end; that its
    // totals stay 0 rests on the readers giving 0 there.
    r.RO_DateErase = ParseBcdDateTime(reply, kDateEraseAt);
    r.RO_TtlSumma = static_cast<std::int32_t>(GetU32LE(reply, kSummaAt));
    r.RO_TtlWeight = static_cast<std::int32_t>(GetU32LE(reply, kWeightAt));
    r.RO_TtlCount = static_cast<std::int32_t>(GetU24LE(reply, kCountAt));
    return out;
}

} // namespace

EncodedBytes encodeLp16Goods(GoodsRecord& record)
{
    EncodedBytes out;
    // Comes before recordBytes, so a refused record is left exactly as it was passed in.
    if (!fits(record)) {
        out.error = kOutOfRangeText;
        return out;
    }
    WireTextEncoder encode(platform::CodePage::Oem866);
    out.bytes = recordBytes(record, encode);
    out.replaced = encode.replaced();
    return out;
}

DecodedGoods decodeLp16Goods(ByteView reply, const ScaleTextRules& rules)
{
    return decode(reply, kLp16GoodsReplyDataBytes, &rules);
}

DecodedGoods decodeLp16GoodsLeavingName(ByteView reply)
{
    return decode(reply, kLp16GoodsReplyDataBytes, nullptr);
}

// Writes just the fields the name rebuilds, so the numbers decoded earlier stay in the record. It
// needs no length check of its own, as RebuildNameFromLines makes one.
void decodeLp16GoodsName(ByteView reply, const ScaleTextRules& rules, GoodsRecord& record)
{
    RebuildNameFromLines(reply, kNamesAt, rules, record);
}

DecodedGoods decodeLp16GoodsFrame(ByteView frame, const ScaleTextRules& rules)
{
    return decode(frame, kLp16GoodsRecordBytes, &rules);
}

Bytes encodeLp16GoodsReply(const GoodsRecord& record)
{
    // recordBytes may lower the shelf life, and the caller's record must not change here.
    GoodsRecord copy = record;
    WireTextEncoder encode(platform::CodePage::Oem866);
    Bytes out{kAcknowledge};
    out.reserve(1 + kLp16GoodsReplyDataBytes);
    appendBytes(out, recordBytes(copy, encode));
    appendBytes(out, BcdDateTimeBytes(record.RO_DateErase));
    appendBytes(out, U32LEBytes(static_cast<std::uint32_t>(record.RO_TtlSumma)));
    appendBytes(out, U32LEBytes(static_cast<std::uint32_t>(record.RO_TtlWeight)));
    const auto count = U32LEBytes(static_cast<std::uint32_t>(record.RO_TtlCount));
    // The count has three bytes on the wire, the low three of the little-endian four: 70000
    // (0x011170) goes out as 70 11 01 in hexadecimal.
    out.insert(out.end(), count.begin(), count.begin() + 3);
    return out;
}

} // namespace vendrok::scale
