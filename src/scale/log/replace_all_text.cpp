#include "scale/log/replace_all_text.h"

#include "platform/text_utils.h"
#include "platform/utf8.h"

namespace vendrok::scale {

std::string ReplaceAllText(std::string_view text, std::string_view pattern, std::string_view replacement)
{
    if (pattern.empty())
        return std::string(text);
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
