#pragma once

#include "scale/commands/write_mode.h"
#include <cstdint>

namespace vendrok::scale {

struct MessageCmdRecord;
class ScaleSession;
struct ScaleContext;

// Reads one message into result (cleared first): Error 0 and the message's
// number and lines on success; Error 1 and Msg saying why otherwise,
// "Ошибка, нет данных!" exactly when the scale has no such message. In the
// memory-only write mode, and always on the CL5000J family (whose messages
// live in program memory only), it answers from the message set without the
// link. LP 1.5 scales cannot give messages.
void CmdReadMessage(ScaleSession& session, WriteMode mode, std::int32_t number, MessageCmdRecord& result);

// The same read, from the scale whatever the write mode: the range read asks
// the scale even while changes go to memory only.
void readMessageFromScale(ScaleSession& session, std::int32_t number, MessageCmdRecord& result);

} // namespace vendrok::scale
