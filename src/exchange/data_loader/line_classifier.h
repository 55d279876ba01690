#pragma once

#include <cstdint>
#include <string_view>

namespace vendrok::exchange {

// What a line of a data file is, before its record type is looked at.
enum class LineKind {
    Blank,          // empty after trimming: skipped
    FieldSeparator, // sets the field separator to its first character
    LineMarker,     // sets the name line-break marker to its first character
    SplitPosition,  // sets the name line width of the CL models
    Comment,        // begins with "//"
    Data,           // a data line, even when it holds "//" (in a goods name, say)
};

// Only lines that hold "//" can be comments or keyword lines; the keywords
// are found anywhere in them, without regard to case.
LineKind classifyLine(std::string_view line);

// The name line width a SplitPosition line sets: its first three characters
// read as a number, 40 when they are none or the number is above 250.
std::int32_t splitPositionOf(std::string_view line);

} // namespace vendrok::exchange
