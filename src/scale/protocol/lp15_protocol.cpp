/*
 * Runs an LP 1.5 exchange as two round trips on an open link: a wake-up byte answered by one byte,
 * then the frame answered by n bytes. CmdOK carries the outcome from step to step, and the
 * returned text is whatever was read last. The status request goes through the session instead and
 * closes the link when its exchange fails.
 */
#include "scale/protocol/lp15_protocol.h"

#include "scale/commands/command_skeleton.h"
#include "scale/context/scale_context.h"
#include "scale/link/scale_link.h"
#include "scale/session/scale_session.h"

namespace vendrok::scale {

namespace {

constexpr char kWakeUp = static_cast<char>(0xA5);
constexpr std::string_view kReady = "w";
constexpr std::uint8_t kStatus = 0x06;
constexpr std::uint16_t kStatusBytes = 12;

} // namespace

std::string Lp15Protocol::exchange(ScaleSession& session, ByteView frame, std::size_t n, bool) const
{
    ScaleContext& ctx = session.context();
    ScaleLink& link = session.link();
    ctx.CmdOK = 0;
    // A new dialogue: whatever a former one left on the line or in the
    // receive buffer is stale.
    link.discardInput();
    if (!link.send(std::string_view(&kWakeUp, 1)))
        return {};
    std::string reply = readReply(link, session.timeOut(), 1);
    if (!ctx.CmdOK)
        return reply;
    // The read accepts any single byte and leaves CmdOK set, so a wrong answer must clear it again
    // or callers would take it for a good reply.
    if (reply != kReady) {
        ctx.CmdOK = 0;
        return reply;
    }
    if (!link.send(asChars(frame)))
        return reply;
    return readReply(link, session.timeOut(), n);
}

std::string Lp15Protocol::readReply(ScaleLink& link, int timeOutMs, std::size_t n) const
{
    return link.readExact(n, timeOutMs);
}

bool Lp15Protocol::takesCommand(bool) const
{
    return false;
}

std::optional<Bytes> Lp15Protocol::exchangeStatus(ScaleSession& session, CmdResult& result) const
{
    session.clearRxBuffer();
    // Set ahead of the exchange, so a failed status states the expected length too.
    result.Len = kStatusBytes;
    Bytes reply = session.Exchange(Bytes{kStatus}, kStatusBytes, true);
    const bool ok = lp15Answered(session.context(), reply);
    if (!session.context().CmdOK)
        session.CloseLink();
    if (!ok)
        return std::nullopt;
    return reply;
}

} // namespace vendrok::scale
