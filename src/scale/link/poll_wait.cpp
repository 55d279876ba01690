#include "scale/link/poll_wait.h"

#include <cerrno>
#include <poll.h>

#include <algorithm>
#include <chrono>

namespace vendrok::scale {

int pollWait(int fd, short events, int waitMs)
{
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(waitMs, 0));
    pollfd p{fd, events, 0};
    int left = std::max(waitMs, 0);
    for (;;) {
        const int r = ::poll(&p, 1, left);
        if (r < 0 && errno == EINTR) {
            // A signal does not start the wait again: only what is left of it.
            const auto rest = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
            left = static_cast<int>(std::max<std::chrono::milliseconds::rep>(rest.count(), 0));
            continue;
        }
        return r <= 0 ? r : p.revents;
    }
}

} // namespace vendrok::scale
