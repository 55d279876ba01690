#pragma once

#include <string>

namespace vendrok::app {

class Workbook;

// Writes the workbook as an .xlsx file: every sheet with its values, one
// cell format per distinct style, column widths, row outline, gridline
// printing and centre header. Rows are streamed in order, so the library
// holds one row at a time beside the workbook already in memory; texts go
// into the cells themselves (inline strings). Replaces the file only when
// the whole workbook was written (see writeFileReplacing).
void writeXlsx(const Workbook& workbook, const std::string& path);

} // namespace vendrok::app
