#pragma once

#include "app/table_search/found_words_highlight.h"
#include "app/table_search/search_history.h"

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace vendrok::platform {
class DataSet;
class Field;
} // namespace vendrok::platform

namespace vendrok::app {

class TableSearchHost;

// The search options the operator sets in the options window.
struct SearchOptions {
    bool countVariant = false; // count the records found after each step
    bool autoWidth = true;
    bool enFontColor = true;          // found words in the highlight text colour
    bool enColor = false;             // found words on the highlight background
    SearchColor fontColor = 0xFF0000; // blue
    SearchColor backColor = 0xFFFFFF; // white
};

// The table window's context search without its widgets: the word filter
// over the table, the searched column, the restriction to the records found,
// the found count and the history. The search panel drives it from the
// search box; every step tells the table's linked controls once, never per
// record.
class ContextSearch {
public:
    explicit ContextSearch(TableSearchHost& host);
    ~ContextSearch();
    ContextSearch(const ContextSearch&) = delete;
    ContextSearch& operator=(const ContextSearch&) = delete;

    // One search step over the search box's text (the debounce timer's tick).
    void searchStep(std::string_view text);
    // Switches the word filter on (with the present words and restriction)
    // or off, and hands the window the found words to mark.
    void setFilter(bool on);
    // F10: from now on only the records found now are searched. Nothing
    // happens with an empty text or an unfiltered table; when nothing was
    // found the restriction goes off. Returns whether one is in force.
    bool restrictToFound(std::string_view text);
    // Empties the words and filters as the hierarchy alone asks.
    void clearSearch();
    // F8: the restriction and the words go, every record shows again.
    void showAll();

    // The grid column searched; -1 until one is chosen.
    int searchColumnIndex() const { return searchColumnIndex_; }
    // Its field, as the last step took it: the grid highlights the cells of
    // the columns showing this field.
    const std::string& searchFieldName() const { return searchFieldName_; }
    // Makes a column the searched one. Returns true when the search text is
    // to be searched again in it (the caller starts a step).
    bool setSearchColumn(int index, std::string_view text);
    // The label over the search box: the searched column and the
    // restriction in force.
    std::string columnLabelText() const;

    // At show: no restriction, no searched column yet.
    void resetForShow();

    // Status panel 1's text after a step ("" when counting is off).
    std::string countFoundText();

    const std::vector<std::string>& searchWords() const { return words_; }
    // The marking of the found words, as the last setFilter left it.
    const FoundWordsHighlight& highlight() const { return highlight_; }
    bool restrictOn() const { return restrictOn_; }
    const std::string& restrictLabel() const { return restrictLabel_; }

    SearchHistory& history() { return history_; }
    SearchOptions& options() { return options_; }
    const SearchOptions& options() const { return options_; }

    // The hierarchy view filters by itself: with it on, only the open
    // group's elements, its subgroup rows and its path rows pass.
    void setHierarchy(bool on, std::string currentGroupId);
    bool hierarchyMode() const { return hierarchyMode_; }
    // With the group tree, a search lands on the first element found rather
    // than on the group rows above the elements.
    bool treeAvailable = false;

private:
    void prepareSearchColumn();
    void updateRestrictLabel(int index);
    std::string columnTitle(int index) const;
    // Status panel 2: the searched column's title.
    std::string columnPanelText(int index) const;
    bool acceptRecord(platform::DataSet& table);
    bool acceptFlat(platform::DataSet& table);

    TableSearchHost& host_;
    SearchHistory history_;
    SearchOptions options_;

    std::vector<std::string> words_;
    FoundWordsHighlight highlight_;
    int searchColumnIndex_ = -1;
    std::string searchFieldName_;
    bool searchFieldNumeric_ = false;

    // The IDs (their text form) of the records found when F10 was pressed.
    std::unordered_set<std::string> restrictIds_;
    std::string restrictLabel_;
    bool restrictOn_ = false;

    bool hierarchyMode_ = false;
    std::string currentGroupId_;

    // Taken once per setFilter, read for every record.
    platform::Field* searchField_ = nullptr;
    platform::Field* idField_ = nullptr;
    platform::Field* styleField_ = nullptr;
    platform::Field* parentField_ = nullptr;
    std::string upper_; // the searched text upper-cased, reused per record
};

} // namespace vendrok::app
