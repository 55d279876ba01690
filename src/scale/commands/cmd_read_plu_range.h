#pragma once

#include <cstdint>

namespace vendrok::scale {

class ScaleSession;
struct ScaleContext;

// Reads every PLU from first to last into the goods set, which it empties
// first (an invalid range is refused and leaves the set as it is). The link
// is opened once and kept; numbers the scale has no goods for are counted as
// empty; the first real failure ends the range with its message, a stop
// request after the read in progress. What was read stays, sorted and
// counted, and the set's head holds the outcome: "Считано данных %s, нет
// данных у %s." on success or after a stop, else the failure that ended it.
// The reads always go to the scale, whatever the write mode.
//
// allDepartments is handed to every one-PLU read (see CmdReadPLU).
void CmdReadPLURange(ScaleSession& session, std::int32_t first, std::int32_t last);
void CmdReadPLURange(ScaleSession& session, std::int32_t first, std::int32_t last, bool allDepartments);

} // namespace vendrok::scale
