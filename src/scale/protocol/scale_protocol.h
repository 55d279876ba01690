#pragma once

#include "scale/models/scale_model.h"
#include "scale/wire/wire_bytes.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vendrok::scale {

class GoodsProtocol;
class ScaleLink;
class MessageProtocol;
class ScaleSession;
struct CmdResult;

// What sets one protocol generation apart on the link: the speed of its
// serial line, how a request and its reply are framed, how a failed exchange
// is repeated, and how the commands' common skeleton judges a reply. One
// object per generation, without state: a session holds the one its model
// speaks.
class ScaleProtocol {
public:
    virtual ~ScaleProtocol() = default;

    virtual ProtocolGeneration generation() const = 0;

    // The serial speed: the window's choice where the generation takes one.
    virtual int serialSpeed(std::string_view baudText) const;

    // The time a read may take, from the session's time-out.
    virtual int readTimeOut(int timeOutMs) const { return timeOutMs; }

    // One reply read to the generation's end within timeOutMs; n: the data
    // bytes the LP framings expect. Sets CmdOK.
    virtual std::string readReply(ScaleLink& link, int timeOutMs, std::size_t n) const = 0;

    // Runs each time the session opened the link.
    virtual void linkOpened(ScaleSession&) const {}

    // The whole request and reply, with the generation's repeats; sets CmdOK.
    virtual std::string exchange(ScaleSession& session, ByteView frame, std::size_t n,
                                 bool addressed) const = 0;

    // Whether a one-exchange command runs here at all; lp16Only: a command
    // only LP 1.6(II) scales have.
    virtual bool takesCommand(bool lp16Only) const = 0;

    // The scale's status: its request and reply (result.Len is the reply's
    // length); none when no reply that counts came.
    virtual std::optional<Bytes> exchangeStatus(ScaleSession& session, CmdResult& result) const = 0;

    // The goods and message commands' frames, replies and rules.
    virtual const GoodsProtocol& goods() const = 0;
    virtual const MessageProtocol& messages() const = 0;

    // What the status shows of the selected PLU.
    enum class SelectedGoods {
        NotSupported, // a text saying the generation cannot tell
        Nothing,      // nothing, not read
        Name,         // the name as read
        NameAndLine2, // the name or its first line, then " | " and the second line
    };
    virtual SelectedGoods statusGoods() const = 0;

    // Whether the advertising lines command stores the shop name instead.
    virtual bool storesShopName() const { return false; }

protected:
    ScaleProtocol() = default;
};

// The protocol object of a generation.
const ScaleProtocol& protocolFor(ProtocolGeneration generation);

} // namespace vendrok::scale
