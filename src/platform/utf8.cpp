/*
 * Encodes and decodes UTF-8 and finds character positions in it. The counting, cutting and
 * decoding functions all step through nextUtf8, so they agree on what one character is, malformed
 * bytes included.
 */
#include "platform/utf8.h"

namespace vendrok::platform {

void appendUtf8(std::string& out, char32_t cp)
{
    // Surrogates and values past the Unicode range have no valid UTF-8 form. Among the rest,
    // 0x20AC takes the three-byte branch and becomes E2 82 AC.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        cp = kReplacementChar;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Needs pos < text.size(). Every failure moves on by a single byte, so a good character behind a
// broken lead is still found: E2 41 41 yields a replacement and then two letters A.
char32_t detail::nextUtf8Sequence(std::string_view text, std::size_t& pos)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    std::size_t extra;
    char32_t cp;
    char32_t minimum;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, cp = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, cp = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, cp = lead & 0x07, minimum = 0x10000;
    } else {
        ++pos;
        return kReplacementChar;
    }
    // Checked before any following byte is read.
    if (pos + extra >= text.size()) { // truncated sequence
        ++pos;
        return kReplacementChar;
    }
    for (std::size_t i = 1; i <= extra; ++i) {
        unsigned char b = byte(pos + i);
        if ((b & 0xC0) != 0x80) {
            ++pos;
            return kReplacementChar;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // `minimum` rejects overlong forms: C0 80 decodes to 0, below the 0x80 a two-byte sequence
    // must reach.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return kReplacementChar;
    }
    pos += extra + 1;
    return cp;
}

std::size_t utf8Length(std::string_view text)
{
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); ++count)
        nextUtf8(text, pos);
    return count;
}

// Also takes a huge `chars`, which simply gives the end of the text.
std::size_t utf8Offset(std::string_view text, std::size_t chars)
{
    // A character takes at least a byte: a text of no more bytes than that
    // holds no more characters.
    if (text.size() <= chars)
        return text.size();
    std::size_t pos = 0;
    for (std::size_t i = 0; i < chars && pos < text.size(); ++i)
        nextUtf8(text, pos);
    return pos;
}

std::string_view utf8Mid(std::string_view text, std::size_t first, std::size_t count)
{
    // Never past the end, so substr does not throw and a `first` beyond the text gives an empty
    // view. The result points into `text` and lives no longer than its bytes.
    std::size_t begin = utf8Offset(text, first);
    std::string_view rest = text.substr(begin);
    return rest.substr(0, utf8Offset(rest, count));
}

std::u32string toU32(std::string_view text)
{
    std::u32string out;
    // Bytes are an upper bound for characters, so the string does not grow again.
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();)
        out.push_back(nextUtf8(text, pos));
    return out;
}

std::string fromU32(std::u32string_view text)
{
    std::string out;
    // Only a lower bound: characters outside ASCII take more than one byte and may make the string
    // grow.
    out.reserve(text.size());
    for (char32_t cp : text)
        appendUtf8(out, cp);
    return out;
}

} // namespace vendrok::platform
