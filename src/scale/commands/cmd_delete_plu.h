#pragma once

#include "scale/commands/write_mode.h"

#include <cstdint>

namespace vendrok::scale {

class ScaleSession;
struct ScaleContext;
struct CmdResult;

// Deletes one PLU from the scale and, once the scale did, from the goods set
// (its row refreshed); in the memory-only write mode from the goods set
// alone. -999 deletes every PLU of a CL5000 (the other generations have no
// frame for it and refuse it before the link opens). An LP 1.5 scale has no
// delete command: the PLU is overwritten with an empty record. Error 0 on
// success; Msg says what happened.
void CmdDeletePLU(ScaleSession& session, WriteMode mode, std::int32_t plu, CmdResult& result);

// Clears the sales totals of one PLU on an LP 1.6(II) scale; the other
// generations have no frame for it and refuse it before the link opens. The
// totals held in memory stay as they are.
void CmdDeletePLUTotals(ScaleSession& session, std::int32_t plu, CmdResult& result);

} // namespace vendrok::scale
