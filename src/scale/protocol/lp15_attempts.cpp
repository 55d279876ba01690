/*
 * Repeats a whole dialogue from its first step, using the two callbacks of the command and CmdOK
 * to decide when to stop.
 */
#include "scale/protocol/lp15_attempts.h"

#include "scale/context/job_progress.h"
#include "scale/context/scale_context.h"
#include "scale/link/link_texts.h"
#include "scale/log/log_level.h"
#include "scale/session/scale_session.h"

#include <string>

namespace vendrok::scale {

void runLp15Attempts(ScaleSession& session, const std::function<void()>& start,
                     const std::function<bool()>& attempt)
{
    ScaleContext& ctx = session.context();
    const int repeats = session.repeats();
    for (int i = 0;; ++i) {
        start();
        bool opened = true;
        if (i > 0) {
            ctx.Log.LogLine(LogError, std::string(link_text::kRepeat) + std::to_string(i));
            ctx.progress.pumpEvents();
            session.Pause(session.params().CAS_TimeOut);
            session.CloseLink();
            ctx.Log.LogLine(LogError, link_text::kReopening);
            // The outcome of reopening goes into a scratch result so that it does not overwrite
            // the command's own. OpenLink returns true on failure, hence the negation.
            CmdResult scratch;
            opened = !session.OpenLink(scratch);
        }
        if (opened) {
            session.clearRxBuffer();
            if (!attempt())
                return;
        } else {
            // Without this, a CmdOK left from earlier could end the loop as if the attempt had
            // succeeded.
            ctx.CmdOK = 0;
        }
        if (i >= repeats || ctx.CmdOK || ctx.AbortFlag)
            return;
    }
}

} // namespace vendrok::scale
