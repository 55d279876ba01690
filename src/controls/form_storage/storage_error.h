#pragma once

#include "platform/ui/control_error.h"

namespace vendrok::controls {

// A failure of form storage (a file that cannot be written, a value with no
// text form); the message is shown to the user as it stands.
class StorageError : public ui::ControlError {
public:
    using ui::ControlError::ControlError;
};

} // namespace vendrok::controls
