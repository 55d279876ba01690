#include "app/table_search/search_words.h"

#include "platform/text_utils.h"
#include "platform/utf8.h"

namespace vendrok::app {

namespace {

// Blanks and control characters, the same ones trimming drops.
bool isBlank(char c)
{
    return static_cast<unsigned char>(c) <= 0x20;
}

} // namespace

std::vector<std::string> splitSearchWords(std::string_view text)
{
    std::vector<std::string> words;
    std::size_t pos = 0;
    while (pos < text.size()) {
        while (pos < text.size() && isBlank(text[pos]))
            ++pos;
        const std::size_t start = pos;
        while (pos < text.size() && !isBlank(text[pos]))
            ++pos;
        if (pos > start)
            words.push_back(platform::upperCase(text.substr(start, pos - start)));
    }
    return words;
}

void upperCaseInto(std::string_view text, std::string& out)
{
    out.clear();
    std::size_t pos = 0;
    while (pos < text.size()) {
        const auto c = static_cast<unsigned char>(text[pos]);
        // Plain ASCII needs no decoding: most names are mostly digits,
        // blanks and Latin letters.
        if (c < 0x80) {
            out.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 0x20) : static_cast<char>(c));
            ++pos;
            continue;
        }
        platform::appendUtf8(out, platform::upperChar(platform::nextUtf8(text, pos)));
    }
}

bool containsEveryWord(std::string_view upperText, std::span<const std::string> words)
{
    for (const std::string& word : words)
        if (upperText.find(word) == std::string_view::npos)
            return false;
    return true;
}

} // namespace vendrok::app
