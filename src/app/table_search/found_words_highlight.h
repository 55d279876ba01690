#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vendrok::app {

// A colour as the grid keeps it (ui::Color): 0x00BBGGRR.
using SearchColor = std::int32_t;

// How the found words are marked in the searched column's cells, as the
// last filter change of one window's search left it.
struct FoundWordsHighlight {
    // A search with words shows and at least one of the colours is chosen.
    bool on = false;
    bool fontOn = false; // the words in fontColor
    bool backOn = false; // the words on backColor
    SearchColor fontColor = 0;
    SearchColor backColor = 0;
    // As typed, not upper-cased; the painter drops empty ones.
    std::vector<std::string> words;
};

} // namespace vendrok::app
