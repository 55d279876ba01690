/*
 * Carries out a single attempt at an exchange and the status requests for the CL framings. The
 * shared attempt sends the frame and leaves reading the reply and recognising a checksum refusal
 * to the derived protocol, so timing and error handling stay in one place. The status requests go
 * through session.Exchange, like the goods and message commands.
 */
#include "scale/protocol/cl_protocol.h"

#include "scale/codecs/cl5000_field_table.h"
#include "scale/codecs/cl_frames.h"
#include "scale/commands/command_skeleton.h"
#include "scale/context/scale_context.h"
#include "scale/link/connection_params.h"
#include "scale/link/link_texts.h"
#include "scale/link/scale_link.h"
#include "scale/log/log_level.h"
#include "scale/log/operation_log.h"
#include "scale/protocol/reply_readers.h"
#include "scale/session/scale_session.h"

#include <algorithm>

namespace vendrok::scale {

namespace {

// The CL readers wait at least this long, whatever the time-out says.
constexpr int kMinTimeOutMs = 70;

} // namespace

int ClProtocol::readTimeOut(int timeOutMs) const
{
    // A time-out of 50 becomes 70, while 500 stays 500.
    return std::max(timeOutMs, kMinTimeOutMs);
}

std::string ClProtocol::attempt(ScaleSession& session, ByteView frame, std::size_t n, bool,
                                bool& resendOnly) const
{
    ScaleContext& ctx = session.context();
    ScaleLink& link = session.link();
    const int timeOutMs = readTimeOut(session.timeOut());
    std::string reply;
    // When sending fails, nothing is read and the empty reply is returned; it does not match the
    // checksum refusal.
    if (link.send(asChars(frame)))
        reply = readReply(link, timeOutMs, n);
    if (checksumRefused(reply)) {
        ctx.Log.LogLine(LogError, link_text::kChecksumRefused);
        // A refusal is still a reply that arrived, so the command has to be marked as failed here
        // explicitly.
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

void Cl5000Protocol::linkOpened(ScaleSession& session) const
{
    BuildClFieldTable();
    // A department out of bounds is replaced in the session by 1, so commands that read the
    // parameters after the opening get a usable number.
    if (!ConnectionParams::kDepartmentBounds.contains(session.params().CAS_Department))
        session.setDepartment(1);
}

std::string Cl5000Protocol::readReply(ScaleLink& link, int timeOutMs, std::size_t) const
{
    Cl5000ReplyReader reader;
    return link.read(reader, timeOutMs);
}

bool Cl5000Protocol::checksumRefused(std::string_view reply) const
{
    // Both ends must match, so a reply that merely starts with "^=" is not taken for a refusal and
    // the frame is not repeated for it.
    return reply.starts_with("^=") && reply.ends_with(":EFE\n\n");
}

std::optional<Bytes> Cl5000Protocol::exchangeStatus(ScaleSession& session, CmdResult& result) const
{
    result.Len = 0;
    Bytes reply = session.Exchange(asBytes("R45F04,0001\n"), 0, true);
    // Only the success of the exchange is checked; the content of the reply is left to the caller.
    if (!session.context().CmdOK)
        return std::nullopt;
    return reply;
}

std::string Cl5000jProtocol::readReply(ScaleLink& link, int timeOutMs, std::size_t) const
{
    Cl5000jReplyReader reader;
    return link.read(reader, timeOutMs);
}

std::optional<Bytes> Cl5000jProtocol::exchangeStatus(ScaleSession& session, CmdResult& result) const
{
    result.Len = 0;
    Bytes reply = session.Exchange(Cl5000jFrame("RN", {}), 0, true);
    // Unlike the CL5000 request, this one also yields nothing when the reply arrived but is not an
    // acceptance.
    if (!session.context().CmdOK || !cl5000jAccepted(reply))
        return std::nullopt;
    return reply;
}

} // namespace vendrok::scale
