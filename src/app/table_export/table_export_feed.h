#pragma once

#include "app/spreadsheet/excel_export.h"
#include "app/table_export/table_export_window.h"

#include <string>
#include <vector>

namespace vendrok::app {

// A table window's export to the spreadsheet: the grid's visible columns
// with their titles, and the table's records that pass the filter in the
// current order, one row each from row 3; group records on a light-yellow
// fill, marked records in maroon with an "X" in the STYLE column, booleans
// as "V". The window's title, caption and status bar count the records; Esc
// stops after the record being written, keeping what was written.
class TableExportFeed {
public:
    explicit TableExportFeed(TableExportWindow& window);

    // The export of the window's menu item. The window's title and caption
    // come back and the table's controls are enabled again however it ends;
    // a failure then goes on to the caller, which shows it.
    void Excel1Click();

    TExcelExport& ExcelExport1() { return export_; }
    int ExportedCount() const { return exportedCount_; }
    // Whether the last export was stopped by Esc.
    bool stopped() const { return stopped_; }

private:
    void GetFieldCount(int& count);
    void GetFieldValue(int index, platform::FieldValue& value);
    void GetEOF(bool& eof);
    void GotoNextRecord();
    void GetCellBackgroundColor(const platform::Field* field, ui::Color& color);
    int currentStyle() const;
    const TableExportColumn& column(int index) const { return columns_.at(static_cast<std::size_t>(index)); }

    TableExportWindow& window_;
    TExcelExport export_;
    std::vector<TableExportColumn> columns_;
    int exportedCount_ = 0;
    bool stopped_ = false;
};

} // namespace vendrok::app
