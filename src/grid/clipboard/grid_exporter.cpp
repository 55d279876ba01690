/*
 * Walks the grid's selection and turns it into text, CSV or the binary format. ExportStream sets
 * the target string and guards the grid's position, runRows picks columns and records, and the
 * virtual Write methods produce the bytes, a row method calling a cell method for each column.
 * Footer sums are gathered while the records pass, so they are complete only when the footer rows
 * are written at the end. CSV reuses the text run and changes just separators and quoting. The
 * helpers for rectangle columns and lookup targets also serve paste and delete.
 */
#include "grid/clipboard/grid_exporter.h"

#include "grid/clipboard/gridbif_format.h"
#include "grid/clipboard/text_clipboard_format.h"
#include "platform/atomic_file.h"
#include "platform/dataset/data_set.h"
#include "platform/dataset/field.h"
#include "platform/number_format.h"

#include <algorithm>
#include <cstdint>

namespace vendrok::grid {

using platform::Currency;
using platform::DataSet;
using platform::Field;

std::string ClipboardGrid::footerSumText(ClipboardColumn&, int, Currency sum) const
{
    return platform::formatGeneral(sum.toDouble(), 15, platform::programLocale().decimalSeparator);
}

std::vector<ClipboardColumn*> rectangleColumns(const ClipboardGrid& grid)
{
    std::vector<ClipboardColumn*> out;
    const auto all = grid.columns();
    // The rectangle is cut to the existing columns: with 4 columns, 2 to 9 becomes 2 to 3. A right
    // index of -1 or a grid without columns gives last = -1 and an empty result. The size is cast
    // before 1 is taken off, as an unsigned 0 - 1 would wrap.
    const int last = std::min(grid.rectRightCol(), static_cast<int>(all.size()) - 1);
    for (int i = std::max(0, grid.rectLeftCol()); i <= last; ++i)
        if (all[static_cast<std::size_t>(i)]->visible())
            out.push_back(all[static_cast<std::size_t>(i)]);
    return out;
}

platform::Field* clipboardTargetField(const ClipboardColumn& column)
{
    Field* field = column.field();
    if (field == nullptr || !field->isLookup())
        return field;
    // A lookup field shows a value found through its key, so the key is what gets copied, written
    // or cleared. The keyFields text is looked up as a single name.
    if (field->lookup().keyFields.empty())
        return nullptr;
    return field->dataSet().findField(field->lookup().keyFields);
}

namespace {

// Disables the data set's controls and saves the grid's position for one
// walk, and puts both back whatever happens.
class WalkGuard {
public:
    WalkGuard(ClipboardGrid& grid, DataSet& dataSet) : grid_(grid), dataSet_(dataSet)
    {
        dataSet_.disableControls();
        grid_.saveWindowPosition();
    }
    ~WalkGuard()
    {
        // An exception leaving a destructor would end the program, so a failed restore is dropped
        // and the controls are enabled all the same. Restoring first keeps the jump back out of
        // the controls' sight.
        try {
            grid_.restoreWindowPosition();
        } catch (...) {
        }
        dataSet_.enableControls();
    }
    WalkGuard(const WalkGuard&) = delete;
    WalkGuard& operator=(const WalkGuard&) = delete;

private:
    ClipboardGrid& grid_;
    DataSet& dataSet_;
};

} // namespace

void TDBGridExExport::ExportStream(std::string& out, bool allRows)
{
    stream_ = &out;
    const TDBGridExSelectionType kind = allRows ? gstAll : grid_.selectionType();
    DataSet* dataSet = grid_.dataSet();
    if (kind == gstNon || dataSet == nullptr)
        return;
    {
        WalkGuard guard(grid_, *dataSet);
        runRows(kind);
    }
    WriteSuffix();
    footerSums_.clear();
    outColumns_.clear();
}

void TDBGridExExport::runRows(TDBGridExSelectionType kind)
{
    DataSet& dataSet = *grid_.dataSet();
    switch (kind) {
    case gstRecordBookmarks:
    case gstAll:
        outColumns_ = grid_.visibleColumns();
        break;
    case gstRectangle:
        outColumns_ = rectangleColumns(grid_);
        break;
    case gstColumns:
        outColumns_ = grid_.selectedColumns();
        break;
    case gstNon:
        return;
    }
    // One sum for each footer row and column, laid out row after row. The columns must be chosen
    // before this and before WritePrefix, whose GRIDBIF version writes their count.
    footerSums_.assign(static_cast<std::size_t>(grid_.footerRowCount()) * outColumns_.size(), Currency{});
    WritePrefix();
    if (grid_.showsTitles())
        WriteTitleRow(outColumns_);

    switch (kind) {
    case gstRecordBookmarks:
        for (const auto& bookmark : grid_.selectedRows()) {
            dataSet.gotoBookmark(bookmark);
            AddRowToFooterSums();
            WriteDataRow(outColumns_);
        }
        break;
    case gstRectangle: {
        const auto bottom = grid_.rectBottomRow();
        dataSet.gotoBookmark(grid_.rectTopRow());
        // The row is written before the test for the bottom bookmark, so the bottom row is
        // included and a one-row rectangle gives one row. The eof test ends the walk if the bottom
        // record is not met.
        while (true) {
            WriteDataRow(outColumns_);
            AddRowToFooterSums();
            if (dataSet.compareBookmarks(dataSet.bookmark(), bottom) == 0)
                break;
            dataSet.next();
            if (dataSet.eof())
                break;
        }
        break;
    }
    case gstColumns:
    case gstAll:
        dataSet.first();
        while (!dataSet.eof()) {
            WriteDataRow(outColumns_);
            AddRowToFooterSums();
            dataSet.next();
        }
        break;
    case gstNon:
        break;
    }
    for (int r = 0; r < grid_.footerRowCount(); ++r)
        WriteFooterRow(outColumns_, r);
}

bool TDBGridExExport::ExportFile(const std::string& fileName, bool allRows)
{
    std::string out;
    try {
        ExportStream(out, allRows);
    } catch (...) {
        // The output is built in memory first, so nothing of a failed run's partial output reaches
        // the file.
        platform::writeFileAtomically(fileName, "");
        throw;
    }
    return platform::writeFileAtomically(fileName, out);
}

void TDBGridExExport::WriteDataRow(const ClipboardColumns& columns)
{
    for (ClipboardColumn* column : columns) {
        TColCellParamsEx params = column->baseCellParams();
        params.Row = -1;
        params.Col = -1;
        params.State = 0;
        // The grid sets font and background first; the column's colCellParams runs after it and so
        // works on the grid's result.
        grid_.getCellParams(*column, params.Font, params.Background);
        column->colCellParams(params);
        WriteDataCell(*column, params);
    }
}

void TDBGridExExport::WriteFooterRow(const ClipboardColumns& columns, int footerRow)
{
    for (std::size_t c = 0; c < columns.size(); ++c) {
        ClipboardColumn& column = *columns[c];
        ClipboardFooter footer = column.footer(footerRow);
        // The list passed in must be outColumns_, as in runRows, because FooterSumText uses c as
        // an index into it. The grid sees the text last and can replace it, since getFooterParams
        // takes it by reference.
        std::string text = footer.valueType == fvtSum || footer.valueType == fvtCount
                               ? FooterSumText(footerRow, static_cast<int>(c))
                               : footer.text;
        grid_.getFooterParams(column, footerRow, footer.font, footer.color, footer.alignment, text);
        WriteFooterCell(static_cast<int>(c), footerRow, column, footer.font, footer.color, footer.alignment,
                        text);
    }
}

void TDBGridExExport::AddRowToFooterSums()
{
    DataSet& dataSet = *grid_.dataSet();
    const std::size_t count = outColumns_.size();
    for (int r = 0; r < grid_.footerRowCount(); ++r) {
        for (std::size_t c = 0; c < count; ++c) {
            const ClipboardFooter footer = outColumns_[c]->footer(r);
            const std::string& name =
                footer.fieldName.empty() ? outColumns_[c]->fieldName() : footer.fieldName;
            Field* field = name.empty() ? nullptr : dataSet.findField(name);
            if (field == nullptr)
                continue;
            // The slot is r * count + c: with 3 columns, footer row 1 and column 2 use slot 5.
            // FooterSumText reads by the same formula, so the two must change together.
            Currency& sum = footerSums_[static_cast<std::size_t>(r) * count + c];
            if (footer.valueType == fvtSum && !field->isNull()) {
                if (const auto amount = Currency::fromDouble(field->asFloat()))
                    sum += *amount;
            } else if (footer.valueType == fvtCount) {
                // kScale ticks make one whole unit, so each record adds 1. Unlike a sum, a count
                // includes records where the field is null.
                sum += Currency::fromTicks(Currency::kScale);
            }
        }
    }
}

std::string TDBGridExExport::FooterSumText(int footerRow, int col) const
{
    const std::size_t index =
        static_cast<std::size_t>(footerRow) * outColumns_.size() + static_cast<std::size_t>(col);
    return grid_.footerSumText(*outColumns_[static_cast<std::size_t>(col)], footerRow, footerSums_[index]);
}

// Text

void TDBGridExExportAsText::ExportStream(std::string& out, bool allRows)
{
    // Reset for each run so that the first row, title or data, gets no line break in front. Breaks
    // are written before rows, which leaves none after the last.
    FirstRow = true;
    TDBGridExExport::ExportStream(out, allRows);
}

void TDBGridExExportAsText::WriteRowBreak()
{
    if (FirstRow)
        FirstRow = false;
    else
        write("\r\n");
}

void TDBGridExExportAsText::WriteCellBreak()
{
    if (FirstCell)
        FirstCell = false;
    else
        write("\t");
}

void TDBGridExExportAsText::WriteTitleRow(const ClipboardColumns& columns)
{
    WriteRowBreak();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        write(columns[i]->titleCaption());
        if (i + 1 < columns.size())
            write("\t");
    }
}

void TDBGridExExportAsText::WriteDataRow(const ClipboardColumns& columns)
{
    WriteRowBreak();
    // Without this reset the row's first cell would get a separator in front of it.
    FirstCell = true;
    TDBGridExExport::WriteDataRow(columns);
}

void TDBGridExExportAsText::WriteDataCell(ClipboardColumn&, const TColCellParamsEx& params)
{
    WriteCellBreak();
    writeCellText(params.Text);
}

void TDBGridExExportAsText::WriteFooterRow(const ClipboardColumns& columns, int footerRow)
{
    WriteRowBreak();
    FirstCell = true;
    TDBGridExExport::WriteFooterRow(columns, footerRow);
}

void TDBGridExExportAsText::WriteFooterCell(int, int, ClipboardColumn&, const QFont&, ui::Color,
                                            ui::TAlignment, const std::string& text)
{
    WriteCellBreak();
    writeCellText(text);
}

// CSV

void TDBGridExExportAsCSV::WriteTitleRow(const ClipboardColumns& columns)
{
    // The text version writes captions and tabs directly, past WriteCellBreak and writeCellText,
    // so CSV needs its own title row to get its separator and quotes.
    WriteRowBreak();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        write(csvQuoted(columns[i]->titleCaption()));
        if (i + 1 < columns.size())
            write(std::string_view(&CsvSeparator, 1));
    }
}

void TDBGridExExportAsCSV::WriteCellBreak()
{
    if (FirstCell)
        FirstCell = false;
    else
        write(std::string_view(&CsvSeparator, 1));
}

void TDBGridExExportAsCSV::writeCellText(std::string_view text)
{
    // Data and footer cells of the inherited rows both come through here, so this one override
    // quotes them all.
    write(csvQuoted(text));
}

// GRIDBIF

namespace {

void appendBinary(std::string& out, const std::vector<std::uint8_t>& bytes)
{
    out.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

} // namespace

void TDBGridExExportAsGRIDBIF::WritePrefix()
{
    std::vector<std::uint8_t> bytes;
    GridbifWriter w(bytes);
    // The cells that follow carry no row marks, so a reader needs this column count to split them
    // into records.
    w.header(static_cast<std::int32_t>(outColumns().size()));
    for (ClipboardColumn* column : outColumns())
        w.descriptor(column->visible());
    appendBinary(*stream(), bytes);
}

void TDBGridExExportAsGRIDBIF::WriteSuffix()
{
    std::vector<std::uint8_t> bytes;
    GridbifWriter(bytes).end();
    appendBinary(*stream(), bytes);
}

void TDBGridExExportAsGRIDBIF::WriteDataCell(ClipboardColumn& column, const TColCellParamsEx&)
{
    using platform::FieldType;
    std::vector<std::uint8_t> bytes;
    GridbifWriter w(bytes);
    // Every branch writes one value, even with no field behind the cell; leaving one out would
    // shift all later cells against the column count. The value comes from the field, not from the
    // displayed text, and for a lookup column it is the key.
    Field* field = clipboardTargetField(column);
    if (field == nullptr) {
        w.noValue();
    } else if (field->isNull()) {
        w.null();
    } else {
        switch (field->type()) {
        case FieldType::Smallint:
        case FieldType::Integer:
        case FieldType::Word:
        case FieldType::AutoInc:
            w.integer(field->asInteger());
            break;
        case FieldType::Float:
        case FieldType::Currency:
        case FieldType::Date:
        case FieldType::Time:
        case FieldType::DateTime:
            w.floating(field->asFloat());
            break;
        case FieldType::String:
        case FieldType::Boolean:
        case FieldType::Memo:
        // Largeint goes as text because the importer takes whole numbers as std::int32_t, which
        // cannot hold its full range.
        case FieldType::Largeint:
            w.text(field->asString());
            break;
        case FieldType::Blob:
            w.data(field->asString());
            break;
        case FieldType::Unknown:
            w.noValue();
            break;
        }
    }
    appendBinary(*stream(), bytes);
}

} // namespace vendrok::grid
