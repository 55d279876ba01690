/*
 * Joins runs into paragraph text, extends the last run when appended text has an equal format, and
 * decides which characters runs and font face names may hold.
 */
#include "grid/rtf/rich_text.h"

namespace vendrok::grid {

std::string RichParagraph::text() const
{
    std::string out;
    for (const RichRun& run : runs)
        out += run.text;
    return out;
}

void RichParagraph::append(std::string_view utf8, const RichCharFormat& format)
{
    if (utf8.empty())
        return;
    if (!runs.empty() && runs.back().format == format)
        runs.back().text += utf8;
    else
        runs.push_back(RichRun{std::string(utf8), format});
}

bool isRichTextCharacter(char32_t c)
{
    if (c < 0x20)
        return c == U'\t';
    // Paragraph separator, frame marks and the object placeholder.
    return c != 0x2029 && c != 0xFDD0 && c != 0xFDD1 && c != 0xFFFC && c != 0x7F;
}

bool isFontFaceCharacter(char32_t c)
{
    // The lower bound rules out the tab, which isRichTextCharacter lets through.
    return c >= 0x20 && c != U';' && c != 0x2028 && isRichTextCharacter(c);
}

} // namespace vendrok::grid
