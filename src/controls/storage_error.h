#pragma once

#include <stdexcept>

namespace vendrok::controls {

// A failure of form storage (a file that cannot be written, a value with no
// text form); the message is shown to the user as it stands.
class StorageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace vendrok::controls
