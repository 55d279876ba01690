#pragma once

#include <stdexcept>
#include <string>

namespace vendrok::ui {

// A failure a control reports to the user; the message (UTF-8) is shown as it
// stands. Controls raise these from their logic; the event-handler boundary
// catches them and hands them to ErrorReporter.
class ControlError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A value outside the range a control allows.
class RangeError : public ControlError {
public:
    using ControlError::ControlError;
};

// A text that does not convert to the value a control holds.
class ConversionError : public ControlError {
public:
    using ControlError::ControlError;
};

} // namespace vendrok::ui
