#pragma once

#include "grid/rtf/rich_text.h"

#include <optional>
#include <string>
#include <string_view>

namespace vendrok::grid {

struct RichTextReadResult {
    std::optional<RichText> text; // none when the bytes are no RTF this reader takes
    std::string error;            // why not, for the log and the tests
};

// Reads an RTF document: paragraphs (\par; \line a break inside one), bold,
// italic, underline, font size, colour from the colour table, font face
// from the font table (\fN, and \deffN for text without one), alignment;
// text as Windows-1251 bytes, \'xx escapes and \uN (with \ucN fallbacks).
// A table row is a paragraph, its cells apart by tabs. Font families,
// character sets and alternatives, styles, pictures, list numbers, fields'
// codes and every other destination are passed over; their text is not
// read. Nothing here follows
// the locale. Refused: no "{\rtf" at the start, a document that ends before
// its last group closes, a bad \'xx escape, groups nested too deep.
RichTextReadResult readRichTextRtf(std::string_view bytes);

// Groups nested deeper than this are refused.
inline constexpr int kMaxRtfGroupDepth = 256;

} // namespace vendrok::grid
