#pragma once

#include <string>

namespace vendrok::app {

class Workbook;
class Worksheet;

// The active sheet as comma-separated values: UTF-8 with a byte-order mark
// (so spreadsheet programs take the Cyrillic letters right), CR LF line
// ends, every row as wide as the
// sheet's columns with values, down to the last row with one; values quoted when
// they hold a comma, a quote or a line break.
std::string csvText(const Worksheet& sheet);

// Every sheet as an HTML table (as far down and across as it holds
// values) with the cells' fonts, fills, borders, alignment and the column
// widths.
std::string htmlText(const Workbook& workbook);

} // namespace vendrok::app
