#pragma once

#include "scale/protocol/message_protocol.h"

#include "scale/commands/command_skeleton.h"

namespace vendrok::scale {

// CL5000J-family messages live in the program and go to the scale inside the
// goods that name them; the scale has no message commands of its own.
class Cl5000jMessages final : public MessageProtocol {
public:
    Cl5000jMessages() : MessageProtocol({.keptInProgram = true}) {}
    std::string write(ScaleSession&, const MessageRecord&, CmdResult&) const override
    {
        return std::string(command_text::kNotImplemented);
    }
};

} // namespace vendrok::scale
