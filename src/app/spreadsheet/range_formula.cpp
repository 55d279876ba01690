/*
 * Reads a formula such as "=SUM(B3:B40)" into a function name and a range. parseRangeFormula
 * splits the text at the first '(' and ':' and leaves both corners to parseCellAddress; either
 * returns nothing once the text departs from the expected shape.
 */
#include "app/spreadsheet/range_formula.h"

namespace vendrok::app {

std::optional<std::pair<int, int>> parseCellAddress(std::string_view address)
{
    std::size_t i = 0;
    int column = 0;
    // Letters count in base 26 with A as 1, so "AB" gives 1 * 26 + 2 = 28. A fourth letter is left
    // for the digit loop, which refuses it.
    while (i < address.size() && address[i] >= 'A' && address[i] <= 'Z' && i < 3)
        column = column * 26 + (address[i++] - 'A' + 1);
    if (column == 0 || i == address.size())
        return std::nullopt;
    int row = 0;
    for (; i < address.size(); ++i) {
        // Testing the row before the next digit goes in keeps it far below int overflow.
        if (address[i] < '0' || address[i] > '9' || row > 10'000'000)
            return std::nullopt;
        row = row * 10 + (address[i] - '0');
    }
    if (row == 0)
        return std::nullopt;
    return std::pair{column, row};
}

std::optional<RangeFormula> parseRangeFormula(std::string_view formula)
{
    if (formula.empty() || formula.front() != '=' || formula.back() != ')')
        return std::nullopt;
    const std::size_t open = formula.find('(');
    const std::size_t colon = formula.find(':');
    if (open == std::string_view::npos || colon == std::string_view::npos || colon < open)
        return std::nullopt;
    RangeFormula result;
    result.function = std::string(formula.substr(1, open - 1));
    if (result.function != "SUM" && result.function != "MIN" && result.function != "MAX")
        return std::nullopt;
    const auto first = parseCellAddress(formula.substr(open + 1, colon - open - 1));
    const auto last = parseCellAddress(formula.substr(colon + 1, formula.size() - colon - 2));
    if (!first || !last)
        return std::nullopt;
    // The pairs hold column then row, the range row then column.
    result.range = {first->second, first->first, last->second, last->first};
    return result;
}

} // namespace vendrok::app
