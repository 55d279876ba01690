#pragma once

namespace vendrok::app {

// A rectangle of cells, rows and columns counted from 1 as the sheet shows
// them; the corners are included.
struct CellRange {
    int firstRow = 1;
    int firstColumn = 1;
    int lastRow = 1;
    int lastColumn = 1;

    static CellRange row(int row, int firstColumn, int lastColumn)
    {
        return {row, firstColumn, row, lastColumn};
    }
    bool empty() const { return lastRow < firstRow || lastColumn < firstColumn; }
    bool operator==(const CellRange&) const = default;
};

} // namespace vendrok::app
