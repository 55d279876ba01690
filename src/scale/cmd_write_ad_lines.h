#pragma once

namespace vendrok::scale {

struct ScaleContext;
struct AdLinesRecord;

// Writes the shop name / the two advertising lines to the scale, whatever
// the write mode. The outcome is in result.Result.
void CmdWriteShopNameAndAdLines(ScaleContext& ctx, const AdLinesRecord& lines, AdLinesRecord& result);

} // namespace vendrok::scale
