/*
 * Carries one operation's traffic to a scale, joining a private copy of the connection parameters,
 * the context's link and the protocol object of the scale's generation. OpenLink comes first: it
 * checks the parameters, opens the link and lets the protocol do its opening step. Exchange then
 * runs a whole request and reply through the protocol, while SendFrame and ReadReply do single
 * steps. Corrections to the time-out and department are written to the copy and to the connection
 * settings alike.
 */
#include "scale/session/scale_session.h"

#include "scale/context/connection_settings.h"
#include "scale/context/job_progress.h"
#include "scale/context/scale_context.h"
#include "scale/link/link_texts.h"
#include "scale/link/scale_link.h"
#include "scale/log/log_level.h"
#include "scale/log/operation_log.h"
#include "scale/protocol/scale_protocol.h"

#include "platform/text_utils.h"

#include <string>
#include <utility>

namespace vendrok::scale {

namespace {

Bytes toBytes(std::string_view text)
{
    return Bytes(text.begin(), text.end());
}

} // namespace

ScaleSession::ScaleSession(ScaleContext& context)
    : ScaleSession(context, context.connectionSettings.connection())
{
}

// The protocol is chosen from params_, so params_ must stay declared before protocol_ in the
// class: members are initialised in declaration order.
ScaleSession::ScaleSession(ScaleContext& context, ConnectionParams params)
    : context_(context), link_(context.Link), params_(std::move(params)),
      protocol_(protocolFor(params_.generation()))
{
}

int ScaleSession::timeOut()
{
    // An override is used as it is, without the bounds check, and leaves the stored value alone.
    if (timeOutOverride_ > 0)
        return timeOutOverride_;
    if (!ConnectionParams::kTimeOutBounds.contains(params_.CAS_TimeOut)) {
        params_.CAS_TimeOut = ConnectionParams::kTimeOutFallback;
        context_.connectionSettings.setTimeOut(ConnectionParams::kTimeOutFallback);
    }
    return params_.CAS_TimeOut;
}

void ScaleSession::setDepartment(std::int32_t department)
{
    params_.CAS_Department = department;
    context_.connectionSettings.setDepartment(department);
}

int ScaleSession::repeats() const
{
    // Takes the default from a freshly made ConnectionParams. Unlike timeOut, this does not
    // correct the stored value.
    return ConnectionParams::kRepBounds.contains(params_.CAS_Rep) ? params_.CAS_Rep
                                                                  : ConnectionParams{}.CAS_Rep;
}

bool ScaleSession::OpenLink(CmdResult& status)
{
    // Set to failed at the start and cleared at the very end, so every early return leaves the
    // error standing.
    status.PortError = 1;
    context_.progress.setClosePortButtonEnabled(false);
    const int timeOutMs = timeOut();
    // Returns true, the failure result of OpenLink, so that a check can log and leave in one
    // statement.
    auto fail = [&](std::string_view text) {
        status.Msg = text;
        context_.Log.LogLine(LogError, status.Msg);
        return true;
    };
    // Checked before the link kind, so that a blank address gets the message that fits TCP or
    // serial.
    if (platform::trimView(params_.CAS_IP_or_COM).empty()) {
        if (params_.Link == LinkKind::Tcp)
            return fail(link_text::kNoAddress);
        if (params_.Link == LinkKind::Serial)
            return fail(link_text::kNoPort);
        return fail(link_text::kNoParameters);
    }
    if (params_.Link == LinkKind::None)
        return fail(link_text::kNoParameters);
    std::string error;
    if (!link_.open(params_, timeOutMs, protocol_.serialSpeed(params_.baudText()), error))
        return fail(error);
    // The protocol's step runs on the open link while PortError is still 1.
    protocol_.linkOpened(*this);
    status.PortError = 0;
    return false;
}

void ScaleSession::CloseLink()
{
    link_.CloseLink();
}

bool ScaleSession::SendFrame(ByteView frame)
{
    return link_.send(asChars(frame));
}

Bytes ScaleSession::ReadReply(std::size_t n)
{
    std::string reply = protocol_.readReply(link_, protocol_.readTimeOut(timeOut()), n);
    Bytes bytes = toBytes(reply);
    // The bytes are copied out first, because the move hands the string itself to the link.
    link_.keepReplyRoom(std::move(reply));
    return bytes;
}

void ScaleSession::Pause(int ms)
{
    link_.pause(ms);
}

bool ScaleSession::inputWaiting(int waitMs)
{
    return link_.inputWaiting(waitMs);
}

void ScaleSession::clearRxBuffer()
{
    link_.clearRxBuffer();
}

void ScaleSession::runAfterNextSend(std::function<void()> work)
{
    link_.runAfterNextSend(std::move(work));
}

Bytes ScaleSession::Exchange(ByteView frame, std::size_t n, bool addressed)
{
    // Anything thrown during the exchange ends here as CmdOK 0 and an empty result.
    try {
        std::string reply = protocol_.exchange(*this, frame, n, addressed);
        Bytes bytes = toBytes(reply);
        link_.keepReplyRoom(std::move(reply));
        return bytes;
    } catch (...) {
        context_.CmdOK = 0;
    }
    return {};
}

} // namespace vendrok::scale
