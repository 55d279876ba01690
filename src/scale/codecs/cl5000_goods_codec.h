#pragma once

#include "scale/codecs/codec_result.h"

namespace vendrok::scale {

// CL5000 goods travel as field items (cl5000_field_table.h), texts in
// Windows-1251. A write body carries, in this order: department, PLU, code,
// goods type, the two name lines, the label-logo text, group, price, tare,
// message number and shelf life.

// Corrects the record as the write does (cl_goods_rules.h), checks every value
// against its field, and builds the write body; a value that does not fit
// gives kOutOfRangeText and no bytes.
EncodedBytes encodeCl5000Goods(GoodsRecord& record);

// Decodes the field items of a read reply body into the record; false for a
// reply whose items do not hold together to its end, and as soon as a
// required item is missing (the fields found so far stay filled). The
// message number may be absent. The name stays empty.
bool ParseClPLU(ByteView reply, GoodsRecord& record);

// A write body back into the record it carries (what a scale stores); fails on
// an item that does not hold together.
DecodedGoods decodeCl5000GoodsWrite(ByteView body);

// The read reply body a scale gives for the record: the same items, each with
// its value length in two hex digits.
Bytes encodeCl5000GoodsReply(const GoodsRecord& record);

} // namespace vendrok::scale
