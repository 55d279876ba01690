#pragma once

#include "platform/bounded_text.h"
#include "scale/link/connection_params.h"

#include <cstdint>

namespace vendrok::exchange {

// The connection parameters the type-3 lines of the last file loaded held.
// The command-line job reads them back to restore the scale selection after
// its run.
struct LinkParamsFromFile {
    bool present = false;             // the file held at least one type-3 line
    std::int32_t savedScaleIndex = 0; // the scale list's selection before the file's parameters were applied
    // As long as the connection window takes it, so that a file the program
    // wrote brings a long serial device path back whole.
    platform::BoundedText<scale::ConnectionParams::kAddressMaxChars> ipOrCom;
    std::int32_t port = 0;
    std::int32_t number = 0;
    std::int32_t timeOut = 0;
    bool v15 = false;
    bool v16 = false;
    bool cl5000 = false;
    bool cl5000j = false;
    bool cl5000jr = false;
    bool cl3000 = false;
    bool com = false;
    bool ethernet = false;
    std::int32_t speedIndex = 0;
    std::int32_t repeats = 0;

    // The connection window's values once these are set into it: every
    // parameter is taken from here, the missing ones as zeros (no model, no
    // link kind, the first speed); the department and the name line width
    // stay as they are. Radio buttons set one after the other leave the last
    // flagged model and link kind chosen.
    scale::ConnectionParams appliedTo(const scale::ConnectionParams& current) const;

    friend bool operator==(const LinkParamsFromFile&, const LinkParamsFromFile&) = default;
};

} // namespace vendrok::exchange
