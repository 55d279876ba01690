#pragma once

namespace vendrok::scale {

struct ScaleContext;
struct GoodsRecord;

// Writes one goods record to the scale and, when the scale accepts it, into
// the goods set; in the memory-only write mode into the goods set alone. The
// outcome is in result.Result.
void CmdWritePLU(ScaleContext& ctx, const GoodsRecord& record, GoodsRecord& result);

} // namespace vendrok::scale
