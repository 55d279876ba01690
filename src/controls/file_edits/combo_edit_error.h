#pragma once

#include "platform/ui/control_error.h"

namespace vendrok::controls {

// A value a file-name edit cannot take (an invalid file name).
class EComboEditError : public ui::ControlError {
public:
    using ui::ControlError::ControlError;
};

} // namespace vendrok::controls
