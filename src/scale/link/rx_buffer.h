#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vendrok::scale {

// Bytes received from an LP 1.5 scale and not yet consumed. The LP 1.5 dialogue
// reads in fixed steps; bytes beyond one step's answer stay for the next step.
class RxBuffer {
public:
    // The first n bytes, removed from the buffer, when at least n are held.
    std::optional<std::string> take(std::size_t n);

    // Keeps at most kMaxReplyBytes; what a runaway peer sends beyond is dropped.
    void append(std::string_view bytes);

    void clear() { bytes_.clear(); }
    std::size_t size() const { return bytes_.size(); }

private:
    std::string bytes_;
};

} // namespace vendrok::scale
