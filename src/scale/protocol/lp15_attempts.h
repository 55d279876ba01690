#pragma once

#include <functional>

namespace vendrok::scale {

class ScaleSession;

// The retry loop of the LP 1.5 commands, whose dialogues of several steps the
// link does not repeat. Each attempt begins with `start` (the command clears
// its result and logs its blue line); from the second attempt on the loop logs
// the repeat, waits the time-out, and closes and reopens the link, an attempt
// whose reopen fails sending nothing. Then the receive buffer is emptied and
// `attempt` runs the steps; it returns false to end the loop at once (an
// answer that says there is nothing to repeat for). The loop ends after the
// attempt that succeeded (CmdOK), on the stop flag, or after the repeat count
// of the connection parameters, so a count of n gives at most n + 1 attempts.
void runLp15Attempts(ScaleSession& session, const std::function<void()>& start,
                     const std::function<bool()>& attempt);

} // namespace vendrok::scale
