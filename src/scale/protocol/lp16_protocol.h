#pragma once

#include "scale/protocol/lp16_goods.h"
#include "scale/protocol/lp16_messages.h"
#include "scale/protocol/repeating_protocol.h"

#include <cstdint>

namespace vendrok::scale {

// LP 1.6(II): the scale number goes first when the command is addressed
// (its answer is read), then the frame; the reply is 0xAA and the data bytes
// asked for, and a lone 0xEE refusal also completes it.
class Lp16Protocol final : public RepeatingProtocol {
public:
    // The data bytes of the status reply.
    static constexpr std::uint16_t kStatusBytes = 15;

    ProtocolGeneration generation() const override { return ProtocolGeneration::LP16; }
    std::string readReply(ScaleLink& link, int timeOutMs, std::size_t n) const override;
    bool takesCommand(bool lp16Only) const override;
    std::optional<Bytes> exchangeStatus(ScaleSession& session, CmdResult& result) const override;
    const GoodsProtocol& goods() const override { return goods_; }
    const MessageProtocol& messages() const override { return messages_; }
    SelectedGoods statusGoods() const override { return SelectedGoods::Name; }

private:
    Lp16Goods goods_;
    Lp16Messages messages_;
    std::string attempt(ScaleSession& session, ByteView frame, std::size_t n, bool addressed,
                        bool& resendOnly) const override;
    int repeatWaitMs() const override { return 200; }
};

} // namespace vendrok::scale
