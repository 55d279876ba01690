#pragma once

#include "app/spreadsheet/style_table.h"

#include <string>
#include <vector>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace vendrok::app {

class Workbook;
class Worksheet;

// Writes the workbook as an .xlsx file: every sheet with its values, one
// cell format per distinct style, column widths, row outline, gridline
// printing and centre header. Rows are streamed in order, so the library
// holds one row at a time beside the workbook already in memory; texts go
// into the cells themselves (inline strings). Replaces the file only when
// the whole workbook was written (see writeFileReplacing).
void writeXlsx(const Workbook& workbook, const std::string& path);
// The same into a file the caller replaces the target with.
void writeXlsxTo(const Workbook& workbook, const std::string& temporary);

// An .xlsx file written as its rows come: sheets one after another, each
// sheet's rows in order (a row once written is never written again), its
// column widths and page set-up at its end. Every call keeps the library's
// number printing on the point. A stream not closed is closed when it goes.
class XlsxStream {
public:
    XlsxStream(const std::string& temporary, const StyleTable& styles);
    ~XlsxStream();
    XlsxStream(const XlsxStream&) = delete;
    XlsxStream& operator=(const XlsxStream&) = delete;

    void addSheet(const Worksheet& source);
    void writeRow(const Worksheet& source, int row);
    void finishSheet(const Worksheet& source, bool active);
    void close();

private:
    lxw_format* format(StyleId style);

    const StyleTable& styles_;
    lxw_workbook* book_ = nullptr;
    lxw_worksheet* sheet_ = nullptr;
    std::vector<lxw_format*> formats_;
    std::string text_;
};

} // namespace vendrok::app
