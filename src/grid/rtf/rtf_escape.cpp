/*
 * Turns UTF-8 text into pure ASCII RTF text, one code point at a time; nextUtf8 has to move pos
 * on, as the loop itself does not.
 */
#include "grid/rtf/rtf_escape.h"

#include "platform/utf8.h"

#include <cstdint>

namespace vendrok::grid {

namespace {

void appendUnit(std::string& out, char32_t unit)
{
    out += "\\u" + std::to_string(static_cast<std::int16_t>(static_cast<std::uint16_t>(unit))) + "?";
}

} // namespace

std::string rtfEscaped(const std::string& utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        const char32_t c = platform::nextUtf8(utf8, pos);
        if (c >= 0x10000) {
            appendUnit(out, 0xD800 + ((c - 0x10000) >> 10));
            appendUnit(out, 0xDC00 + ((c - 0x10000) & 0x3FF));
        } else if (c >= 0x80) {
            appendUnit(out, c);
        } else {
            if (c == '\\' || c == '{' || c == '}')
                out += '\\';
            out += static_cast<char>(c);
        }
    }
    return out;
}

} // namespace vendrok::grid
