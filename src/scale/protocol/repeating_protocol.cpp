/*
 * Repeats a failed exchange until it succeeds, the session's repeat count is used up or a stop is
 * requested. The derived class makes each attempt and reports through CmdOK and resendOnly. The
 * latter picks the way to the next attempt: a short wait on the same link, or the class's own wait
 * followed by closing and reopening the link.
 */
#include "scale/protocol/repeating_protocol.h"

#include "scale/context/job_progress.h"
#include "scale/context/scale_context.h"
#include "scale/link/link_texts.h"
#include "scale/link/scale_link.h"
#include "scale/log/log_level.h"
#include "scale/log/operation_log.h"
#include "scale/session/scale_session.h"

#include <string>

namespace vendrok::scale {

namespace {

// The wait before a frame whose checksum the scale refused goes again.
constexpr int kChecksumResendWaitMs = 21;

} // namespace

std::string RepeatingProtocol::exchange(ScaleSession& session, ByteView frame, std::size_t n,
                                        bool addressed) const
{
    ScaleContext& ctx = session.context();
    OperationLog& log = ctx.Log;
    const int repeats = session.repeats();
    std::string reply;
    bool opened = true;
    bool resendOnly = false;
    // Needed for the wait before the last attempt: with 2 repeats attemptNo is already 2 there, so
    // the count alone would not show that the stop came early.
    bool stoppedInWait = false;
    int attemptNo = 0;
    // The first pass is number 0, so 2 repeats allow up to 3 attempts.
    for (;; ++attemptNo) {
        // Cleared on each pass, so a stop in the wait or a failed reopening does not return the
        // former attempt's reply.
        reply.clear();
        ctx.CmdOK = 0;
        if (attemptNo > 0) {
            log.LogLine(LogError, std::string(link_text::kRepeat) + std::to_string(attemptNo));
            ctx.progress.pumpEvents();
            session.Pause(resendOnly ? kChecksumResendWaitMs : repeatWaitMs());
            if (ctx.AbortFlag) {
                stoppedInWait = true;
                break;
            }
            if (!resendOnly) {
                session.CloseLink();
                log.LogLine(LogError, link_text::kReopening);
                CmdResult scratch;
                opened = !session.OpenLink(scratch);
            }
        }
        resendOnly = false;
        if (opened) {
            session.link().discardStaleInput();
            reply = attempt(session, frame, n, addressed, resendOnly);
        }
        if (attemptNo >= repeats || ctx.CmdOK || ctx.AbortFlag)
            break;
    }
    // A stop ends the repeats; the result stays what the last attempt gave.
    exchangeEnded(session, ctx.AbortFlag && (attemptNo < repeats || stoppedInWait));
    return reply;
}

} // namespace vendrok::scale
