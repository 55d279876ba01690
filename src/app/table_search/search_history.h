#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vendrok::app {

// The search history under the search box, newest first.
class SearchHistory {
public:
    // Entries the list keeps after a search.
    static constexpr int kShown = 20;
    // Entries the settings file keeps, and the characters of each.
    static constexpr int kWritten = 31;
    static constexpr int kEntryChars = 60;

    // A searched text moves to the top: an equal older entry goes (texts
    // compared trimmed) and, when the list then runs past kShown, the entry
    // just past them goes.
    void add(std::string_view text);

    const std::vector<std::string>& entries() const { return entries_; }
    // Entries read back from the settings file, up to its first empty one.
    void setEntries(const std::vector<std::string>& entries);
    // What the settings file takes: the first kWritten entries, each cut to
    // kEntryChars characters.
    std::vector<std::string> entriesToWrite() const;

private:
    std::vector<std::string> entries_;
};

} // namespace vendrok::app
