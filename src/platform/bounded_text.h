#pragma once

#include "platform/utf8.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace vendrok::platform {

// A text field of a record that holds at most N characters: assigning a longer
// text keeps its first N characters (never half a character).
template <std::size_t N> class BoundedText {
public:
    static constexpr std::size_t kCapacity = N;

    BoundedText() = default;
    BoundedText(std::string_view text) { assign(text); }
    BoundedText(const char* text) { assign(text); }
    BoundedText(const std::string& text) { assign(text); }

    BoundedText& operator=(std::string_view text)
    {
        assign(text);
        return *this;
    }
    BoundedText& operator=(const char* text) { return *this = std::string_view(text); }
    BoundedText& operator=(const std::string& text) { return *this = std::string_view(text); }

    void assign(std::string_view text) { text_.assign(utf8Left(text, N)); }
    void clear() { text_.clear(); }

    const std::string& str() const { return text_; }
    const char* c_str() const { return text_.c_str(); }
    operator std::string_view() const { return text_; }
    bool empty() const { return text_.empty(); }

    friend bool operator==(const BoundedText& a, const BoundedText& b) = default;
    friend bool operator==(const BoundedText& a, std::string_view b) { return a.text_ == b; }

private:
    std::string text_;
};

} // namespace vendrok::platform
