/*
 * Copies records from a data set or from event handlers into a worksheet: heading lines, column
 * titles, data, summary, groups and footer. ExportDataset checks the source, connects to a
 * workbook and writes the sheet, either whole in memory or row by row into a file while it reads.
 * The list of exported fields, made together with the titles, ties the sheet's columns to their
 * source fields for the later steps, and nextRow_ carries the place below the data on to the
 * footer. A successful export stays connected, so SaveAs and PrintPreview come after it and before
 * Disconnect.
 */
#include "app/spreadsheet/excel_export.h"

#include "app/spreadsheet/busy_cursor.h"
#include "app/spreadsheet/column_letter.h"
#include "app/spreadsheet/data_set_walk.h"
#include "app/spreadsheet/excel_export_format.h"
#include "app/spreadsheet/file_output.h"
#include "app/spreadsheet/spreadsheet_application.h"
#include "app/spreadsheet/spreadsheet_errors.h"
#include "app/spreadsheet/text_writers.h"
#include "app/spreadsheet/worksheet.h"
#include "app/spreadsheet/xlsx_writer.h"
#include "platform/dataset/data_set.h"
#include "platform/dataset/field.h"
#include "platform/utf8.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <filesystem>

namespace vendrok::app {

namespace {

// Number formats go down to this row, as far as anyone scrolls a table.
constexpr int kLastFormattedRow = 9999;

bool isExportedType(platform::FieldType type)
{
    return type != platform::FieldType::Unknown && type != platform::FieldType::Blob;
}

// Only a to z change, so the bytes of other UTF-8 letters stay whole. Both sides of the summary
// name comparison go through this.
std::string upperLatin(std::string text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// 12.5 gives 12 and 13.5 gives 14 in the default rounding mode.
int nearest(double x)
{
    return static_cast<int>(std::nearbyint(x));
} // halves to the even one

} // namespace

TExcelExport::TExcelExport() = default;
TExcelExport::~TExcelExport() = default;

// Moves the titles, and through them the data, down when the lines reach them: three lines from
// row 1 need the titles on row 4 or lower. Fewer lines later do not pull them back up.
void TExcelExport::setHeaderText(std::vector<std::string> lines)
{
    headerText_ = std::move(lines);
    if (headerText_.empty())
        beginRowHeader_ = 1;
    const int end = beginRowHeader_ + static_cast<int>(headerText_.size());
    if (end > beginRowTitles_)
        setBeginRowTitles(end);
}

// Without heading lines the row is ignored, so setHeaderText has to come first.
void TExcelExport::setBeginRowHeader(int row)
{
    if (headerText_.empty())
        return;
    beginRowHeader_ = std::max(1, row);
    const int end = beginRowHeader_ + static_cast<int>(headerText_.size());
    if (end > beginRowTitles_)
        setBeginRowTitles(end);
}

void TExcelExport::setBeginRowTitles(int row)
{
    // The titles stay below the heading whatever row is asked for, and data they reach starts one
    // row under them: titles moved to row 5 with data on row 5 put the data on row 6.
    beginRowTitles_ = std::max(row, beginRowHeader_ + static_cast<int>(headerText_.size()));
    if (beginRowTitles_ >= beginRowData_)
        beginRowData_ = beginRowTitles_ + 1;
}

void TExcelExport::setBeginRowData(int row)
{
    // Data never goes onto or above the titles while they are shown.
    beginRowData_ = std::max(1, row);
    if (showTitles_ && beginRowData_ <= beginRowTitles_)
        beginRowData_ = beginRowTitles_ + 1;
}

void TExcelExport::setShowTitles(bool show)
{
    if (show && !showTitles_ && beginRowData_ == beginRowTitles_)
        ++beginRowData_;
    showTitles_ = show;
}

void TExcelExport::setBeginColumnHeader(int column)
{
    beginColumnHeader_ = std::max(1, column);
}
void TExcelExport::setBeginColumnData(int column)
{
    beginColumnData_ = std::max(1, column);
}

void TExcelExport::setSummaryFields(std::vector<std::string> names)
{
    // Kept in upper case because writeSummary compares them with upper-cased field names.
    for (auto& name : names)
        name = upperLatin(std::move(name));
    summaryFields_ = std::move(names);
}

// ---- the source, data set or events ----

int TExcelExport::sourceFieldCount() const
{
    if (DataPipe == dpDataSet)
        return Dataset->fieldCount();
    // The handlers take an exporter they may change, hence the cast. Without a handler the count
    // stays 0 and the sheet gets no data columns.
    int count = 0;
    if (OnGetFieldCount)
        OnGetFieldCount(const_cast<TExcelExport&>(*this), count);
    return count;
}

platform::FieldType TExcelExport::sourceType(int index) const
{
    if (DataPipe == dpDataSet)
        return Dataset->field(index).type();
    // Without an answer the type stays Unknown, and writeFieldsAndTitles leaves the field out.
    platform::FieldType type = platform::FieldType::Unknown;
    if (OnGetFieldDataType)
        OnGetFieldDataType(const_cast<TExcelExport&>(*this), index, type);
    return type;
}

bool TExcelExport::sourceVisible(int index) const
{
    if (DataPipe == dpDataSet)
        return Dataset->field(index).visible();
    bool visible = true;
    if (OnGetFieldVisible)
        OnGetFieldVisible(const_cast<TExcelExport&>(*this), index, visible);
    return visible;
}

std::string TExcelExport::sourceName(int index) const
{
    if (DataPipe == dpDataSet)
        return Dataset->field(index).name();
    std::string name;
    if (OnGetFieldName)
        OnGetFieldName(const_cast<TExcelExport&>(*this), index, name);
    return name;
}

std::string TExcelExport::sourceTitle(int index) const
{
    if (DataPipe == dpDataSet)
        return Dataset->field(index).displayLabel();
    std::string title;
    if (OnGetFieldDisplayName)
        OnGetFieldDisplayName(const_cast<TExcelExport&>(*this), index, title);
    return title;
}

int TExcelExport::sourceDisplayWidth(int index) const
{
    if (DataPipe == dpDataSet)
        return defaultDisplayWidth(Dataset->field(index));
    int width = 0;
    if (OnGetFieldDisplayWidth)
        OnGetFieldDisplayWidth(const_cast<TExcelExport&>(*this), index, width);
    return width;
}

int TExcelExport::sourceDataSize(int index) const
{
    if (DataPipe == dpDataSet)
        return dataSizeOf(Dataset->field(index));
    int size = 10;
    if (OnGetFieldDataSize)
        OnGetFieldDataSize(const_cast<TExcelExport&>(*this), index, size);
    return size;
}

platform::FieldValue TExcelExport::sourceValue(const ExportedField& field) const
{
    platform::FieldValue value;
    if (DataPipe == dpDataSet) {
        const platform::Field& f = Dataset->field(field.sourceIndex);
        // A memo without a text handler of its own gives its stored value, where other fields give
        // the text they display.
        if (f.type() == platform::FieldType::Memo && !f.onGetText)
            return f.value();
        return f.displayText();
    }
    if (OnGetFieldValue)
        OnGetFieldValue(const_cast<TExcelExport&>(*this), field.sourceIndex, value);
    return value;
}

void TExcelExport::gotoFirst()
{
    if (DataPipe == dpDataSet)
        Dataset->first();
    else if (OnGotoFirstRecord)
        OnGotoFirstRecord(*this);
}

void TExcelExport::gotoNext()
{
    if (DataPipe == dpDataSet)
        Dataset->next();
    else if (OnGotoNextRecord)
        OnGotoNextRecord(*this);
}

bool TExcelExport::atEnd() const
{
    if (DataPipe == dpDataSet)
        return Dataset->eof();
    // True to begin with, so an event source without this handler exports no records instead of
    // looping forever.
    bool eof = true;
    if (OnGetEOF)
        OnGetEOF(const_cast<TExcelExport&>(*this), eof);
    return eof;
}

// ---- the export ----

void TExcelExport::ExportDataset()
{
    BusyCursor cursor;
    // The source is checked before connect, so a missing or closed data set does not start an
    // application or add a workbook.
    if (DataPipe == dpDataSet) {
        if (!Dataset)
            throw ENoDatasetConnected();
        if (!Dataset->active())
            throw EDatasetNotActive();
    }
    connect();
    try {
        writeSheet();
    } catch (...) {
        // A workbook this export made goes with its failure, so that showing
        // the next one does not bring it up half done.
        if (createdWorkbook_)
            application_->closeWorkbook(*workbook_);
        // Comes after closeWorkbook, since it clears workbook_ and application_.
        Disconnect();
        throw;
    }
}

void TExcelExport::writeSheet()
{
    // Holds the last row that has its number formats; the row before the data makes
    // setNumberFormats begin on the first data row.
    numberFormattedRows_ = beginRowData_ - 1;
    streaming_ = {};
    if (streams()) {
        writeStreamed();
        application_->screenUpdating = ExcelVisible;
        application_->setVisible(true);
        return;
    }
    if (!headerText_.empty())
        writeLines(headerText_, beginRowHeader_, FontHeader, BorderHeader);
    writeFieldsAndTitles();
    setNumberFormats(kLastFormattedRow);
    writeData();
    if (SummarySelection != ssNone)
        writeSummary();
    // Auto-fit measures what the sheet holds, so this comes after the data and the summary. The
    // groups and the footer follow it, so a long footer line does not widen a column.
    setColumnWidths();
    if (!GroupFields.empty())
        writeGroups();
    if (!FooterText.empty())
        writeLines(FooterText, nextRow_, FontFooter, BorderFooter);
    application_->screenUpdating = ExcelVisible;
    if (ExcelVisible)
        application_->setVisible(true);
}

// A streamed sheet goes into a file that holds this one sheet, so the workbook has to be new and
// have no other.
bool TExcelExport::streams() const
{
    // Groups insert rows above written ones and a summary adds up the
    // written values, so those exports are written whole.
    return WriteWhileReading && ExcelVisible && createdWorkbook_ && GroupFields.empty() &&
           SummarySelection == ssNone && application_->workbookCount() == 1 &&
           workbook_->worksheetCount() == 1;
}

// The same sheet as writeSheet, each row written out once nothing changes it
// any more: the data rows block by block, the rows the number formats reach
// after the last record at the end.
void TExcelExport::writeStreamed()
{
    // Keeps an error that is not about the file, because it passes through show on its way out:
    // whatever show throws then, the caller gets this one as it was.
    std::exception_ptr failure;
    auto write = [&](const std::string& temporary) {
        XlsxStream file(temporary, workbook_->styles());
        file.addSheet(*worksheet_);
        // Points to a local of this callback, so each way out below resets it; left set, a later
        // releaseWrittenRows would write through a dead pointer.
        streaming_.file = &file;
        try {
            if (!headerText_.empty())
                writeLines(headerText_, beginRowHeader_, FontHeader, BorderHeader);
            writeFieldsAndTitles();
            writeData();
            // Without records writeData releases nothing, so this puts out the heading and the
            // titles and takes their widths before setColumnWidths reads them. With records these
            // rows are already out.
            releaseWrittenRows(nextRow_);
            setColumnWidths();
            streaming_.fitting = false; // the widths are set
            if (!FooterText.empty()) {
                // Footer rows need their number formats before the text: two lines from row 12 on
                // ask for formats up to row 13.
                setNumberFormats(nextRow_ + static_cast<int>(FooterText.size()) - 1);
                writeLines(FooterText, nextRow_, FontFooter, BorderFooter);
            }
            constexpr int kRowsAtOnce = 256;
            // Goes on with the rows not yet written, the footer among them, in steps of 256, so
            // that few formatted rows are held at a time: after row 100 come 101 to 356, then 357
            // to 612.
            for (int r = streaming_.writtenRows + 1; r <= kLastFormattedRow; r += kRowsAtOnce) {
                setNumberFormats(r + kRowsAtOnce - 1);
                releaseWrittenRows(r + kRowsAtOnce);
            }
            // Rows past kLastFormattedRow that still wait, such as a footer below more records
            // than that, go out here.
            releaseWrittenRows(worksheet_->rowCount() + 1);
        } catch (const ESpreadsheetWrite&) {
            streaming_.file = nullptr;
            throw;
        } catch (...) {
            // Not a failure of the file: it goes to the caller as it is.
            streaming_.file = nullptr;
            failure = std::current_exception();
            throw;
        }
        streaming_.file = nullptr;
        file.finishSheet(*worksheet_, true);
        file.close();
    };
    try {
        application_->show(*workbook_, write);
    } catch (...) {
        if (failure)
            std::rethrow_exception(failure);
        throw;
    }
}

// Writes the rows up to beforeRow - 1 to the stream in rising order and then frees them, so a row
// must have its final values and formats before this. Does nothing when the sheet is not streamed.
void TExcelExport::releaseWrittenRows(int beforeRow)
{
    auto& s = streaming_;
    if (!s.file)
        return;
    const int last = std::min(beforeRow - 1, worksheet_->rowCount());
    for (int r = s.writtenRows + 1; r <= last; ++r) {
        // Widths are measured now, since the cells are gone from the sheet once their rows are
        // released.
        if (s.fitting)
            if (const SheetRow* row = worksheet_->row(r))
                for (const Cell& cell : row->cells) {
                    // Indexed by the column number, which counts from 1: column 3 needs four
                    // slots, and slot 0 stays unused.
                    if (s.fitted.size() <= cell.column)
                        s.fitted.resize(cell.column + 1u, 0.0);
                    s.fitted[cell.column] = std::max(s.fitted[cell.column], worksheet_->fittingWidth(cell));
                }
        s.file->writeRow(*worksheet_, r);
    }
    // A call for rows already written has a smaller last, and the maximum keeps the mark from
    // stepping back, which would write rows twice.
    s.writtenRows = std::max(s.writtenRows, last);
    worksheet_->releaseRowsBefore(s.writtenRows + 1);
}

// Works on locals and sets the members only at the end, so a connection that fails part way leaves
// the exporter's own state as it was.
void TExcelExport::connect()
{
    std::string sheetName = WorksheetName;
    if (DataPipe == dpDataSet && sheetName.empty() && Dataset)
        sheetName = Dataset->name();

    std::shared_ptr<SpreadsheetApplication> app;
    Workbook* book = nullptr;
    Worksheet* sheet = nullptr;
    bool foundByName = false;
    auto findOrAdd = [&](Workbook& in) {
        sheet = in.findWorksheet(sheetName);
        foundByName = sheet != nullptr;
        if (!sheet)
            sheet = &in.addWorksheet();
    };
    switch (ConnectTo) {
    case ctNewExcel: {
        app = SpreadsheetApplication::startNew();
        std::string file = Filename;
        // A name of blanks only ends up empty: the first erase clears it, and in the second npos +
        // 1 wraps to 0.
        file.erase(0, file.find_first_not_of(' '));
        file.erase(file.find_last_not_of(' ') + 1);
        if (!file.empty()) {
            if (!std::filesystem::exists(file))
                throw EFileNotExists(Filename);
            // The stand-in only makes new workbooks; it never rewrites one
            // it cannot read whole.
            throw ESpreadsheetWrite("Книгу " + file + " открыть нельзя: экспорт пишет только в новую книгу");
        }
        book = &app->addWorkbook();
        sheet = &book->worksheet(1);
        break;
    }
    case ctNewWorkbook:
        app = SpreadsheetApplication::runningOrNew();
        book = &app->addWorkbook();
        sheet = &book->worksheet(1);
        break;
    case ctNewWorksheet:
        app = SpreadsheetApplication::runningOrNew();
        // This choice adds a sheet to a workbook already open and makes none itself.
        if (app->workbookCount() == 0)
            throw ENoActiveWorkbook();
        book = app->activeWorkbook();
        findOrAdd(*book);
        break;
    }
    app->screenUpdating = false;
    // A sheet found by its name already bears it. An empty name leaves a new sheet with the one it
    // came with.
    if (!foundByName && !sheetName.empty())
        book->renameWorksheet(*sheet, sheetName);
    application_ = std::move(app);
    // Decides whether a failed export may close the workbook: one that was open before can hold
    // other sheets and must stay.
    createdWorkbook_ = ConnectTo != ctNewWorksheet;
    workbook_ = book;
    worksheet_ = sheet;
    connected_ = true;
}

// Puts one line on each row, in the heading's column for the footer too, then formats them as one
// range: three lines from row 5 make rows 5 to 7.
void TExcelExport::writeLines(const std::vector<std::string>& lines, int firstRow, const TxlFont& font,
                              const TCellBorder& border)
{
    const int n = static_cast<int>(lines.size());
    for (int i = 0; i < n; ++i)
        worksheet_->setValue(firstRow + i, beginColumnHeader_, lines[static_cast<std::size_t>(i)]);
    formatRange(font, border, {firstRow, beginColumnHeader_, firstRow + n - 1, beginColumnHeader_}, false);
}

// Left-out fields take no column, so fields_ is numbered on its own: when field 1 of 0, 1 and 2 is
// left out, field 2 becomes entry 1 and sits at beginColumnData_ + 1. The source index kept in the
// entry is what later reads its values.
void TExcelExport::writeFieldsAndTitles()
{
    fields_.clear();
    const int n = sourceFieldCount();
    // Widths are scaled from font size 10, so a data font of size 12 turns a width of 20 into 24.
    const double f = FontData.Size / 10.0;
    for (int i = 0; i < n; ++i) {
        const platform::FieldType type = sourceType(i);
        if (!isExportedType(type) || (VisibleFieldsOnly && !sourceVisible(i)))
            continue;
        const int column = beginColumnData_ + static_cast<int>(fields_.size());
        fields_.push_back({sourceName(i), i, type});
        if (!showTitles_)
            continue;
        std::string title = sourceTitle(i);
        if (title.empty())
            title = fields_.back().name;
        worksheet_->setValue(beginRowTitles_, column, title);
        switch (StyleColumnWidth) {
        case cwFieldDisplayWidth: {
            // A width of 255 or more is not set, and the column keeps the one it had.
            const int width = nearest(sourceDisplayWidth(i) * f);
            if (width < 255)
                worksheet_->setColumnWidth(column, width);
            break;
        }
        case cwFieldDataSize: {
            const int size = type == platform::FieldType::DateTime ? 16 : sourceDataSize(i);
            worksheet_->setColumnWidth(column, nearest(size * f));
            break;
        }
        case cwEnhAutoFit: {
            // The wider of data and title wins, each scaled by its own font. With both at size 10,
            // a display width of 8 gives w 8 and a title of 9 characters gives t 10, so the column
            // becomes 11.
            const double w = sourceDisplayWidth(i) * f;
            const double t = (static_cast<double>(platform::utf8Length(title)) + 1) * FontTitles.Size / 10.0;
            worksheet_->setColumnWidth(column, w >= t ? nearest(w) : nearest(t) + 1);
            break;
        }
        default:
            break;
        }
    }
    if (showTitles_ && !fields_.empty())
        formatRange(FontTitles, BorderTitles,
                    CellRange::row(beginRowTitles_, beginColumnData_, lastDataColumn()), false);
}

// Number formats go onto the rows from the first data row on once, before
// anything else is written into them.
void TExcelExport::setNumberFormats(int lastRow)
{
    // Starts after the rows already done, so calls with a growing lastRow format each row once,
    // and a call for earlier rows returns at once.
    const int first = numberFormattedRows_ + 1;
    const int last = std::min(lastRow, kLastFormattedRow);
    if (last < first)
        return;
    numberFormattedRows_ = last;
    for (std::size_t k = 0; k < fields_.size(); ++k) {
        const int column = beginColumnData_ + static_cast<int>(k);
        std::string format;
        // A spreadsheet cell with the text format keeps "007" as typed, where a general one makes
        // it 7.
        if (fields_[k].type == platform::FieldType::String)
            format = std::string(Worksheet::kTextFormat);
        else if (DataPipe == dpDataSet)
            format = numberFormatOf(Dataset->field(fields_[k].sourceIndex));
        if (format.empty())
            continue;
        StylePatch patch;
        patch.numberFormat = format;
        worksheet_->format({first, column, last, column}, patch);
    }
}

// Gathers records in a buffer of one block, row after row, and hands each full block to writeBlock
// before filling the buffer again. Ten records in blocks of four make two full blocks and a rest
// of two rows.
void TExcelExport::writeData()
{
    recordCount_ = 0;
    // Has to stand before gotoFirst, since it notes the record the data set is on and goes back to
    // it at the end.
    DataSetWalk walk(DataPipe == dpDataSet ? Dataset : nullptr);
    // At least 1, since the record count is divided by it below.
    const int block = std::max(1, BlockOfRecords);
    const std::size_t columns = fields_.size();
    const bool colorEvent = static_cast<bool>(OnGetCellBackgroundColorEvent);
    std::vector<platform::FieldValue> values(static_cast<std::size_t>(block) * columns);
    // Empty without a colour event, which is how writeBlock tells that there are no colours to
    // set.
    std::vector<ui::Color> colors(colorEvent ? values.size() : 0, ui::clWindow);
    std::vector<THAlignment> alignments(columns, FontData.Alignment);
    // The entries stay null when Dataset is not set, so a colour handler must be ready for that.
    std::vector<const platform::Field*> eventFields(columns, nullptr);
    if (colorEvent && Dataset)
        for (std::size_t k = 0; k < columns; ++k)
            eventFields[k] = Dataset->findField(fields_[k].name);

    // The colour event's alignment of each column goes over the whole data
    // area; a sheet written as it goes takes it block by block.
    auto alignRows = [&](int firstRow, int lastRow) {
        for (std::size_t k = 0; k < columns; ++k) {
            const int column = beginColumnData_ + static_cast<int>(k);
            StylePatch patch;
            patch.align = cellAlignOf(alignments[k]);
            worksheet_->format({firstRow, column, lastRow, column}, patch);
        }
    };
    auto blockDone = [&](int firstRow, int rows) {
        // A sheet kept in memory gets its alignment after the loop; a streamed block needs it now,
        // because the next step releases its rows.
        if (!streaming_.file)
            return;
        if (colorEvent)
            alignRows(firstRow, firstRow + rows - 1);
        releaseWrittenRows(firstRow + rows);
    };

    gotoFirst();
    int r = 0;
    int blockStart = beginRowData_;
    while (!atEnd()) {
        ++recordCount_;
        ++r;
        // Row 3 of a block with 4 columns starts at (3 - 1) * 4 = 8.
        const std::size_t rowAt = static_cast<std::size_t>(r - 1) * columns;
        for (std::size_t k = 0; k < columns; ++k)
            values[rowAt + k] = sourceValue(fields_[k]);
        if (colorEvent)
            for (std::size_t k = 0; k < columns; ++k) {
                // The event starts from the data's background, so a handler that leaves the colour
                // alone gets that one.
                ui::Color color = BorderData.BackColor;
                OnGetCellBackgroundColorEvent(*this, eventFields[k], color);
                colors[rowAt + k] = color;
                alignments[k] = FontData.Alignment;
            }
        if (recordCount_ % block == 0) {
            writeBlock(blockStart, block, values, colors);
            blockDone(blockStart, block);
            blockStart += block;
            r = 0;
        }
        // The source moves on before OnExportRecords runs, so the handler finds it on the next
        // record or at the end, while the count is of the records already read.
        gotoNext();
        if (OnExportRecords)
            OnExportRecords(*this, recordCount_);
    }
    // The rest that fills no block. Beyond row r the buffer may still hold records of the block
    // before, so the range is made from r and not from the buffer's size.
    if (r > 0) {
        writeBlock(blockStart, r, values, colors);
        blockDone(blockStart, r);
    }
    if (colorEvent && recordCount_ > 0 && !streaming_.file)
        alignRows(beginRowData_, beginRowData_ + recordCount_ - 1);
    // The first row below the data, or the first data row itself when there are no records.
    nextRow_ = beginRowData_ + recordCount_;
}

void TExcelExport::writeBlock(int firstRow, int rows, const std::vector<platform::FieldValue>& values,
                              const std::vector<ui::Color>& colors)
{
    if (fields_.empty())
        return;
    const CellRange range{firstRow, beginColumnData_, firstRow + rows - 1, lastDataColumn()};
    // Comes before the values. When the sheet is not streamed, writeSheet has already formatted
    // the rows and this returns at once.
    setNumberFormats(range.lastRow);
    worksheet_->setValues(range, values);
    if (!colors.empty()) {
        // With a background other than clWindow, a cell the event turns to clWindow needs a fill
        // as well, since formatRange leaves the fill to the event. With clWindow as the background
        // such cells go without one.
        const bool everyCell = BorderData.BackColor != ui::clWindow;
        const std::size_t columns = fields_.size();
        for (int r = 0; r < rows; ++r)
            for (std::size_t k = 0; k < columns; ++k) {
                const ui::Color color = colors[static_cast<std::size_t>(r) * columns + k];
                if (!everyCell && color == ui::clWindow)
                    continue;
                StylePatch patch;
                patch.fill = std::optional<ui::Color>(color);
                const int column = beginColumnData_ + static_cast<int>(k);
                worksheet_->format({firstRow + r, column, firstRow + r, column}, patch);
            }
    }
    formatRange(FontData, BorderData, range, true);
}

void TExcelExport::formatRange(const TxlFont& font, const TCellBorder& border, const CellRange& range,
                               bool dataArea)
{
    if (range.empty())
        return;
    StylePatch patch = fontPatch(font);
    // The data's fill comes from the colour event when there is one.
    const bool fillFromEvent = dataArea && OnGetCellBackgroundColorEvent;
    // clWindow counts as no background: the patch then leaves the fill unset, and the cells keep
    // theirs.
    if (!fillFromEvent && border.BackColor != ui::clWindow)
        patch.fill = std::optional<ui::Color>(border.BackColor);
    if (border.LineStyle == blNone)
        worksheet_->format(range, patch);
    else
        worksheet_->formatWithOutline(range, patch,
                                      {borderLineOf(border.LineStyle, border.Weight), border.BorderColor});
}

void TExcelExport::writeSummary()
{
    const int row = beginRowData_ + recordCount_;
    // Indexed by SummaryCalculation, so the order has to follow its values.
    static constexpr const char* kFunctions[] = {"SUM", "MIN", "MAX"};
    for (std::size_t k = 0; k < fields_.size(); ++k) {
        const auto type = fields_[k].type;
        bool takesPart = false;
        if (SummarySelection == ssValues)
            takesPart = type == platform::FieldType::Smallint || type == platform::FieldType::Integer ||
                        type == platform::FieldType::Word || type == platform::FieldType::Float ||
                        type == platform::FieldType::Currency;
        else if (SummarySelection == ssGiven)
            takesPart = std::find(summaryFields_.begin(), summaryFields_.end(),
                                  upperLatin(fields_[k].name)) != summaryFields_.end();
        if (!takesPart)
            continue;
        const int column = beginColumnData_ + static_cast<int>(k);
        const std::string letters = ColumnLetter(column);
        // With data from row 5, ten records and column 3, this puts "=SUM(C5:C14)" on row 15.
        worksheet_->setValue(row, column,
                             "=" + std::string(kFunctions[SummaryCalculation]) + "(" + letters +
                                 std::to_string(beginRowData_) + ":" + letters + std::to_string(row - 1) +
                                 ")");
    }
    // The whole row is formatted, columns without a formula included.
    if (!fields_.empty())
        formatRange(FontSummary, BorderSummary, CellRange::row(row, beginColumnData_, lastDataColumn()),
                    false);
    // The summary takes up its row even when no column has a formula.
    nextRow_ = row + 1;
}

void TExcelExport::setColumnWidths()
{
    const int last = lastDataColumn();
    // Counts from column 1, so columns left of the data get the width too. The styles based on the
    // fields have no branch here, as writeFieldsAndTitles sets those widths.
    if (StyleColumnWidth == cwOwnerWidth)
        for (int c = 1; c <= last; ++c)
            worksheet_->setColumnWidth(c, ColumnWidth);
    else if (StyleColumnWidth == cwAutoFit && last >= 1 && streaming_.file) {
        // A column without text keeps the width it had, as auto-fit does.
        const auto& fitted = streaming_.fitted;
        // The rows are released by now, so the widths are those releaseWrittenRows gathered; the
        // last columns have no entry if they had no cells.
        for (int c = 1; c <= last && static_cast<std::size_t>(c) < fitted.size(); ++c)
            if (fitted[static_cast<std::size_t>(c)] > 0)
                worksheet_->setColumnWidth(c, fitted[static_cast<std::size_t>(c)]);
    } else if (StyleColumnWidth == cwAutoFit && last >= 1)
        worksheet_->autoFitColumns(1, last);
}

void TExcelExport::SaveAs(const std::string& fileName, int format)
{
    if (!connected_ || !application_ || !application_->activeWorkbook())
        throw ENoActiveWorkbook();
    application_->displayAlerts = false;
    // The application's active workbook is saved, which need not be the one the export wrote.
    const Workbook& book = *application_->activeWorkbook();
    switch (format) {
    case 0:
        writeXlsx(book, fileName);
        break;
    case 1:
        writeBytesReplacing(fileName, htmlText(book));
        break;
    case 2:
        // CSV holds a single table, so only the active sheet goes into it.
        writeBytesReplacing(fileName, csvText(book.activeWorksheet()));
        break;
    case 3:
        throw ESpreadsheetWrite(writeFailureText(
            fileName,
            "формат Excel 95/97 (.xls) здесь не записывается, сохраните книгу в формате .xlsx (формат 0)"));
    default:
        throw ESpreadsheetWrite(writeFailureText(fileName, "неизвестный формат " + std::to_string(format)));
    }
}

void TExcelExport::PrintPreview(bool gridLines)
{
    if (!connected_ || !application_ || !application_->activeWorkbook())
        throw ENoActiveWorkbook();
    Workbook& book = *application_->activeWorkbook();
    Worksheet& sheet = worksheet_ ? *worksheet_ : book.activeWorksheet();
    sheet.printGridlines = gridLines;
    sheet.centerHeader = sheet.name();
    application_->screenUpdating = true;
    // Lasts beyond the preview: Disconnect then leaves the application running instead of quitting
    // it.
    ExcelVisible = true;
    application_->show(book);
}

void TExcelExport::Disconnect()
{
    // A visible application is left open for the user, and a hidden one is quit.
    if (application_ && !ExcelVisible) {
        application_->displayAlerts = false;
        application_->quit();
    }
    // These are plain pointers into the application's workbooks, so they are cleared together with
    // the hold on it.
    worksheet_ = nullptr;
    workbook_ = nullptr;
    application_.reset();
    connected_ = false;
}

} // namespace vendrok::app
