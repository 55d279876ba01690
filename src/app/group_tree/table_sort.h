#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace vendrok::controls {
class TExMemoryData;
}

namespace vendrok::app {

class TableSearchHost;

// Sort direction of a column, as its title button shows it.
enum class SortMarker { None = 0, Up = 1, Down = 2 };

// The menu text that puts the records back in their loading order.
inline constexpr std::string_view kNoSortCaption = "без сортировки";

// Sorting the table window's table from its sort menu and title buttons.
class TableSorter {
public:
    TableSorter(TableSearchHost& host, controls::TExMemoryData& table);

    // Sorts by one field, up or down, always telling letter case apart;
    // SortMarker::None puts the records back in the order they were loaded.
    void sortTable(std::string_view fieldName, SortMarker marker);
    // A sort menu item: "без сортировки" undoes every sort and clears the
    // title markers, keeping the current record; any other item clicks the
    // title button of each visible column whose title its caption holds.
    void sortMenuCommand(std::string_view caption);

    // The group nodes follow the table's new order.
    std::function<void()> collectGroupNodes;
    // Every column's title loses its sort marker.
    std::function<void()> clearSortMarkers;
    // The title button of a grid column is clicked (it cycles that column's
    // marker and sorts).
    std::function<void(int column)> clickColumnTitle;

private:
    TableSearchHost& host_;
    controls::TExMemoryData& table_;
};

// At show, the window goes back to the record it closed on: found by its ID
// (so a sort since does not matter) and brought to the middle of the grid.
// Nothing moves when the ID is blank or no longer in the table.
bool reopenOnRecord(controls::TExMemoryData& table, std::string_view lastId);

} // namespace vendrok::app
