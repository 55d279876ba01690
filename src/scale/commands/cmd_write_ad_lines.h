#pragma once

namespace vendrok::scale {

class ScaleSession;
struct ScaleContext;
struct AdLinesRecord;

// Writes the shop name and the two advertising lines to the scale, whatever
// the write mode: an LP 1.6(II) scale takes them as its advertising lines (28
// characters each), a CL5000J-family scale as its shop name (26 characters
// each). Longer lines are cut and the cut is logged. Other generations are
// refused before the link opens. result carries only the status; on a
// CL5000J-family scale its Msg quotes the two lines.
void CmdWriteShopNameAndAdLines(ScaleSession& session, const AdLinesRecord& lines, AdLinesRecord& result);

} // namespace vendrok::scale
