#pragma once

#include <optional>
#include <string_view>

namespace vendrok::app {

// What a shown log page needs to catch up with its file, when the file only
// grew by whole log lines since it was read.
struct AppendedLogLines {
    // The page's opening up to its first line (its font and the like), which
    // the new lines are read under.
    std::string_view header;
    // The new lines; empty when the file has not changed.
    std::string_view lines;
};

// Compares the file as it was shown with the file now. Anything else than
// whole "<DIV NOWRAP>" lines with balanced font markup appended after the
// shown text (a cleared or shortened log, a report, a first line) gives
// nothing: the page is then read again whole. So does a growth larger than
// what was shown, which reads faster whole than appended.
std::optional<AppendedLogLines> appendedLogLines(std::string_view shown, std::string_view current);

// Whether text is whole "<DIV NOWRAP>" lines with balanced font markup, which
// may be appended to a shown log page.
bool appendableLogLines(std::string_view lines);

} // namespace vendrok::app
