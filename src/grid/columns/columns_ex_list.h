#pragma once

#include <vector>

namespace vendrok::grid {

class TColumnEx;

// A plain list of columns (not owned): the visible columns, the sort-marked
// ones, and the column lists of printing and export.
using TColumnsExList = std::vector<TColumnEx*>;

} // namespace vendrok::grid
