#pragma once

#include "scale/commands/write_mode.h"
#include <cstdint>

namespace vendrok::scale {

class ScaleSession;
struct ScaleContext;
struct CmdResult;

// Deletes the PLUs from first to last one after another, with progress and
// the stop flag; the first failed deletion ends the range, the PLUs before it
// stay deleted. Each deleted PLU leaves the goods set too. A first number
// below 1 or a last above 90000 is refused; a first number above the last
// deletes the first number only. Error 0 on success (also when a stop ended
// the range after a deletion that succeeded).
void CmdDeletePLURange(ScaleSession& session, WriteMode mode, std::int32_t first, std::int32_t last,
                       CmdResult& result);

} // namespace vendrok::scale
