#pragma once

#include "scale/link/connection_params.h"
#include "scale/models/scale_model.h"
#include "scale/records/cmd_result.h"
#include "scale/wire/wire_bytes.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace vendrok::scale {

class ScaleLink;
class ScaleProtocol;
struct ScaleContext;

// One operation with the selected scale: a command, a range read, a bulk
// upload. It copies the connection parameters once, when it opens, and every
// open, exchange and repeat of the operation goes by that copy, so the
// windows may change theirs meanwhile without touching a transfer under way.
// The link it talks through stays open between operations.
//
// Every routine sets CmdOK of the context; none throws.
class ScaleSession {
public:
    // Over the program's link, with the parameters the connection window
    // holds now.
    explicit ScaleSession(ScaleContext& context);
    ScaleSession(ScaleContext& context, ConnectionParams params);
    ScaleSession(const ScaleSession&) = delete;
    ScaleSession& operator=(const ScaleSession&) = delete;

    ScaleContext& context() const { return context_; }
    const ConnectionParams& params() const { return params_; }
    ScaleModel model() const { return params_.effectiveModel(); }
    ProtocolGeneration generation() const { return params_.generation(); }
    // The generation's framing, repeats and reply rules.
    const ScaleProtocol& protocol() const { return protocol_; }
    // The link the session talks through; it stays open after the session.
    ScaleLink& link() const { return link_; }

    // Opens the link, or keeps the open one. Returns true when it FAILED:
    // status.PortError is then 1 and status.Msg says why (also logged).
    bool OpenLink(CmdResult& status);
    // Closes whatever is open and logs it; nothing when nothing is open.
    void CloseLink();

    // The whole request and reply of the generation, with its repeats (see
    // the protocol objects): LP 1.5 and LP 1.6(II) read n data bytes, the CL
    // framings ignore n and read to their own end-of-reply rule. A CL5000
    // data reply comes back as its body, checked against its XOR byte.
    Bytes Exchange(ByteView frame, std::size_t n, bool addressed);

    // The single steps, for the later steps of an LP 1.5 dialogue.
    bool SendFrame(ByteView frame);
    Bytes ReadReply(std::size_t n);

    // Waits ms milliseconds as the link waits between attempts, letting window
    // events run and ending early on a stop request.
    void Pause(int ms);
    // Waits at most waitMs until bytes from the scale are there to be read,
    // taking none.
    bool inputWaiting(int waitMs);
    // Forgets bytes an LP 1.5 scale sent beyond the last step's answer.
    void clearRxBuffer();
    // Work that runs once, right after the next frame went out whole; an
    // empty function withdraws work not yet run.
    void runAfterNextSend(std::function<void()> work);

    // Raises the time-out for the exchanges made while it lives (the CL5000
    // delete-all commands wait up to a minute); the parameters stay as they are.
    class TimeOutOverride {
    public:
        TimeOutOverride(ScaleSession& session, int timeOutMs)
            : session_(session), previous_(session.timeOutOverride_)
        {
            session_.timeOutOverride_ = timeOutMs;
        }
        ~TimeOutOverride() { session_.timeOutOverride_ = previous_; }
        TimeOutOverride(const TimeOutOverride&) = delete;
        TimeOutOverride& operator=(const TimeOutOverride&) = delete;

    private:
        ScaleSession& session_;
        int previous_;
    };

    // The reply and connect time-out of the moment; a stored value out of
    // bounds gives way to the fallback, here and in the window.
    int timeOut();
    // The repeats of a failed exchange (the default when out of bounds).
    int repeats() const;
    // Sets the CL department here and in the window.
    void setDepartment(std::int32_t department);

private:
    ScaleContext& context_;
    ScaleLink& link_;
    ConnectionParams params_;
    const ScaleProtocol& protocol_;
    int timeOutOverride_ = 0;
};

} // namespace vendrok::scale
