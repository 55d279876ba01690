#pragma once

#include <stdexcept>
#include <string>

namespace vendrok::grid {

// Misuse of the grid (the message says what).
class EInvalidGridOperation : public std::runtime_error {
public:
    explicit EInvalidGridOperation(const std::string& message) : std::runtime_error(message) {}
};

inline constexpr const char* kTooManyColumnsText = "Grid requested to display more than 256 columns";

} // namespace vendrok::grid
