/*
 * Waits for events on one descriptor and returns those that came, 0 on timeout or a negative value
 * on failure.
 */
#include "scale/poll_wait.h"

#include <cerrno>
#include <poll.h>

#include <algorithm>

namespace vendrok::scale {

int pollWait(int fd, short events, int waitMs)
{
    pollfd p{fd, events, 0};
    for (;;) {
        // A negative timeout would make poll wait without limit; as 0 it only checks.
        const int r = ::poll(&p, 1, std::max(waitMs, 0));
        if (r < 0 && errno == EINTR)
            continue;
        return r <= 0 ? r : p.revents;
    }
}

} // namespace vendrok::scale
