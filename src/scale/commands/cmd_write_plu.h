#pragma once

#include "scale/codecs/cl5000j_goods_codec.h"
#include "scale/codecs/codec_result.h"
#include "scale/commands/write_mode.h"
#include "scale/models/scale_model.h"
#include "scale/records/goods_record.h"
#include "scale/wire/wire_bytes.h"

namespace vendrok::scale {

class ScaleSession;
struct ScaleContext;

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

// Builds the frames of a write of record for the model the connection names
// now (empty when the write goes to memory only); it sends nothing and logs
// nothing.
void BuildGoodsWriteFrames(ScaleSession& session, WriteMode mode, const GoodsRecord& record,
                           GoodsWriteFrames& frames);

// Writes one goods record to the scale and, once the scale accepted it, into
// the goods set (its row refreshed); in the memory-only write mode into the
// goods set alone, without the link or the busy state.
//
// The command works on its own copy of the record: the CL models take
// department and goods type into their ranges (the CL5000 drops a label text
// without a logo), LP 1.6(II) keeps at most 999 days of shelf life. The
// result is that copy, with the outcome in its head (Error 0 on success, Msg
// the status, PortError as the link's open left it), on failure too, so that
// a caller that keeps the result keeps the record.
//
// A value that does not fit its wire field is refused before any byte goes,
// and a CL5000J-family write counts only when the scale answered and did not
// refuse (the CL3000's second frame goes only after the first was taken).
void CmdWritePLU(ScaleSession& session, WriteMode mode, const GoodsRecord& record, GoodsRecord& result);

// The same write with frames built beforehand for record; frames built for
// another record or another model than the one of the moment are built again.
void CmdWritePLU(ScaleSession& session, WriteMode mode, const GoodsRecord& record, GoodsWriteFrames& frames,
                 GoodsRecord& result);

} // namespace vendrok::scale
