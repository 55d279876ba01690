#pragma once

#include "app/spreadsheet/cell_range.h"
#include "app/spreadsheet/excel_export_types.h"
#include "platform/dataset/field_value.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vendrok::platform {
class DataSet;
class Field;
} // namespace vendrok::platform

namespace vendrok::app {

class SpreadsheetApplication;
class XlsxStream;
class Workbook;
class Worksheet;

// Writes a table into a worksheet: optional header lines, a row of column
// titles, the data rows (from a data set, or from events the owner
// answers), an optional row of summary formulas, optional row groups with an
// outline and optional footer lines, each area in its own font, borders and
// fill, with number formats and column widths. The worksheet lives in the
// spreadsheet stand-in (SpreadsheetApplication); with ExcelVisible the
// finished workbook is written as an .xlsx file and opened on the desktop.
//
// Properties whose setters keep the row layout in order are methods; the
// others are plain members.
class TExcelExport {
public:
    TExcelExport();
    virtual ~TExcelExport();
    TExcelExport(const TExcelExport&) = delete;
    TExcelExport& operator=(const TExcelExport&) = delete;

    bool ExcelVisible = true;
    TConnectTo ConnectTo = ctNewExcel;
    TDataPipe DataPipe = dpDataSet;
    std::string Filename;
    std::string WorksheetName;
    // Not owned; the owner clears it when the data set goes.
    platform::DataSet* Dataset = nullptr;
    TStyleColumnWidth StyleColumnWidth = cwDefault;
    int ColumnWidth = 0;
    bool VisibleFieldsOnly = true;
    TxlFont FontHeader, FontTitles, FontData, FontSummary, FontFooter, FontGroup;
    TCellBorder BorderHeader, BorderTitles, BorderData, BorderSummary, BorderFooter, BorderGroup;
    TSummarySelection SummarySelection = ssNone;
    TSummaryCalculation SummaryCalculation = scSUM;
    std::vector<std::string> FooterText;
    std::vector<std::string> GroupFields;
    TGroupOptions GroupOptions;
    int BlockOfRecords = 20;
    // For an owner that shows the export and lets go of it (Disconnect)
    // right after: a new workbook shown at the end (ExcelVisible, no row
    // groups, no summary row) is written to its file while the records are
    // read, so its rows are never all held at once. The file is the same;
    // the workbook left behind holds no rows, so SaveAs and PrintPreview
    // have nothing to write.
    bool WriteWhileReading = false;

    const std::vector<std::string>& HeaderText() const { return headerText_; }
    void setHeaderText(std::vector<std::string> lines);
    bool ShowTitles() const { return showTitles_; }
    void setShowTitles(bool show);
    const std::vector<std::string>& SummaryFields() const { return summaryFields_; }
    // Keeps the names with their Latin letters upper-cased.
    void setSummaryFields(std::vector<std::string> names);
    int BeginRowHeader() const { return beginRowHeader_; }
    void setBeginRowHeader(int row);
    int BeginRowTitles() const { return beginRowTitles_; }
    void setBeginRowTitles(int row);
    int BeginRowData() const { return beginRowData_; }
    void setBeginRowData(int row);
    int BeginColumnHeader() const { return beginColumnHeader_; }
    void setBeginColumnHeader(int column);
    int BeginColumnData() const { return beginColumnData_; }
    void setBeginColumnData(int column);

    // Events; field indexes are the source's own, from 0.
    std::function<void(TExcelExport&, int recordNumber)> OnExportRecords;
    // Per data cell: the data set's field of the cell's column (null without
    // one); may change the colour, and FontData and BorderData.
    std::function<void(TExcelExport&, const platform::Field* field, ui::Color& color)>
        OnGetCellBackgroundColorEvent;
    std::function<void(TExcelExport&, int& count)> OnGetFieldCount;
    std::function<void(TExcelExport&, int index, std::string& name)> OnGetFieldName;
    std::function<void(TExcelExport&, int index, std::string& displayName)> OnGetFieldDisplayName;
    std::function<void(TExcelExport&, int index, int& width)> OnGetFieldDisplayWidth;
    std::function<void(TExcelExport&, int index, int& size)> OnGetFieldDataSize;
    std::function<void(TExcelExport&, int index, platform::FieldType& type)> OnGetFieldDataType;
    std::function<void(TExcelExport&, int index, bool& visible)> OnGetFieldVisible;
    std::function<void(TExcelExport&, bool& eof)> OnGetEOF;
    std::function<void(TExcelExport&, int index, platform::FieldValue& value)> OnGetFieldValue;
    std::function<void(TExcelExport&)> OnGotoFirstRecord;
    std::function<void(TExcelExport&)> OnGotoNextRecord;
    // Kept for owners that set it; never raised.
    std::function<void(TExcelExport&)> OnGetDataFont;

    // Runs a whole export. Throws the export's exceptions (see
    // spreadsheet_errors.h) or the failure of writing the workbook; a
    // failed export disconnects, and a workbook it made is closed.
    virtual void ExportDataset();
    // Format 0: .xlsx; 1: HTML; 2: CSV (the active sheet); the legacy binary
    // format (3) is refused with a clear message. Replaces an existing file.
    virtual void SaveAs(const std::string& fileName, int format);
    // Prints the grid lines or not, puts the sheet's name in the page header
    // and shows the workbook on the desktop, where it is printed.
    virtual void PrintPreview(bool gridLines);
    // Without ExcelVisible the stand-in quits and the workbook is gone.
    virtual void Disconnect();

    bool Connected() const { return connected_; }
    int RecordCount() const { return recordCount_; }
    int NextRow() const { return nextRow_; }
    // The stand-in objects while connected (null otherwise).
    SpreadsheetApplication* application() const { return application_.get(); }
    Workbook* workbook() const { return workbook_; }
    Worksheet* worksheet() const { return worksheet_; }

private:
    struct ExportedField {
        std::string name;
        int sourceIndex = 0;
        platform::FieldType type = platform::FieldType::Unknown;
    };

    void connect();
    void writeSheet();
    void writeLines(const std::vector<std::string>& lines, int firstRow, const TxlFont& font,
                    const TCellBorder& border);
    void writeFieldsAndTitles();
    void setNumberFormats(int lastRow);
    bool streams() const;
    void writeStreamed();
    void releaseWrittenRows(int beforeRow);
    void writeData();
    void writeBlock(int firstRow, int rows, const std::vector<platform::FieldValue>& values,
                    const std::vector<ui::Color>& colors);
    void writeSummary();
    void setColumnWidths();
    void writeGroups();
    void formatRange(const TxlFont& font, const TCellBorder& border, const CellRange& range, bool dataArea);

    int sourceFieldCount() const;
    platform::FieldType sourceType(int index) const;
    bool sourceVisible(int index) const;
    std::string sourceName(int index) const;
    std::string sourceTitle(int index) const;
    int sourceDisplayWidth(int index) const;
    int sourceDataSize(int index) const;
    platform::FieldValue sourceValue(const ExportedField& field) const;
    void gotoFirst();
    void gotoNext();
    bool atEnd() const;
    int lastDataColumn() const { return beginColumnData_ + static_cast<int>(fields_.size()) - 1; }

    // While a workbook is written as its records come.
    struct Streaming {
        XlsxStream* file = nullptr;
        int writtenRows = 0;
        bool fitting = true;
        std::vector<double> fitted; // auto-fit widths by column, from 1
    };

    std::vector<std::string> headerText_;
    std::vector<std::string> summaryFields_;
    bool showTitles_ = true;
    int beginRowHeader_ = 1;
    int beginRowTitles_ = 1;
    int beginRowData_ = 2;
    int beginColumnHeader_ = 1;
    int beginColumnData_ = 1;

    std::vector<ExportedField> fields_;
    int recordCount_ = 0;
    int nextRow_ = 0;
    int numberFormattedRows_ = 0;
    Streaming streaming_;
    bool connected_ = false;
    bool createdWorkbook_ = false;
    std::shared_ptr<SpreadsheetApplication> application_;
    Workbook* workbook_ = nullptr;
    Worksheet* worksheet_ = nullptr;
};

} // namespace vendrok::app
