/*
 * Decides which columns of a table window are shown and how wide they are. The title menu hands
 * out column indexes as tags, which come back to HideColumn or ShowColumn, so columns_ must not be
 * reordered between building the menu and acting on the choice. The owner's hidden list limits
 * what the menu offers and what showing all columns brings back.
 */
#include "app/table_window/search_table.h"

#include "platform/text_utils.h"

#include <algorithm>

namespace vendrok::app {

namespace {

std::string inQuotes(const std::string& text)
{
    return "\"" + text + "\"";
}

} // namespace

std::vector<SearchTable::TitleMenuItem> SearchTable::TitleMenuItems(int columnUnderPointer) const
{
    std::vector<TitleMenuItem> items{{"Спрятать ...", 21, 0}};
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        const TableColumn& column = columns_[i];
        const int index = static_cast<int>(i);
        if (index == columnUnderPointer)
            items.front() = {"Спрятать " + inQuotes(column.title), 21, index};
        if (!column.visible && ColumnStartsVisible(index)) {
            // The separator goes in once, before the first hidden column that can be shown.
            if (items.size() == 1)
                items.push_back({"-", -1, 0});
            items.push_back({"показать " + inQuotes(column.title), 22, index});
        }
    }
    // One hidden column makes 3 items with the separator, so the item for all columns appears from
    // two hidden ones on.
    if (items.size() > 3) {
        items.push_back({"-", -1, 0});
        items.push_back({"Показать все колонки", 23, kShowAllColumns});
    }
    return items;
}

std::optional<int> SearchTable::HideColumn(int columnIndex)
{
    const int count = static_cast<int>(columns_.size());
    if (columnIndex < 0 || columnIndex >= count)
        return std::nullopt;
    const auto shown =
        std::count_if(columns_.begin(), columns_.end(), [](const TableColumn& c) { return c.visible; });
    if (shown <= 1)
        return std::nullopt; // the last shown column stays
    columns_[static_cast<std::size_t>(columnIndex)].visible = false;
    if (columnIndex != SearchColumnIndex)
        return std::nullopt;
    // Looks to the right and wraps round: with 4 columns and column 2 hidden, it tries 3, 0, then
    // 1. SearchColumnIndex is left as it is, so the caller has to switch the search to the
    // returned column.
    for (int step = 1; step < count; ++step) {
        const int next = (columnIndex + step) % count;
        if (columns_[static_cast<std::size_t>(next)].visible)
            return next;
    }
    return std::nullopt;
}

void SearchTable::ShowColumn(int tag)
{
    if (tag == kShowAllColumns) {
        for (std::size_t i = 0; i < columns_.size(); ++i)
            columns_[i].visible = ColumnStartsVisible(static_cast<int>(i));
    } else if (tag >= 0 && tag < static_cast<int>(columns_.size())) {
        columns_[static_cast<std::size_t>(tag)].visible = true;
    }
}

int SearchTable::FitColumnWidth(int columnIndex, const std::function<int(const std::string&)>& measureCell,
                                const std::function<int(const std::string&)>& measureTitle)
{
    if (columnIndex < 0 || columnIndex >= static_cast<int>(columns_.size()))
        return 0;
    TableColumn& column = columns_[static_cast<std::size_t>(columnIndex)];
    // The field pointer is fetched once and read again after each move, as it gives the value of
    // the current record.
    const platform::Field* field = tbl_.findField(column.fieldName);
    int widest = 0;
    bool any = false;
    if (field && tbl_.active()) {
        keepingPosition([&] {
            for (tbl_.first(); !tbl_.eof(); tbl_.next()) {
                const std::string text = platform::trim(field->displayText());
                if (text.empty())
                    continue;
                widest = std::max(widest, measureCell("_" + text));
                any = true;
            }
        });
    }
    if (!any)
        widest = measureTitle("_" + column.title);
    // The upper limit is applied last and wins over the lower one; a maxWidth of 0 means no limit.
    // A widest text of 260 with a maxWidth of 200 gives 200.
    column.width = std::max(widest, column.minWidth);
    if (column.maxWidth > 0)
        column.width = std::min(column.width, column.maxWidth);
    return column.width;
}

} // namespace vendrok::app
