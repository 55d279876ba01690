#pragma once

#include <cerrno>

namespace vendrok::platform {

// errno after a call that failed, or EIO where the call left none: a failure
// always has a reason the log can give.
inline int failureErrno()
{
    return errno != 0 ? errno : EIO;
}

} // namespace vendrok::platform
