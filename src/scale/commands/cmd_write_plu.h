#pragma once

#include "scale/commands/goods_write_frames.h"
#include "scale/commands/write_mode.h"

namespace vendrok::scale {

class ScaleSession;
struct ScaleContext;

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
