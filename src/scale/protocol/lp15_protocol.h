#pragma once

#include "scale/protocol/lp15_goods.h"
#include "scale/protocol/lp15_messages.h"
#include "scale/protocol/scale_protocol.h"

namespace vendrok::scale {

// LP 1.5: 9600 baud; each exchange wakes the scale (0xA5, answer "w") and
// reads exactly the bytes asked for. The link repeats nothing: the commands'
// dialogues of several steps repeat on their own (lp15_attempts.h).
class Lp15Protocol final : public ScaleProtocol {
public:
    ProtocolGeneration generation() const override { return ProtocolGeneration::LP15; }
    int serialSpeed(std::string_view) const override { return 9600; }
    std::string readReply(ScaleLink& link, int timeOutMs, std::size_t n) const override;
    std::string exchange(ScaleSession& session, ByteView frame, std::size_t n, bool addressed) const override;
    bool takesCommand(bool lp16Only) const override;
    std::optional<Bytes> exchangeStatus(ScaleSession& session, CmdResult& result) const override;
    const GoodsProtocol& goods() const override { return goods_; }
    const MessageProtocol& messages() const override { return messages_; }
    SelectedGoods statusGoods() const override { return SelectedGoods::NotSupported; }

private:
    Lp15Goods goods_;
    Lp15Messages messages_;
};

} // namespace vendrok::scale
