#pragma once

#include "scale/protocol/message_protocol.h"

namespace vendrok::scale {

// CL5000 messages: text frames for read, write and delete; a delete may take
// every message at once.
class Cl5000Messages final : public MessageProtocol {
public:
    Cl5000Messages() : MessageProtocol({.readLen = 1}) {}
    void read(ScaleSession& session, std::int32_t number, MessageCmdRecord& result) const override;
    std::string write(ScaleSession& session, const MessageRecord& message, CmdResult& status) const override;
    bool remove(ScaleSession& session, std::int32_t number) const override;
};

} // namespace vendrok::scale
