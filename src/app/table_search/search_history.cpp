/*
 * Keeps searched texts in a vector with the newest in front, where add moves a repeated text up
 * instead of storing it twice. Loading replaces the whole list, and writing works on a copy.
 */
#include "app/table_search/search_history.h"

#include "platform/text_utils.h"
#include "platform/utf8.h"

#include <algorithm>

namespace vendrok::app {

void SearchHistory::add(std::string_view text)
{
    const std::string_view entry = platform::trimView(text);
    const auto same = std::find_if(entries_.begin(), entries_.end(),
                                   [&](const std::string& e) { return platform::trimView(e) == entry; });
    if (same != entries_.end())
        entries_.erase(same);
    entries_.insert(entries_.begin(), std::string(entry));
    // One entry goes per call: a list loaded with 25 entries grows to 26 with a new text, loses
    // the one at index 20 and stays at 25.
    if (entries_.size() > static_cast<std::size_t>(kShown))
        entries_.erase(entries_.begin() + kShown);
}

void SearchHistory::setEntries(const std::vector<std::string>& entries)
{
    entries_.clear();
    for (const std::string& e : entries) {
        if (e.empty())
            break;
        entries_.push_back(e);
    }
}

std::vector<std::string> SearchHistory::entriesToWrite() const
{
    std::vector<std::string> out;
    for (const std::string& e : entries_) {
        if (out.size() == static_cast<std::size_t>(kWritten))
            break;
        out.emplace_back(platform::utf8Left(e, kEntryChars));
    }
    return out;
}

} // namespace vendrok::app
