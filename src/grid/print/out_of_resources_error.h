#pragma once

#include "platform/ui/control_error.h"

namespace vendrok::grid {

// A text holder that could not take or give its text: the message is shown
// as it stands.
class OutOfResourcesError : public ui::ControlError {
public:
    using ui::ControlError::ControlError;
};

} // namespace vendrok::grid
