#pragma once

#include "platform/bounded_text.h"

#include <cstdint>

namespace vendrok::scale {

// Status record of one scale command. Commands never throw: they report here
// (and in the operation log), and the windows show Msg.
struct CmdResult {
    std::uint16_t Len = 0;      // reply length the command expects, or a command-specific count
    std::uint8_t Error = 0;     // 1 from the start of a command until it succeeds
    std::uint8_t PortError = 0; // 1 when the link failed to open
    platform::BoundedText<64> Msg;

    friend bool operator==(const CmdResult&, const CmdResult&) = default;
};

} // namespace vendrok::scale
