#pragma once

#include "scale/codecs/codec_result.h"
#include "scale/models/scale_model.h"
#include "scale/records/message_record.h"

#include <cstddef>
#include <cstdint>

namespace vendrok::scale {

// CL5000J family (CL5000J, CL5000JR, CL3000) goods: a 147-byte record, numbers
// little-endian, texts in Windows-1251 (trimmed, cut to the field, not padded):
//   0 Department 2 | 2 PLU 4 | 6 TypeGoods 1 | 7 NameLine1 40 | 47 NameLine2 40 |
//   87 LabelImage 5 | 92 GroupCode 2 | 94 logo number 2 | 105 Code 4 | 113 Price 4 |
//   121 Tare 4 | 135 shelf life 4 | 140 MessageStr 2
// followed by the text of the message the record names, since these scales
// keep messages only inside goods records.
inline constexpr std::size_t kCl5000jGoodsRecordBytes = 147;

// The data of a goods write: the "WL" frame's data and length field, and for a
// CL3000 message too long for one frame the "Wl" continuation frame's.
struct Cl5000jGoodsData {
    EncodedBytes data;
    std::uint16_t lengthField = 0;
    Bytes continuation; // empty when one frame carries it all
    std::uint16_t continuationLengthField = 0;
    // A CL5000J or CL5000JR message longer than the model holds
    // (goodsMessageBytes) was cut.
    bool messageCut = false;
};

// Corrects the record as the write does (cl_goods_rules.h), checks every value
// against its field and builds the frame data with the message's lines (a null
// message, or one the set does not hold, sends none). A value that does not fit
// gives kOutOfRangeText in data.error and no bytes.
Cl5000jGoodsData encodeCl5000jGoods(GoodsRecord& record, ScaleModel model, const MessageRecord* message);

// A goods read reply ("GL..."), offsets from its first letter: 7 data length L,
// 10 a 4-byte key, 14 the goods record, 161 the message text of L - 147 bytes.
struct DecodedCl5000jGoods {
    DecodedGoods goods;
    Bytes messageText;                 // as the reply carries it
    std::size_t continuationBytes = 0; // CL3000: the text goes on in an "Rl" reply
};

// Decodes a read reply. A shelf life the write sent as a date comes back as
// that date, and a logo number as the "##NN" text it was sent as. Every part of
// the reply is read only as far as it was received.
DecodedCl5000jGoods decodeCl5000jGoods(ByteView reply, ScaleModel model, const ScaleTextRules& rules);

// Appends the text of a CL3000 "Rl" continuation reply.
void appendCl3000Continuation(DecodedCl5000jGoods& decoded, ByteView reply);

// The message that the read's text carries, numbered as the record names it.
MessageRecord messageFromGoodsText(ByteView text, std::int32_t number, ScaleModel model);

// The goods record of a write's data (what a scale stores); the message text
// that follows it is data.subspan(kCl5000jGoodsRecordBytes).
DecodedGoods decodeCl5000jGoodsData(ByteView data, const ScaleTextRules& rules);

} // namespace vendrok::scale
