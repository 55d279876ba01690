/*
 * Sorts the table and moves it back to a remembered record. Both sorting paths run
 * collectGroupNodes after SortRecords, so the nodes are gathered from the new order. The menu's
 * column items do not sort here but go out through clickColumnTitle. The callbacks are optional,
 * and an unset one is skipped.
 */
#include "app/group_tree/table_sort.h"

#include "app/table_search/table_search_host.h"
#include "controls/memory_table/ex_memory_data.h"
#include "platform/text_utils.h"

namespace vendrok::app {

TableSorter::TableSorter(TableSearchHost& host, controls::TExMemoryData& table) : host_(host), table_(table)
{
}

void TableSorter::sortTable(std::string_view fieldName, SortMarker marker)
{
    host_.showTimedHint("сортировка данных...");
    if (marker == SortMarker::None)
        table_.SortRecords("", false, false);
    else
        table_.SortRecords(fieldName, false, marker == SortMarker::Down);
    if (collectGroupNodes)
        collectGroupNodes();
}

void TableSorter::sortMenuCommand(std::string_view caption)
{
    if (caption.find(kNoSortCaption) != std::string_view::npos) {
        host_.showTimedHint("снятие сортировки...");
        table_.disableControls();
        // Saved before the records move and restored after the last step that depends on their
        // order, all with the controls disabled, so the grid does not follow the steps between.
        host_.savePosition();
        table_.SortRecords("", false, false);
        if (collectGroupNodes)
            collectGroupNodes();
        if (clearSortMarkers)
            clearSortMarkers();
        host_.restorePosition();
        table_.enableControls();
        host_.requestRepaint();
        return;
    }
    const auto columns = host_.searchColumns();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const auto& column = columns[i];
        // An empty title would be found in any caption, so it is excluded. Hidden columns are
        // skipped but still counted, which keeps i the index in searchColumns().
        if (column.visible && !column.title.empty() && caption.find(column.title) != std::string_view::npos &&
            clickColumnTitle)
            clickColumnTitle(static_cast<int>(i));
    }
}

bool reopenOnRecord(controls::TExMemoryData& table, std::string_view lastId)
{
    const std::string_view id = platform::trimView(lastId);
    const platform::Field* field = table.findField("ID");
    if (id.empty() || !table.active() || !field)
        return false;
    platform::FieldValue key;
    try {
        key = field->toNative(platform::FieldValue(std::string(id)));
    } catch (const std::exception&) {
        return false; // a remembered ID the field cannot hold names no record
    }
    if (!table.Locate("ID", key))
        return false;
    // Going to the record's bookmark refills the grid's rows around it.
    return table.gotoBookmark(table.bookmark());
}

} // namespace vendrok::app
