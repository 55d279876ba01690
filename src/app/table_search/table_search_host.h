#pragma once

#include "app/table_search/found_words_highlight.h"

#include <string>
#include <vector>

namespace vendrok::platform {
class DataSet;
}

namespace vendrok::app {

// One grid column as the search sees it.
struct SearchColumnInfo {
    std::string fieldName;
    std::string title;
    bool visible = true;
};

// What the context search and the row synchronisation take from the table
// window that shows them. The window implements it over its table, grid and
// status bar; tests implement it over a bare in-memory table.
class TableSearchHost {
public:
    virtual ~TableSearchHost() = default;

    // The table the grid shows. The search installs its record filter here
    // and switches the table's filter on and off; the filter refers to the
    // search, so a table that outlives the search panel must have its
    // filter handler removed before the panel goes.
    virtual platform::DataSet& searchTable() = 0;
    // Whether the window shows (a search step of a hidden window only
    // resets the status texts).
    virtual bool windowShowing() const = 0;

    // Every grid column in the grid's order, hidden ones included, and the
    // grid's current column (an index into that list).
    virtual std::vector<SearchColumnInfo> searchColumns() const = 0;
    virtual int currentColumn() const = 0;
    virtual void setCurrentColumn(int index) = 0;
    // The searched column's title is drawn in the highlight colour, the
    // others in black: `index` is the searched column (-1: none).
    virtual void markSearchColumnTitle(int index) = 0;

    // Status panel `panel` (0 record number, 1 found count, 2 searched
    // column) takes the text.
    virtual void setStatusPanelText(int panel, const std::string& text) = 0;
    // The found words the grid marks in the searched column's cells from
    // its next paint on (after every switch of the filter).
    virtual void highlightFoundWords(const FoundWordsHighlight& highlight) = 0;
    // The words the filter was just switched with (none when it went off
    // or was cleared). A window that keeps its grid hidden until the words
    // narrow a very large table shows or hides it here; others need nothing.
    virtual void searchWordsApplied(const std::vector<std::string>& words) { (void)words; }
    // The grid repaints once (never called per record).
    virtual void requestRepaint() = 0;
    virtual void focusGrid() = 0;
    // Enter in the search line just sent the focus to the grid; a window
    // whose owner lets that Enter pick the record hands the grid an Enter.
    virtual void searchLineEntered() {}
    // The window's own keeping of the current record around a step that
    // moves the table (by ID, so it survives a filter change).
    virtual void savePosition() = 0;
    virtual void restorePosition() = 0;
    // The next restorePosition() goes to the record with this ID instead
    // (the hierarchy view starts from a record the tree or a sort chose).
    virtual void keepPositionOn(const std::string& id) { (void)id; }
    // The count of the records the filter lets through, as status panel 1
    // shows it ("гр 2 эл 5", "нет элементов"); may leave the table anywhere.
    virtual std::string countFoundText() = 0;
    // A short notice that goes away by itself ("сортировка данных...").
    virtual void showTimedHint(const std::string& text) = 0;
};

} // namespace vendrok::app
