#pragma once

#include "scale/codecs/codec_result.h"

#include <cstddef>

namespace vendrok::scale {

// LP 1.6(II) goods: numbers little-endian, item and group codes as six digit
// bytes (units first), texts in OEM 866.
//  goods record (83): 0 PLU 4 | 4 Code 6 digits | 10 name lines 2 x 28 | 66 Price 4 |
//                     70 shelf life 3 | 73 Tare 2 | 75 GroupCode 6 digits | 81 MessageStr 2
//  goods reply: 0xAA, the goods record, then 83 RO_DateErase 6 BCD | 89 RO_TtlSumma 4 |
//               93 RO_TtlWeight 4 | 97 RO_TtlCount 3 (data offsets, after the 0xAA)
inline constexpr std::size_t kLp16GoodsRecordBytes = 83;
inline constexpr std::size_t kLp16GoodsReplyDataBytes = 100;

// The goods record after every value is checked against its field; a value
// that does not fit gives kOutOfRangeText and no bytes. Like the scale, the
// record keeps at most 999 days of shelf life: a longer one is lowered in the
// record passed in, which is what is then stored as written.
EncodedBytes encodeLp16Goods(GoodsRecord& record);

// The goods reply (the 0xAA acknowledgement and 100 data bytes) into a record.
DecodedGoods decodeLp16Goods(ByteView reply, const ScaleTextRules& rules);

// The same in two steps: the reply without the name (the fields the name
// rebuilds keep their defaults), and later the name into that record. The
// name's step cannot fail, so a range read takes it while the scale answers
// its next request.
DecodedGoods decodeLp16GoodsLeavingName(ByteView reply);
void decodeLp16GoodsName(ByteView reply, const ScaleTextRules& rules, GoodsRecord& record);

// A write frame (the opcode and the 83-byte record) into the record it carries;
// the read-only totals stay 0.
DecodedGoods decodeLp16GoodsFrame(ByteView frame, const ScaleTextRules& rules);

// The reply a scale gives for the record, acknowledgement included.
Bytes encodeLp16GoodsReply(const GoodsRecord& record);

} // namespace vendrok::scale
