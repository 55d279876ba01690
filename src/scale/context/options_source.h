#pragma once

#include "scale/context/program_options.h"

namespace vendrok::scale {

// The program's options as the operator set them.
class OptionsSource {
public:
    virtual ~OptionsSource() = default;

    // Valid until an option changes: a caller that keeps them takes a copy.
    virtual const ProgramOptions& options() const = 0;
    // Switches the scale-server option off, saves the options and re-applies
    // what follows the option (which re-arms MainTimer::ServerStartStop).
    virtual void switchOffScaleServer() = 0;
};

} // namespace vendrok::scale
