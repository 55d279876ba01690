#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vendrok::grid {

// Rich text as the print component's texts hold it: paragraphs of runs with
// the formatting their RTF reader and writer carry.
enum class RichAlignment : std::uint8_t { Left, Center, Right, Justify };

struct RichCharFormat {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int halfPoints = 0;                 // font size in half points; 0: the document's own
    std::optional<std::uint32_t> color; // 0xRRGGBB; none: the text colour of the page
    std::string face;                   // font face name, UTF-8; empty: the document's own
    bool operator==(const RichCharFormat&) const = default;
};

struct RichRun {
    std::string text; // UTF-8; tabs and U+2028 (a break inside the paragraph) included
    RichCharFormat format;
    bool operator==(const RichRun&) const = default;
};

struct RichParagraph {
    RichAlignment alignment = RichAlignment::Left;
    std::vector<RichRun> runs;
    bool operator==(const RichParagraph&) const = default;

    std::string text() const;
    // Appends to the last run when its format is the same; an empty text
    // adds nothing, so equal paragraphs compare equal.
    void append(std::string_view utf8, const RichCharFormat& format);
};

// Always at least one paragraph; the last one ends the text without a
// paragraph mark of its own (an empty one when the text ends with a mark).
struct RichText {
    std::vector<RichParagraph> paragraphs{1};
    bool operator==(const RichText&) const = default;
};

// Largest font size the reader keeps (1638 points).
inline constexpr int kMaxRichHalfPoints = 3276;

// Whether a character can stand in a run: control characters other than the
// tab, and the characters a text document takes as block or object marks,
// cannot.
bool isRichTextCharacter(char32_t c);

// Whether a character can stand in a font face name: a rich-text character
// that is no tab, no break and no ";" (which ends a name in RTF).
bool isFontFaceCharacter(char32_t c);

} // namespace vendrok::grid
