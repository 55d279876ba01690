#pragma once

#include "scale/link/rx_buffer.h"
#include "scale/link/serial_port.h"
#include "scale/link/tcp_client.h"
#include "scale/models/scale_model.h"
#include "scale/records/cmd_result.h"
#include "scale/wire/wire_bytes.h"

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
class LinkTransport;
struct ConnectionParams;
struct ScaleContext;

// The one link between the program and a scale: a serial port or a TCP
// connection behind one interface, opened on demand from the connection
// parameters of the moment and kept open between commands. It owns what an
// exchange needs beyond its frame: the generation's handshake and end-of-reply
// rule, time-outs, repeats with reopening, the CL5000 checksum resend, the
// operator's stop flag and the idle close of CL links. Commands say which
// frame to send and how many data bytes they expect; they never see which
// kind of link carries it.
//
// Every routine sets CmdOK of the context; none throws.
class ScaleLink {
public:
    explicit ScaleLink(ScaleContext& context);
    ~ScaleLink();
    ScaleLink(const ScaleLink&) = delete;
    ScaleLink& operator=(const ScaleLink&) = delete;

    // Opens the link, or keeps the open one. Returns true when it FAILED:
    // status.PortError is then 1 and status.Msg says why (also logged).
    bool OpenLink(CmdResult& status);
    // Closes whatever is open and logs it; nothing when nothing is open.
    void CloseLink();
    bool isOpen() const;

    // The whole request and reply of the current generation, with repeats:
    // LP 1.5 wakes the scale (0xA5, answer "w") and reads exactly n bytes;
    // LP 1.6(II) sends the scale number first when addressed and reads 0xAA
    // and n data bytes (a lone 0xEE refusal also completes); the CL framings
    // ignore n and read to their own end-of-reply rule. A CL5000 data reply
    // comes back as its body, checked against its XOR byte.
    Bytes Exchange(ByteView frame, std::size_t n, bool addressed);

    // The single steps, for the later steps of an LP 1.5 dialogue.
    bool SendFrame(ByteView frame);
    Bytes ReadReply(std::size_t n);

    // Waits ms milliseconds as the link waits between attempts, letting window
    // events run and ending early on a stop request (LP 1.5 commands repeat
    // on their own and wait through this).
    void Pause(int ms);

    // Waits at most waitMs until bytes from the scale are there to be read,
    // taking none (a test waits so for an answer that comes late).
    bool inputWaiting(int waitMs);

    // Work for the time the scale spends on a frame: it runs once, right
    // after the next frame went out whole (a bulk upload builds its next
    // record's frames there, off the path from an answer to the next frame).
    // An empty function withdraws work not yet run.
    void runAfterNextSend(std::function<void()> work) { afterSend_ = std::move(work); }

    // Forgets bytes an LP 1.5 scale sent beyond the last step's answer.
    void clearRxBuffer() { rx_.clear(); }

    // The idle-close timer's handler (ClosePort_CL5000): closes a CL link 20 s
    // after its last exchange, but never inside a command; the time is the
    // context's clock, so the app's timer may fire early or late.
    void ClosePort_CL5000Timer();
    static constexpr std::int64_t kIdleCloseMs = 20000;
    // The outermost busy state ended: the idle-close timer starts its 20
    // seconds now if an exchange inside it asked for that.
    void busyStateEnded();

    // Raises the time-out for the exchanges made while it lives (the CL5000
    // delete-all commands wait up to a minute); the connection window's own
    // value stays as it is.
    class TimeOutOverride {
    public:
        TimeOutOverride(ScaleLink& link, int timeOutMs) : link_(link), previous_(link.timeOutOverride_)
        {
            link_.timeOutOverride_ = timeOutMs;
        }
        ~TimeOutOverride() { link_.timeOutOverride_ = previous_; }
        TimeOutOverride(const TimeOutOverride&) = delete;
        TimeOutOverride& operator=(const TimeOutOverride&) = delete;

    private:
        ScaleLink& link_;
        int previous_;
    };

    // Where the waits between attempts go (tests record them instead).
    void setPause(LinkPause& pause) { pause_ = &pause; }
    // The clock that bounds the reads and the connect. Real waits need a real
    // clock, so this is the system's unless a test says otherwise; the idle
    // close and the log use the context's clock.
    void setIoClock(const platform::Clock& clock);

    // The TCP client, once a TCP link was first opened.
    const TMySock* socket() const { return socket_.get(); }

private:
    int timeOut();
    int timeOut(const ConnectionParams& params);
    LinkTransport* transport();
    bool keepWaiting();
    void exchangeLp15(ByteView frame, std::size_t n, std::string& reply);
    void exchangeWithRepeats(const ConnectionParams& params, ByteView frame, std::size_t n, bool addressed,
                             std::string& reply);
    bool send(std::string_view bytes);
    // A read by the generation and time-out of the moment, or by those given.
    std::string read(std::size_t n);
    std::string read(ProtocolGeneration generation, int timeOutMs, std::size_t n);
    std::string readBuffered(std::size_t n, int timeOutMs, std::int64_t start);
    void logTransportFailure();
    void restartIdleTimer();
    void startIdleTimerAgain();

    ScaleContext& context_;
    LinkPause* pause_;
    const platform::Clock* ioClock_;
    SerialPort serial_;
    std::string openPortName_;
    std::unique_ptr<TMySock> socket_;
    RxBuffer rx_;
    std::string chunk_; // what one receive brought; kept for its room
    std::function<void()> afterSend_;
    int timeOutOverride_ = 0;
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
