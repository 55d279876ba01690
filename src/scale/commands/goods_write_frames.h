#pragma once

#include "scale/codecs/cl5000j_goods_codec.h"
#include "scale/codecs/codec_result.h"
#include "scale/models/scale_model.h"
#include "scale/records/goods_record.h"
#include "scale/wire/wire_bytes.h"

namespace vendrok::scale {

// A goods write's record copy and frames, built before the write: a bulk
// upload builds the next record's while the scale works on the current one,
// so that the next frame can go out as soon as an answer is in. It holds what
// the write would otherwise build itself, for the model it was built for.
struct GoodsWriteFrames {
    const GoodsRecord* source = nullptr; // the record it was built from; it must outlive it
    ScaleModel model = ScaleModel::LP16;
    GoodsRecord copy;     // the record as the model takes it
    EncodedBytes encoded; // LP 1.5, LP 1.6(II) and CL5000 record bytes
    Cl5000jGoodsData cl5000j;
    Bytes frame;        // LP 1.6(II) and CL5000J: the first frame as it goes
    Bytes continuation; // CL3000: the second frame, empty when there is none

    bool builtFor(const GoodsRecord& record, ScaleModel current) const
    {
        return source == &record && model == current;
    }
};

} // namespace vendrok::scale
