#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vendrok::app {

// The words of a search text, in typing order, each upper-cased. Runs of
// blanks separate them and blanks at the ends are dropped, so a text of
// blanks gives no word and no word is ever empty (an empty word would be
// found in every text).
std::vector<std::string> splitSearchWords(std::string_view text);

// The text upper-cased by the program's letter rule (Cyrillic and Latin, "ё"
// to "Ё"), written into `out`, whose room is reused from call to call.
void upperCaseInto(std::string_view text, std::string& out);

// The words' lengths added up, in characters (a Cyrillic letter counts one).
std::size_t searchWordsLength(std::span<const std::string> words);

// Whether every word occurs somewhere in the upper-cased text, in any order.
bool containsEveryWord(std::string_view upperText, std::span<const std::string> words);

} // namespace vendrok::app
