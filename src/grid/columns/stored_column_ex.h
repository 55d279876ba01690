#pragma once

#include <optional>
#include <string>

namespace vendrok::grid {

// One column as a stored window layout keeps it: the field, and the title,
// width and visibility when they were kept.
struct TStoredColumnEx {
    std::string FieldName;
    std::optional<std::string> Caption;
    std::optional<int> Width;
    bool Visible = true;
};

} // namespace vendrok::grid
