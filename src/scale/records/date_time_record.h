#pragma once

#include "platform/date_time.h"
#include "scale/records/cmd_result.h"

namespace vendrok::scale {

// The result of setting the scale's clock.
struct DateTimeRecord {
    CmdResult Result;
    platform::DateTime SentTime = 0; // the computer's time when the time went out; 0 when it did not

    friend bool operator==(const DateTimeRecord&, const DateTimeRecord&) = default;
};

} // namespace vendrok::scale
