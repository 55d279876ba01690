#include "scale/log/replace_all_text.h"

#include "platform/text_utils.h"
#include "platform/utf8.h"

#include <algorithm>

namespace vendrok::scale {

namespace {

bool isAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

char asciiUpper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 0x20) : c;
}

} // namespace

std::size_t findIgnoringAsciiCase(std::string_view text, std::string_view pattern, std::size_t from)
{
    if (pattern.empty())
        return from <= text.size() ? from : std::string_view::npos;
    // The first character is looked for by the library's fast search, in
    // both cases when it is a letter.
    const char lower = static_cast<char>(pattern.front() | 0x20);
    const bool letter = lower >= 'a' && lower <= 'z';
    const std::string firsts =
        letter ? std::string{lower, asciiUpper(lower)} : std::string(1, pattern.front());
    const auto next = [&](std::size_t at) {
        return letter ? text.find_first_of(firsts, at) : text.find(pattern.front(), at);
    };
    for (std::size_t at = next(from); at != std::string_view::npos; at = next(at + 1)) {
        if (at + pattern.size() > text.size())
            break;
        if (std::equal(pattern.begin() + 1, pattern.end(), text.begin() + static_cast<std::ptrdiff_t>(at) + 1,
                       [](char a, char b) { return asciiUpper(a) == asciiUpper(b); }))
            return at;
    }
    return std::string_view::npos;
}

std::string ReplaceAllText(std::string_view text, std::string_view pattern, std::string_view replacement)
{
    if (pattern.empty())
        return std::string(text);
    // An ASCII pattern matches only ASCII bytes of UTF-8 text, and the case
    // rules map no other character to ASCII: the bytes are searched as they
    // are. A log of megabytes is stripped so on every line it gets.
    if (isAscii(pattern)) {
        std::string out;
        out.reserve(text.size());
        std::size_t from = 0;
        for (std::size_t at; (at = findIgnoringAsciiCase(text, pattern, from)) != std::string_view::npos;
             from = at + pattern.size()) {
            out += text.substr(from, at - from);
            out += replacement;
        }
        out += text.substr(from);
        return out;
    }
    std::u32string source = platform::toU32(text);
    std::u32string folded = source;
    for (char32_t& c : folded)
        c = platform::upperChar(c);
    std::u32string key = platform::toU32(pattern);
    for (char32_t& c : key)
        c = platform::upperChar(c);

    std::string out;
    out.reserve(text.size());
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = folded.find(key, from);
        if (at == std::u32string::npos)
            break;
        out += platform::fromU32(std::u32string_view(source).substr(from, at - from));
        out += replacement;
        from = at + key.size();
    }
    out += platform::fromU32(std::u32string_view(source).substr(from));
    return out;
}

} // namespace vendrok::scale
