#pragma once

namespace vendrok::scale {

struct ScaleContext;
struct MessageCmdRecord;

// Writes one message to the scale and, when the scale accepts it, into the
// message set; in the memory-only write mode into the message set alone. The
// outcome is in result.Result.
void CmdWriteMessage(ScaleContext& ctx, const MessageCmdRecord& message, MessageCmdRecord& result);

} // namespace vendrok::scale
