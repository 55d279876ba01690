#include "scale/protocol/lp16_protocol.h"

#include "scale/commands/command_skeleton.h"
#include "scale/context/scale_context.h"
#include "scale/link/scale_link.h"
#include "scale/protocol/reply_readers.h"
#include "scale/session/scale_session.h"

namespace vendrok::scale {

namespace {

constexpr std::string_view kRefusal = "\xEE";
constexpr std::uint8_t kStatus = 0x89;

} // namespace

std::string Lp16Protocol::attempt(ScaleSession& session, ByteView frame, std::size_t n, bool addressed,
                                  bool&) const
{
    ScaleContext& ctx = session.context();
    ScaleLink& link = session.link();
    const int timeOutMs = session.timeOut();
    std::string reply;
    const char address = static_cast<char>(session.params().CAS_Number);
    // Only the frame's own answer may be the refusal: a refused address byte
    // is no answer, or a read would take it for a record the scale has not.
    if (!addressed ||
        (link.send(std::string_view(&address, 1)) && (readReply(link, timeOutMs, 1), ctx.CmdOK))) {
        if (link.send(asChars(frame)))
            reply = readReply(link, timeOutMs, n);
    }
    if (reply == kRefusal)
        ctx.CmdOK = 1;
    return reply;
}

std::string Lp16Protocol::readReply(ScaleLink& link, int timeOutMs, std::size_t n) const
{
    Lp16ReplyReader reader(n);
    return link.read(reader, timeOutMs);
}

bool Lp16Protocol::takesCommand(bool) const
{
    return true;
}

std::optional<Bytes> Lp16Protocol::exchangeStatus(ScaleSession& session, CmdResult&) const
{
    Bytes reply = session.Exchange(Bytes{kStatus}, kStatusBytes, true);
    if (!lp16Acknowledged(session.context(), reply))
        return std::nullopt;
    return reply;
}

} // namespace vendrok::scale
