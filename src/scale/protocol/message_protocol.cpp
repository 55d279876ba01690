/*
 * Logs the command line of a message write, shared by the LP writes so that the number appears in
 * one form.
 */
#include "scale/protocol/message_protocol.h"

#include "scale/commands/command_skeleton.h"
#include "scale/commands/message_texts.h"
#include "scale/session/scale_session.h"

namespace vendrok::scale {

void logMessageWrite(ScaleSession& session, std::int32_t number)
{
    logCommandLine(session.context(), message_text::kWrite,
                   std::string(message_text::kNumber) + std::to_string(number));
}

} // namespace vendrok::scale
