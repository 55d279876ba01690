#pragma once

#include <string>

namespace vendrok::app {

// Letters of a spreadsheet column (1 = "A"). Below 1 gives "A" and above 702
// gives "ZZ": the export never addresses more than two letters.
std::string ColumnLetter(int column);

// "B7" for column 2, row 7.
std::string cellAddress(int column, int row);

} // namespace vendrok::app
