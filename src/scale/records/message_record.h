#pragma once

#include "platform/bounded_text.h"
#include "platform/date_time.h"
#include "scale/records/cmd_result.h"

#include <array>
#include <cstdint>

namespace vendrok::scale {

inline constexpr std::size_t kMessageLines = 19;
using MessageLine = platform::BoundedText<54>;

// One message: a number that goods refer to through MessageStr, and its lines.
// S[0] is the first line (S1 in the data files).
struct MessageRecord {
    std::int32_t Number = 0;
    std::array<MessageLine, kMessageLines> S;
    std::uint8_t SS_Updated = 0;
    std::uint8_t SS_Delete = 0;
    platform::DateTime SS_DateUpdate = 0;

    friend bool operator==(const MessageRecord&, const MessageRecord&) = default;
};

// Argument and result of the one-message read and write commands.
struct MessageCmdRecord {
    CmdResult Result;
    MessageRecord Message;

    friend bool operator==(const MessageCmdRecord&, const MessageCmdRecord&) = default;
};

} // namespace vendrok::scale
