#pragma once

#include "grid/core/db_grid_ex.h"
#include "grid/selection/grid_selection.h"
#include "platform/dataset/data_set.h"

#include <vector>

namespace vendrok::grid::test {

// The record numbers of the grid's selected rows, in the data set's order;
// the current record stays where it was.
inline std::vector<int> selectedRecNos(TDBGridEx& grid, platform::DataSet& table)
{
    std::vector<int> out;
    TBookmarkListEx& rows = grid.Selection().Rows();
    const int at = table.recNo();
    for (int i = 0; i < rows.Count(); ++i) {
        table.gotoBookmark(rows.Items(i));
        out.push_back(table.recNo());
    }
    table.setRecNo(at);
    return out;
}

} // namespace vendrok::grid::test
