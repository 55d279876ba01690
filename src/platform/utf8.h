#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vendrok::platform {

// Texts are UTF-8 inside the program; the length limits of records and fields
// count characters, so these helpers never cut a character in two.

inline constexpr char32_t kReplacementChar = 0xFFFD;

void appendUtf8(std::string& out, char32_t cp);

namespace detail {
// nextUtf8 for what the inline part leaves: longer, malformed and cut
// sequences.
char32_t nextUtf8Sequence(std::string_view text, std::size_t& pos);
} // namespace detail

// Decodes the character at pos and advances pos past it. A malformed sequence
// yields kReplacementChar and advances by one byte.
inline char32_t nextUtf8(std::string_view text, std::size_t& pos)
{
    // Inline for ASCII and two-byte characters (Cyrillic): every text loop
    // of the program goes through here.
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    if (lead >= 0xC2 && lead < 0xE0 && pos + 1 < text.size()) {
        const auto next = static_cast<unsigned char>(text[pos + 1]);
        if ((next & 0xC0) == 0x80) {
            pos += 2;
            return (static_cast<char32_t>(lead & 0x1F) << 6) | (next & 0x3F);
        }
    }
    return detail::nextUtf8Sequence(text, pos);
}

// Number of characters.
std::size_t utf8Length(std::string_view text);

// Byte offset of the character with the given index (text.size() when past the end).
std::size_t utf8Offset(std::string_view text, std::size_t chars);

// The first `chars` characters.
inline std::string_view utf8Left(std::string_view text, std::size_t chars)
{
    return text.substr(0, utf8Offset(text, chars));
}

// `count` characters starting at character index `first` (0-based).
std::string_view utf8Mid(std::string_view text, std::size_t first, std::size_t count);

std::u32string toU32(std::string_view text);
std::string fromU32(std::u32string_view text);

} // namespace vendrok::platform
