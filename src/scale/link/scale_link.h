#pragma once

#include "scale/link/connection_params.h"
#include "scale/link/link_transport.h"
#include "scale/link/rx_buffer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace vendrok::platform {
class Clock;
}

namespace vendrok::scale {

class LinkPause;
class ReplyReader;
struct ScaleContext;

// The link to the scale kept open between operations: one transport, a
// serial port or a TCP connection, made when a session opens it and kept
// until it is closed, the kind of link changes or the CL idle close fires. It
// owns what outlives one operation: the receive buffer, the stale-input rule,
// the idle close of CL links, work queued for the next send, and where the
// waits go. Sessions (scale_session.h) run the exchanges over it.
class ScaleLink {
public:
    explicit ScaleLink(ScaleContext& context);
    ~ScaleLink();
    ScaleLink(const ScaleLink&) = delete;
    ScaleLink& operator=(const ScaleLink&) = delete;

    // Makes or keeps the transport the parameters name (its address must be
    // given); a serial port opens at serialSpeed. False with the reason in
    // `error` when that failed.
    bool open(const ConnectionParams& params, int timeOutMs, int serialSpeed, std::string& error);
    // Closes whatever is open and logs it; nothing when nothing is open.
    void CloseLink();
    bool isOpen() const;

    // One frame out, whole; sets CmdOK. Logged, then the queued work runs.
    bool send(std::string_view bytes);
    // A reply to the end the reader's framing says, within timeOutMs; sets CmdOK.
    std::string read(ReplyReader& reader, int timeOutMs);
    // A reply its caller is done with: its buffer holds the next reply read,
    // so that a run of exchanges does not allocate one each.
    void keepReplyRoom(std::string&& spent)
    {
        if (spent.capacity() > replyRoom_.capacity())
            replyRoom_ = std::move(spent);
    }
    // Exactly n bytes through the receive buffer (whatever came beyond them
    // stays there for the next step) within timeOutMs; sets CmdOK.
    std::string readExact(std::size_t n, int timeOutMs);
    // Drops input an earlier attempt or command left, unless the last read
    // took exactly its reply a moment ago; and the receive buffer.
    void discardStaleInput();
    // Drops all waiting input and the receive buffer.
    void discardInput();
    void clearRxBuffer() { rx_.clear(); }

    // Waits ms milliseconds, letting window events run and ending early on a
    // stop request.
    void pause(int ms);
    // Waits at most waitMs until bytes from the scale are there to be read,
    // taking none (a test waits so for an answer that comes late).
    bool inputWaiting(int waitMs);

    // Work for the time the scale spends on a frame: it runs once, right
    // after the next frame went out whole (a bulk upload builds its next
    // record's frames there, off the path from an answer to the next frame).
    // An empty function withdraws work not yet run.
    void runAfterNextSend(std::function<void()> work) { afterSend_ = std::move(work); }

    // A CL exchange ended: the link closes 20 s after the last one.
    void restartIdleTimer();
    // The idle-close timer's handler (ClosePort_CL5000): closes a CL link 20 s
    // after its last exchange, but never inside a command; the time is the
    // context's clock, so the app's timer may fire early or late.
    void ClosePort_CL5000Timer();
    static constexpr std::int64_t kIdleCloseMs = 20000;
    // The outermost busy state ended: the idle-close timer starts its 20
    // seconds now if an exchange inside it asked for that.
    void busyStateEnded();

    // Where the waits between attempts go (tests record them instead).
    void setPause(LinkPause& pause) { pause_ = &pause; }
    // The clock that bounds the reads and the connect. Real waits need a real
    // clock, so this is the system's unless a test says otherwise; the idle
    // close and the log use the context's clock.
    void setIoClock(const platform::Clock& clock);
    // Makes the transport of every open in place of a serial port or a TCP
    // client: a scripted scale that answers at once and waits on the io
    // clock, so that a fuzz target spends no real time on time-outs. A made
    // transport that is not open fails the open with its failure text.
    using TransportMaker = std::function<std::unique_ptr<LinkTransport>()>;
    void setTransportMaker(TransportMaker maker) { transportMaker_ = std::move(maker); }

private:
    LinkTransport* transport();
    bool keepWaiting();
    std::string readBuffered(std::size_t n, int timeOutMs, std::int64_t start);
    void logTransportFailure();
    void startIdleTimerAgain();

    ScaleContext& context_;
    LinkPause* pause_;
    const platform::Clock* ioClock_;
    std::unique_ptr<LinkTransport> transport_;
    LinkKind kind_ = LinkKind::None;
    RxBuffer rx_;
    std::string chunk_;     // what one receive brought; kept for its room
    std::string replyRoom_; // see keepReplyRoom
    std::function<void()> afterSend_;
    TransportMaker transportMaker_;
    bool idleArmed_ = false;
    // An exchange inside a busy state wants the timer started again once the
    // busy state ends.
    bool idleRestartDue_ = false;
    std::int64_t lastClExchangeMs_ = 0;
    // When the last read took exactly its reply and no byte more; -1 when it
    // did not, or the link closed since.
    std::int64_t exactReadEndMs_ = -1;
};

} // namespace vendrok::scale
