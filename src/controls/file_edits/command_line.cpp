/*
 * Cuts a command line into words with one scanner, NextCommandWord, which the other functions call
 * again from the position it returned. No state is kept between calls, and an empty word is their
 * sign that the text has ended.
 */
#include "controls/file_edits/command_line.h"

namespace vendrok::controls {

namespace {

constexpr std::size_t maxWordCharacters = 256;

bool isSeparator(char c)
{
    // Without the cast, bytes of 0x80 and above would be negative where char is signed, and UTF-8
    // letters would count as separators.
    return static_cast<unsigned char>(c) <= 32;
}

} // namespace

std::size_t NextCommandWord(std::string_view text, std::size_t pos, std::string& word)
{
    word.clear();
    // A zero byte ends the text.
    text = text.substr(0, text.find('\0'));
    // Skipping quote pairs here is what lets an empty word mean the end of the text. Two blanks, a
    // pair, a blank and then a letter move pos 0, 1, 2, 4, 5.
    while (pos < text.size()) {
        if (isSeparator(text[pos]))
            ++pos;
        else if (text[pos] == '"' && pos + 1 < text.size() && text[pos + 1] == '"')
            pos += 2;
        else
            break;
    }
    std::size_t characters = 0;
    const auto take = [&](char c) {
        // Counted in characters: a continuation byte belongs to the one before.
        const bool starts = (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        if (starts && characters == maxWordCharacters)
            return;
        if (starts)
            ++characters;
        if (characters <= maxWordCharacters)
            word += c;
    };
    // Quotes may open in mid-word: a" "b is the single word "a b". A quote left open runs to the
    // end of the text.
    bool quoted = false;
    for (; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (c == '"') {
            quoted = !quoted;
            continue;
        }
        if (!quoted && isSeparator(c))
            break;
        take(c);
    }
    return pos;
}

int CountCommandWords(std::string_view text)
{
    int count = 0;
    std::string word;
    for (std::size_t pos = NextCommandWord(text, 0, word); !word.empty();
         pos = NextCommandWord(text, pos, word))
        ++count;
    return count;
}

void CommandWordAt(std::string_view text, int n, std::string& word)
{
    std::size_t pos = 0;
    word.clear();
    // Word 1 takes two passes. A negative n takes none and leaves the word empty.
    for (int i = 0; i <= n; ++i) {
        pos = NextCommandWord(text, pos, word);
        if (word.empty())
            return;
    }
}

void SplitCommandLine(std::string_view commandLine, std::string& programName, std::string& params)
{
    // Both outputs are cleared before the text is read, so commandLine must not be a view of
    // either.
    programName.clear();
    params.clear();
    std::string word;
    std::size_t pos = NextCommandWord(commandLine, 0, word);
    if (word.empty())
        return;
    programName = word;
    for (pos = NextCommandWord(commandLine, pos, word); !word.empty();
         pos = NextCommandWord(commandLine, pos, word)) {
        if (!params.empty())
            params += ' ';
        // The scanner dropped the quotes, so they are put back to keep the word whole: run "my
        // file" x gives the program run and the parameters "my file" x.
        if (word.find(' ') != std::string::npos)
            params += '"' + word + '"';
        else
            params += word;
    }
}

} // namespace vendrok::controls
