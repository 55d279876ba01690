#pragma once

namespace vendrok::scale {

class ScaleSession;
struct ScaleContext;
struct T_CAS_State;

// Reads the scale's current state into `state` (cleared first). LP 1.6(II)
// and CL5000J-family scales name the selected PLU, whose code and name are
// then read from the scale, whatever the write mode; a failed goods read, or
// no PLU selected, leaves them empty and the status still counts as read.
void CmdScaleStatus(ScaleSession& session, T_CAS_State& state);

} // namespace vendrok::scale
