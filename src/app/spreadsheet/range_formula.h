#pragma once

#include "app/spreadsheet/cell_range.h"

#include <optional>
#include <string>
#include <string_view>

namespace vendrok::app {

// A formula of the one shape the export writes: "=SUM(B3:B40)", with SUM,
// MIN or MAX over a range.
struct RangeFormula {
    std::string function;
    CellRange range;
};

std::optional<RangeFormula> parseRangeFormula(std::string_view formula);
// "B3" as column 2, row 3.
std::optional<std::pair<int, int>> parseCellAddress(std::string_view address);

} // namespace vendrok::app
