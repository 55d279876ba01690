#pragma once

#include "scale/protocol/message_protocol.h"

namespace vendrok::scale {

// LP 1.5 messages: written by a dialogue of opcode, number and text, each
// step answered, repeated as a whole; the scale neither gives nor deletes them.
class Lp15Messages final : public MessageProtocol {
public:
    Lp15Messages() : MessageProtocol({.readable = false, .deletable = false}) {}
    std::string write(ScaleSession& session, const MessageRecord& message, CmdResult& status) const override;
};

} // namespace vendrok::scale
