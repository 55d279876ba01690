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
    // Upper-casing keeps every character's length in bytes (only Latin and
    // Cyrillic letters change), so the text is written over a buffer of its
    // own size; this runs for every record of a search.
    out.resize(text.size());
    char* const d = out.data();
    std::size_t n = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const auto c = static_cast<unsigned char>(text[pos]);
        if (c < 0x80) {
            d[n++] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 0x20) : static_cast<char>(c);
            ++pos;
            continue;
        }
        const std::size_t start = pos;
        const char32_t up = platform::upperChar(platform::nextUtf8(text, pos));
        if (pos - start == 2 && up >= 0x80 && up < 0x800) {
            d[n++] = static_cast<char>(0xC0 | (up >> 6));
            d[n++] = static_cast<char>(0x80 | (up & 0x3F));
        } else {
            // Longer characters have no case here; a malformed byte stays
            // as it is (no typed word can hold it).
            for (std::size_t i = start; i < pos; ++i)
                d[n++] = text[i];
        }
    }
    out.resize(n);
}

std::size_t searchWordsLength(std::span<const std::string> words)
{
    std::size_t length = 0;
    for (const std::string& word : words)
        length += platform::utf8Length(word);
    return length;
}

bool containsEveryWord(std::string_view upperText, std::span<const std::string> words)
{
    for (const std::string& word : words)
        if (upperText.find(word) == std::string_view::npos)
            return false;
    return true;
}

} // namespace vendrok::app
