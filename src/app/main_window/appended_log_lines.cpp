/*
 * Decides whether a log page on show can catch up by adding only the text its file gained.
 * appendedLogLines requires the old text to be a prefix of the new and passes the rest to
 * appendableLogLines, which accepts complete framed lines with closed markup. Nothing is copied
 * into the result: its header is a view into shown and its lines a view into current, so both
 * texts must outlive it.
 */
#include "app/main_window/appended_log_lines.h"

#include "platform/text_utils.h"

#include <string>

namespace vendrok::app {

namespace {

constexpr std::string_view kLineOpening = "<DIV NOWRAP>";
constexpr std::string_view kLineClosing = "</DIV>";
constexpr std::string_view kLineEnd = "\r\n";

std::size_t countOf(std::string_view text, std::string_view tag)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(tag); at != std::string_view::npos; at = text.find(tag, at + tag.size()))
        ++count;
    return count;
}

// Markup left open by one line would colour the lines after it on a page read
// whole, but not on one that gets lines appended.
bool markupBalanced(std::string_view lines)
{
    const std::string upper = platform::upperCase(lines);
    return countOf(upper, "<FONT") == countOf(upper, "</FONT>") &&
           countOf(upper, "<B>") == countOf(upper, "</B>");
}

bool wholeLogLines(std::string_view lines)
{
    while (!lines.empty()) {
        const std::size_t end = lines.find(kLineEnd);
        if (end == std::string_view::npos)
            return false;
        const std::string_view line = lines.substr(0, end);
        if (!line.starts_with(kLineOpening) || !line.ends_with(kLineClosing))
            return false;
        lines.remove_prefix(end + kLineEnd.size());
    }
    return true;
}

} // namespace

std::optional<AppendedLogLines> appendedLogLines(std::string_view shown, std::string_view current)
{
    const std::size_t firstLine = shown.find(kLineOpening);
    if (firstLine == std::string_view::npos || !shown.ends_with(kLineEnd) || !current.starts_with(shown))
        return std::nullopt;
    const std::string_view lines = current.substr(shown.size());
    // With 100 characters shown, 99 new ones can be appended, while 100 give nothing. An unchanged
    // file leaves lines empty, which passes both checks and returns an empty addition, not
    // nullopt.
    if (lines.size() >= shown.size() || !appendableLogLines(lines))
        return std::nullopt;
    return AppendedLogLines{shown.substr(0, firstLine), lines};
}

bool appendableLogLines(std::string_view lines)
{
    return wholeLogLines(lines) && markupBalanced(lines);
}

} // namespace vendrok::app
