#pragma once

#include "grid/print/print_grid_source.h"

#include <vector>

namespace vendrok::grid {

// The grid columns to print, in print order: the visible ones, or those of
// the selected rectangle or column selection.
std::vector<int> CollectPrintColumns(const PrintGridSource& source);

// The rows to print, in order: all of them, the selected rows, or the rows
// of the selected rectangle.
std::vector<int> CollectPrintRows(const PrintSelection& selection, int rowCount);

} // namespace vendrok::grid
