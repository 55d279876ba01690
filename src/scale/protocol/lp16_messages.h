#pragma once

#include "scale/protocol/message_protocol.h"

namespace vendrok::scale {

// LP 1.6(II) messages: one frame each for read, write and delete, the number
// in two bytes.
class Lp16Messages final : public MessageProtocol {
public:
    Lp16Messages();
    void read(ScaleSession& session, std::int32_t number, MessageCmdRecord& result) const override;
    std::string write(ScaleSession& session, const MessageRecord& message, CmdResult& status) const override;
    bool remove(ScaleSession& session, std::int32_t number) const override;
};

} // namespace vendrok::scale
