/*
 * Builds an RTF document from RichText. The body is written first, because walking the runs is
 * what collects the colours and font faces and hands out their numbers; the header and the two
 * tables are then put in front of it. The tables have to come first in the output, as the reader
 * resolves numbers when it meets the text.
 */
#include "grid/rtf/rich_text_rtf_writer.h"

#include "grid/rtf/rtf_escape.h"
#include "platform/text_utils.h"
#include "platform/utf8.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace vendrok::grid {

namespace {

const char* alignmentWord(RichAlignment alignment)
{
    switch (alignment) {
    case RichAlignment::Center:
        return "\\qc";
    case RichAlignment::Right:
        return "\\qr";
    case RichAlignment::Justify:
        return "\\qj";
    case RichAlignment::Left:
        break;
    }
    return "\\ql";
}

// The run's text with tabs and breaks inside the paragraph as control words.
void appendRunText(std::string& out, const std::string& utf8)
{
    static constexpr std::string_view kLineSeparator = "\xE2\x80\xA8"; // U+2028
    // Start of the text not yet written; it is flushed, escaped, before each control word and once
    // at the end.
    std::size_t start = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        std::string_view word;
        std::size_t length = 1;
        if (utf8[i] == '\t') {
            // The space ends the word and is swallowed by the reader. Without it, a letter after
            // the tab would join the word: "a", tab, "b" must become "a\tab b".
            word = "\\tab ";
        } else if (utf8.compare(i, kLineSeparator.size(), kLineSeparator) == 0) {
            word = "\\line ";
            length = kLineSeparator.size();
        } else {
            ++i;
            continue;
        }
        out += rtfEscaped(utf8.substr(start, i - start));
        out += word;
        i += length;
        start = i;
    }
    out += rtfEscaped(utf8.substr(start));
}

// The face as a font table can hold it: no ";", tab or break, no blanks at
// the ends.
std::string faceName(const std::string& utf8)
{
    // Applies the same character test and trimming as the reader, so the name reads back equal. A
    // face left empty by this gets no \f.
    std::string out;
    for (std::size_t pos = 0; pos < utf8.size();) {
        const char32_t c = platform::nextUtf8(utf8, pos);
        if (isFontFaceCharacter(c))
            platform::appendUtf8(out, c);
    }
    return platform::trim(out);
}

} // namespace

std::string richTextRtf(const RichText& text)
{
    std::vector<std::uint32_t> colors;
    auto colorIndex = [&colors](std::uint32_t rgb) {
        auto it = std::find(colors.begin(), colors.end(), rgb);
        if (it == colors.end())
            it = colors.insert(colors.end(), rgb);
        return static_cast<int>(it - colors.begin()) + 1; // 0 is the automatic colour
    };
    // Numbered from 0 in order of first use; unlike colours, no number is reserved.
    std::vector<std::string> fonts;
    auto fontIndex = [&fonts](const std::string& face) {
        auto it = std::find(fonts.begin(), fonts.end(), face);
        if (it == fonts.end())
            it = fonts.insert(fonts.end(), face);
        return static_cast<int>(it - fonts.begin());
    };
    std::string body;
    for (std::size_t p = 0; p < text.paragraphs.size(); ++p) {
        const RichParagraph& paragraph = text.paragraphs[p];
        // Clears the alignment carried over from the paragraph before. It is written for a
        // paragraph without runs as well, and the reader takes a last empty paragraph's alignment
        // from it.
        body += "\\pard";
        body += alignmentWord(paragraph.alignment);
        for (const RichRun& run : paragraph.runs) {
            const RichCharFormat& f = run.format;
            // The group confines the formatting to this run, so nothing has to be switched off
            // afterwards.
            body += '{';
            const std::size_t open = body.size();
            if (f.bold)
                body += "\\b";
            if (f.italic)
                body += "\\i";
            if (f.underline)
                body += "\\ul";
            const std::string face = faceName(f.face);
            if (!face.empty())
                body += "\\f" + std::to_string(fontIndex(face));
            if (f.halfPoints > 0)
                body += "\\fs" + std::to_string(f.halfPoints);
            if (f.color)
                body += "\\cf" + std::to_string(colorIndex(*f.color & 0xFFFFFF));
            // Without a control word before it, the space would be read as text.
            if (body.size() > open)
                body += ' '; // ends the last control word
            appendRunText(body, run.text);
            body += '}';
        }
        // The reader opens a new paragraph at each \par, so one after the last paragraph would add
        // an empty one.
        if (p + 1 < text.paragraphs.size())
            body += "\\par\r\n";
    }
    // With a font table no font is the default one: a run without a face
    // of its own keeps the reader's.
    std::string out =
        fonts.empty() ? "{\\rtf1\\ansi\\ansicpg1251\\deff0\\uc1\r\n" : "{\\rtf1\\ansi\\ansicpg1251\\uc1\r\n";
    if (!fonts.empty()) {
        out += "{\\fonttbl";
        for (std::size_t i = 0; i < fonts.size(); ++i)
            out += "{\\f" + std::to_string(i) + "\\fnil\\fcharset204 " + rtfEscaped(fonts[i]) + ";}";
        out += "}\r\n";
    }
    // The lone ";" fills entry 0, the automatic colour, so the first collected colour is \cf1.
    // 0xFF8000 becomes \red255\green128\blue0.
    if (!colors.empty()) {
        out += "{\\colortbl;";
        for (std::uint32_t rgb : colors)
            out += "\\red" + std::to_string((rgb >> 16) & 0xFF) + "\\green" +
                   std::to_string((rgb >> 8) & 0xFF) + "\\blue" + std::to_string(rgb & 0xFF) + ";";
        out += "}\r\n";
    }
    out += body;
    out += "}\r\n";
    return out;
}

} // namespace vendrok::grid
