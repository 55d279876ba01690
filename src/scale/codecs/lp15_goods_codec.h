#pragma once

#include "scale/codecs/codec_result.h"

#include <cstddef>

namespace vendrok::scale {

// LP 1.5 goods: numbers big-endian, texts in OEM 866.
//  goods frame (72):  0 Code 4 | 4 name lines 2 x 28 | 60 Price 4 | 64 LifeDays 2 |
//                     66 Tare 2 | 68 GroupCode 2 | 70 MessageStr 2
//  goods reply (75):  0 PLU 2 | 2 the goods frame | 74 unused
// The PLU itself goes in a step of its own as 2 bytes big-endian.
inline constexpr std::size_t kLp15GoodsFrameBytes = 72;
inline constexpr std::size_t kLp15GoodsReplyBytes = 75;

// The goods frame, after every value (the PLU included) is checked against its
// field; a value that does not fit gives kOutOfRangeText and no bytes. The
// shelf-life date and the logo do not travel to an LP 1.5 scale.
EncodedBytes encodeLp15Goods(const GoodsRecord& record);

// The goods reply into a record (the PLU as the reply carries it).
DecodedGoods decodeLp15Goods(ByteView reply, const ScaleTextRules& rules);

// The reply a scale gives for the record (what a scale stores from a goods
// frame under that PLU).
Bytes encodeLp15GoodsReply(const GoodsRecord& record);

} // namespace vendrok::scale
