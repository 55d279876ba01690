#pragma once

#include <stdexcept>
#include <string>

namespace vendrok::grid {

// Pasted data that the reader cannot take: the text names the reader and
// what was wrong, as the operator sees it in the error box.
class ClipboardFormatError : public std::runtime_error {
public:
    explicit ClipboardFormatError(const std::string& text) : std::runtime_error(text) {}
};

} // namespace vendrok::grid
