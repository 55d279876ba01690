#pragma once

#include "scale/commands/write_mode.h"
namespace vendrok::scale {

class ScaleSession;
struct ScaleContext;
struct MessageCmdRecord;

// Writes one message to the scale and, when the scale accepts it, into the
// message set; in the memory-only write mode into the message set alone
// ("Сообщение записано в память программы."). On the CL5000J family the
// message is kept in the message set only, without the link: it reaches the
// scale inside every goods record that names it. The set drops a message
// whose lines (all 19 on the CL3000, else the first 8) are empty. The LP
// scales take lines of at most 50 characters and the longer ones are cut
// there; cuts and characters without a code in the scale's page are logged.
// The outcome is in result.Result; message may be result itself.
void CmdWriteMessage(ScaleSession& session, WriteMode mode, const MessageCmdRecord& message,
                     MessageCmdRecord& result);

} // namespace vendrok::scale
