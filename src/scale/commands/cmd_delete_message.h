#pragma once

#include "scale/commands/write_mode.h"
#include <cstdint>

namespace vendrok::scale {

struct CmdResult;
class ScaleSession;
struct ScaleContext;

// Deletes one message on the scale, or every message of a CL5000 for -999.
// The message set is not changed: the callers remove the message from memory
// themselves. In the memory-only write mode, and on the CL5000J family (whose
// messages live in program memory only), it succeeds without the link. LP 1.5
// scales have no way to delete a message and refuse before the link opens.
void CmdDeleteMessage(ScaleSession& session, WriteMode mode, std::int32_t number, CmdResult& result);

} // namespace vendrok::scale
