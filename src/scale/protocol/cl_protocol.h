#pragma once

#include "scale/protocol/cl5000_goods.h"
#include "scale/protocol/cl5000_messages.h"
#include "scale/protocol/cl5000j_goods.h"
#include "scale/protocol/cl5000j_messages.h"
#include "scale/protocol/repeating_protocol.h"

namespace vendrok::scale {

// The CL framings: the frame goes out as it is and the reply is read to the
// generation's own end; a read waits at least 70 ms whatever the time-out.
// An exchange, repeated or not, starts the idle close of the link again.
class ClProtocol : public RepeatingProtocol {
public:
    int readTimeOut(int timeOutMs) const override;
    bool takesCommand(bool lp16Only) const override { return !lp16Only; }

protected:
    std::string attempt(ScaleSession& session, ByteView frame, std::size_t n, bool addressed,
                        bool& resendOnly) const override;
    int repeatWaitMs() const override { return 1000; }
    void exchangeEnded(ScaleSession& session, bool stoppedEarly) const override;
    // Whether the reply refuses the frame's checksum (it is then sent again).
    virtual bool checksumRefused(std::string_view) const { return false; }
};

// CL5000: the speed of the window's choice; opening the link makes the field
// table and holds the department within bounds; a reply that refuses the
// frame's checksum makes the frame go again on the same link.
class Cl5000Protocol final : public ClProtocol {
public:
    ProtocolGeneration generation() const override { return ProtocolGeneration::CL5000; }
    std::string readReply(ScaleLink& link, int timeOutMs, std::size_t n) const override;
    void linkOpened(ScaleSession& session) const override;
    std::optional<Bytes> exchangeStatus(ScaleSession& session, CmdResult& result) const override;
    const GoodsProtocol& goods() const override { return goods_; }
    const MessageProtocol& messages() const override { return messages_; }
    SelectedGoods statusGoods() const override { return SelectedGoods::Nothing; }

private:
    bool checksumRefused(std::string_view reply) const override;

    Cl5000Goods goods_;
    Cl5000Messages messages_;
};

// The CL5000J family (CL5000J, CL5000JR, CL3000): 19200 baud.
class Cl5000jProtocol final : public ClProtocol {
public:
    ProtocolGeneration generation() const override { return ProtocolGeneration::CL5000J; }
    std::string readReply(ScaleLink& link, int timeOutMs, std::size_t n) const override;
    int serialSpeed(std::string_view) const override { return 19200; }
    std::optional<Bytes> exchangeStatus(ScaleSession& session, CmdResult& result) const override;
    const GoodsProtocol& goods() const override { return goods_; }
    const MessageProtocol& messages() const override { return messages_; }
    SelectedGoods statusGoods() const override { return SelectedGoods::NameAndLine2; }
    bool storesShopName() const override { return true; }

private:
    Cl5000jGoods goods_;
    Cl5000jMessages messages_;
};

} // namespace vendrok::scale
