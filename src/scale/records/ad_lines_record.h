#pragma once

#include "platform/bounded_text.h"
#include "scale/records/cmd_result.h"

namespace vendrok::scale {

// The scale's two advertising lines (on the CL5000J family, the two lines of
// the shop name).
struct AdLinesRecord {
    CmdResult Result;
    platform::BoundedText<40> Line1;
    platform::BoundedText<40> Line2;

    friend bool operator==(const AdLinesRecord&, const AdLinesRecord&) = default;
};

} // namespace vendrok::scale
