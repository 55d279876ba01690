/*
 * Turns the grid's selection into the index lists a print run walks, one for columns and one for
 * rows. Indexes outside the current counts are dropped or clamped away. A selection kind that does
 * not restrict an axis reaches that switch's default branch: selected records print with all
 * visible columns, selected columns with all rows.
 */
#include "grid/print/print_selection.h"

#include <algorithm>

namespace vendrok::grid {

std::vector<int> CollectPrintColumns(const PrintGridSource& source)
{
    const PrintSelection sel = source.selection();
    const int count = source.columnCount();
    std::vector<int> out;
    switch (sel.kind) {
    case PrintSelectionKind::gstRectangle:
        for (int c = std::max(0, sel.leftColumn); c <= std::min(sel.rightColumn, count - 1); ++c)
            if (source.column(c).visible)
                out.push_back(c);
        break;
    case PrintSelectionKind::gstColumns:
        // Chosen columns keep the selection's own order, and their visible flag is not consulted.
        for (int c : sel.columns)
            if (c >= 0 && c < count)
                out.push_back(c);
        break;
    default:
        for (int c = 0; c < count; ++c)
            if (source.column(c).visible)
                out.push_back(c);
        break;
    }
    return out;
}

std::vector<int> CollectPrintRows(const PrintSelection& selection, int rowCount)
{
    std::vector<int> out;
    switch (selection.kind) {
    case PrintSelectionKind::gstRecordBookmarks:
        // The grid keeps its selected rows in the data set's order.
        for (int r : selection.rows)
            if (r >= 0 && r < rowCount)
                out.push_back(r);
        // unique removes neighbouring duplicates, so the sort must come first: 5, 2, 5 becomes 2,
        // 5.
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        break;
    case PrintSelectionKind::gstRectangle:
        for (int r = std::max(0, selection.topRow); r <= std::min(selection.bottomRow, rowCount - 1); ++r)
            out.push_back(r);
        break;
    default:
        out.reserve(rowCount);
        for (int r = 0; r < rowCount; ++r)
            out.push_back(r);
        break;
    }
    return out;
}

} // namespace vendrok::grid
