#pragma once

namespace vendrok::scale {

// Waits at most waitMs (0: only looks) for the events on one descriptor, going
// on after a signal. The events that came (poll's revents), 0 when the wait
// ended without any, below 0 on error.
int pollWait(int fd, short events, int waitMs);

} // namespace vendrok::scale
