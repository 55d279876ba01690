/*
 * Makes a sheet name acceptable in one pass over its characters, followed by trimming, cutting and
 * the check for the reserved name. The order matters, as each later step works on the result of
 * the one before.
 */
#include "app/spreadsheet/sheet_name.h"

#include "platform/utf8.h"

namespace vendrok::app {

namespace {

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\''))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\''))
        text.remove_suffix(1);
    return text;
}

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

} // namespace

std::string cleanSheetName(std::string_view name)
{
    std::string cleaned;
    std::size_t pos = 0;
    while (pos < name.size()) {
        const char32_t c = platform::nextUtf8(name, pos);
        // Works on whole code points, so a multi-byte letter is never split; the replacement
        // character is turned into "_" as well.
        const bool forbidden = c < 0x20 || c == ':' || c == '\\' || c == '/' || c == '?' || c == '*' ||
                               c == '[' || c == ']' || c == platform::kReplacementChar;
        platform::appendUtf8(cleaned, forbidden ? U'_' : c);
    }
    std::string result(trimmed(cleaned));
    // Trimmed a second time because the cut can leave a blank or an apostrophe at the new end.
    result = std::string(trimmed(platform::utf8Left(result, kMaxSheetNameLength)));
    // Compared in any ASCII case, so "HISTORY" becomes "HISTORY_", still well within the length
    // limit.
    if (equalsIgnoringAsciiCase(result, "History"))
        result += "_";
    return result;
}

} // namespace vendrok::app
