#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Splitting a command line into words: blanks (and every character up to
// code 32) separate words, double quotes group a word with blanks in it and
// are dropped, a pair of double quotes standing alone is no word. A word
// holds at most 256 characters; the rest of a longer one is skipped.
namespace vendrok::controls {

// The word starting at or after `pos`; returns the position after it.
std::size_t NextCommandWord(std::string_view text, std::size_t pos, std::string& word);
int CountCommandWords(std::string_view text);
// Word n, counted from 0; empty when there are fewer words.
void CommandWordAt(std::string_view text, int n, std::string& word);
// The first word, and the others joined by one blank (a word with a blank in
// it quoted again). Both are empty for a text without words.
void SplitCommandLine(std::string_view commandLine, std::string& programName, std::string& params);

} // namespace vendrok::controls
