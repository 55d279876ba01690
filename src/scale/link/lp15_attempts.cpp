/*
 * Runs an LP 1.5 command and repeats it over a reopened link while CmdOK stays 0, until the
 * repeats run out or a stop is requested.
 */
#include "scale/link/lp15_attempts.h"

#include "scale/context/app_services.h"
#include "scale/context/scale_context.h"
#include "scale/link/link_texts.h"
#include "scale/log/log_level.h"

#include <string>

namespace vendrok::scale {

void runLp15Attempts(ScaleContext& ctx, const std::function<void()>& start,
                     const std::function<bool()>& attempt)
{
    const ConnectionParams params = ctx.services.connection();
    const int repeats =
        ConnectionParams::kRepBounds.contains(params.CAS_Rep) ? params.CAS_Rep : ConnectionParams{}.CAS_Rep;
    // The count is of repeats after the first attempt: 5 allows six attempts, 0 just one.
    for (int i = 0;; ++i) {
        start();
        bool opened = true;
        if (i > 0) {
            ctx.Log.LogLine(LogError, std::string(link_text::kRepeat) + std::to_string(i));
            ctx.services.pumpEvents();
            // The time-out is read again, so a change made while events were pumped already
            // applies.
            ctx.Link.Pause(ctx.services.connection().CAS_TimeOut);
            ctx.Link.CloseLink();
            ctx.Log.LogLine(LogError, link_text::kReopening);
            CmdResult scratch;
            opened = !ctx.Link.OpenLink(scratch);
        }
        if (opened) {
            ctx.Link.clearRxBuffer();
            // False from attempt ends the run at once, leaving CmdOK as it is.
            if (!attempt())
                return;
        } else {
            // A failed reopening uses up one attempt.
            ctx.CmdOK = 0;
        }
        if (i >= repeats || ctx.CmdOK || ctx.AbortFlag)
            return;
    }
}

} // namespace vendrok::scale
