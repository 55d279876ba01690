#include "scale/protocol/cl_protocol.h"

#include "scale/codecs/cl5000_field_table.h"
#include "scale/commands/command_skeleton.h"
#include "scale/context/scale_context.h"
#include "scale/link/connection_params.h"
#include "scale/link/link_texts.h"
#include "scale/link/scale_link.h"
#include "scale/log/log_level.h"
#include "scale/log/operation_log.h"
#include "scale/session/scale_session.h"

#include <algorithm>

namespace vendrok::scale {

namespace {

// The CL readers wait at least this long, whatever the time-out says.
constexpr int kMinTimeOutMs = 70;

} // namespace

int ClProtocol::readTimeOut(int timeOutMs) const
{
    return std::max(timeOutMs, kMinTimeOutMs);
}

std::string ClProtocol::attempt(ScaleSession& session, ByteView frame, std::size_t n, bool,
                                bool& resendOnly) const
{
    ScaleContext& ctx = session.context();
    ScaleLink& link = session.link();
    const int timeOutMs = readTimeOut(session.timeOut());
    std::string reply;
    if (link.send(asChars(frame)))
        reply = link.read(generation(), timeOutMs, n);
    if (checksumRefused(reply)) {
        ctx.Log.LogLine(LogError, link_text::kChecksumRefused);
        ctx.CmdOK = 0;
        resendOnly = true;
    }
    return reply;
}

void ClProtocol::exchangeEnded(ScaleSession& session, bool stoppedEarly) const
{
    if (stoppedEarly)
        session.context().Log.LogLine(LogError, link_text::kStopped);
    session.link().restartIdleTimer();
}

bool ClProtocol::answered(const ScaleContext& context, ByteView reply,
                          const std::function<bool(ByteView)>& clReplyOk) const
{
    return clReplyOk ? context.CmdOK && clReplyOk(reply) : lp15Answered(context, reply);
}

void Cl5000Protocol::linkOpened(ScaleSession& session) const
{
    BuildClFieldTable();
    if (!ConnectionParams::kDepartmentBounds.contains(session.params().CAS_Department))
        session.setDepartment(1);
}

bool Cl5000Protocol::checksumRefused(std::string_view reply) const
{
    return reply.starts_with("^=") && reply.ends_with(":EFE\n\n");
}

} // namespace vendrok::scale
