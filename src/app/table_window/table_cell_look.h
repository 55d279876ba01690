#pragma once

#include <cstdint>
#include <vector>

namespace vendrok::app {

// Colours as numbers: blue << 16 | green << 8 | red.
struct CellLook {
    std::int32_t font = 0;        // black
    std::int32_t background = -1; // -1: the grid's own
    bool highlightWords = false;  // the found words are highlighted in this cell
};

inline constexpr std::int32_t kGroupBackground = 14089982;      // light yellow
inline constexpr std::int32_t kPathBackground = 11332093;       // light orange
inline constexpr std::int32_t kMarkedFont = 206;                // dark red
inline constexpr std::int32_t kCurrentRecordBackground = 65280; // lime
inline constexpr std::int32_t kFocusedCellBackground = 65535;   // yellow

// How the grid paints one data cell of a table window: group and path rows
// get their backgrounds, marked records their font, the current record and
// then the focused cell stand out; the searched column shows the found words.
CellLook cellLook(int style, bool currentRecord, bool focusedCell, bool searchedColumn);

// The images drawn in a STYLE cell, in drawing order.
std::vector<int> styleImages(int style, bool hasSubgroups);

} // namespace vendrok::app
