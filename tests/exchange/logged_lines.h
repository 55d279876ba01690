/*
 * Reads the operation log back from its HTML file, so tests can compare entries as level and text.
 * The file is decoded, cut at the end mark of each entry, freed of the time stamp, and the level
 * is recovered from the colour markup around the text. It relies on the log's markup: a change
 * there has to be followed here.
 */
#pragma once

#include "platform/atomic_file.h"
#include "platform/code_page.h"
#include "scale/context/scale_context.h"
#include "scale/log/log_html.h"
#include "scale/log/log_level.h"

#include <ostream>
#include <string>
#include <vector>

namespace vendrok::test {

// One entry of the operation log: its level and its text.
struct LoggedLine {
    int level = scale::LogPlain;
    std::string text;

    friend bool operator==(const LoggedLine&, const LoggedLine&) = default;
    // GoogleTest prints values through this operator when a comparison fails.
    friend std::ostream& operator<<(std::ostream& out, const LoggedLine& line)
    {
        return out << line.level << ":" << line.text;
    }
};

// The entries of the context's operation log so far, in order.
inline std::vector<LoggedLine> loggedLines(const scale::ScaleContext& ctx)
{
    std::vector<LoggedLine> out;
    const auto file = platform::readFile(ctx.Log.LogFilePath().string());
    // A log file that cannot be read gives an empty list, the same as no entries.
    if (!file)
        return out;
    const std::string text = platform::fromCp1251(*file);
    constexpr std::string_view kEnd = "<BR></DIV>\r\n";
    constexpr std::string_view kStampEnd = "&nbsp";
    std::size_t from = 0;
    for (;;) {
        const std::size_t end = text.find(kEnd, from);
        // A tail without the end mark is not taken as an entry.
        if (end == std::string::npos)
            break;
        std::string entry = text.substr(from, end - from);
        from = end + kEnd.size();
        const std::size_t stamp = entry.find(kStampEnd);
        if (stamp == std::string::npos)
            continue;
        entry.erase(0, stamp + kStampEnd.size());
        // Stays plain, markup included, if no level below matches.
        LoggedLine line{scale::LogPlain, entry};
        for (const int level : {scale::LogError, scale::LogCommand, scale::LogSuccess, scale::LogNote}) {
            // Colouring an empty text yields the markup alone; split at the first "</", it gives
            // what must stand before and after the text.
            const std::string empty = scale::colourByLevel(level, "");
            const std::string open = empty.substr(0, empty.find("</"));
            const std::string close = empty.substr(open.size());
            if (entry.starts_with(open) && entry.ends_with(close)) {
                line = {level, entry.substr(open.size(), entry.size() - open.size() - close.size())};
                break;
            }
        }
        out.push_back(std::move(line));
    }
    return out;
}

inline std::vector<std::string> loggedTexts(const scale::ScaleContext& ctx)
{
    std::vector<std::string> out;
    // The list is a temporary that lives until the loop ends, so its texts can be moved out.
    for (auto& line : loggedLines(ctx))
        out.push_back(std::move(line.text));
    return out;
}

} // namespace vendrok::test
