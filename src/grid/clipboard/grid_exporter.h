#pragma once

#include "grid/clipboard/clipboard_grid.h"
#include "platform/currency.h"

#include <string>
#include <string_view>
#include <vector>

namespace vendrok::grid {

using ClipboardColumns = std::vector<ClipboardColumn*>;

// The run every export format shares: which records and columns in which
// order, the title row (when the grid shows titles), the records, then the
// footer rows; the formats write the parts. An exporter serves one run.
class TDBGridExExport {
public:
    explicit TDBGridExExport(ClipboardGrid& grid) : grid_(grid) {}
    virtual ~TDBGridExExport() = default;
    TDBGridExExport(const TDBGridExExport&) = delete;
    TDBGridExExport& operator=(const TDBGridExExport&) = delete;

    // Appends the selection (all rows with allRows) to out. With no
    // selection nothing at all is written. The grid's position and its
    // controls are put back whatever happens; the suffix is written only
    // when the rows were.
    virtual void ExportStream(std::string& out, bool allRows);
    // Writes a file anew (empty when the run fails); false when it cannot be written.
    bool ExportFile(const std::string& fileName, bool allRows);

protected:
    virtual void WritePrefix() {}
    virtual void WriteSuffix() {}
    virtual void WriteTitleRow(const ClipboardColumns&) {}
    virtual void WriteDataRow(const ClipboardColumns& columns);
    virtual void WriteDataCell(ClipboardColumn&, const TColCellParamsEx&) {}
    virtual void WriteFooterRow(const ClipboardColumns& columns, int footerRow);
    virtual void WriteFooterCell(int /*dataCol*/, int /*footerRow*/, ClipboardColumn&, const QFont&,
                                 ui::Color /*background*/, ui::TAlignment, const std::string& /*text*/)
    {
    }

    void write(std::string_view bytes) { stream_->append(bytes); }
    ClipboardGrid& grid() const { return grid_; }
    const ClipboardColumns& outColumns() const { return outColumns_; }
    void setStream(std::string* stream) { stream_ = stream; }
    std::string* stream() const { return stream_; }

private:
    void runRows(TDBGridExSelectionType kind);
    void AddRowToFooterSums();
    std::string FooterSumText(int footerRow, int col) const;

    ClipboardGrid& grid_;
    std::string* stream_ = nullptr;
    ClipboardColumns outColumns_;
    std::vector<platform::Currency> footerSums_;
};

// Tab-separated cells, lines separated by CR LF (none after the last).
class TDBGridExExportAsText : public TDBGridExExport {
public:
    using TDBGridExExport::TDBGridExExport;
    void ExportStream(std::string& out, bool allRows) override;

protected:
    void WriteTitleRow(const ClipboardColumns& columns) override;
    void WriteDataRow(const ClipboardColumns& columns) override;
    void WriteDataCell(ClipboardColumn&, const TColCellParamsEx& params) override;
    void WriteFooterRow(const ClipboardColumns& columns, int footerRow) override;
    void WriteFooterCell(int, int, ClipboardColumn&, const QFont&, ui::Color, ui::TAlignment,
                         const std::string& text) override;
    virtual void WriteRowBreak();
    virtual void WriteCellBreak();
    virtual void writeCellText(std::string_view text) { write(text); }

    bool FirstRow = false;
    bool FirstCell = false;
};

// The text rows with ";" between cells and every text quoted.
class TDBGridExExportAsCSV : public TDBGridExExportAsText {
public:
    static constexpr char kDefaultSeparator = ';';
    using TDBGridExExportAsText::TDBGridExExportAsText;

    char CsvSeparator = kDefaultSeparator;

protected:
    void WriteTitleRow(const ClipboardColumns& columns) override;
    void WriteCellBreak() override;
    void writeCellText(std::string_view text) override;
};

// The grid's binary clipboard format: typed values, no titles or footers.
class TDBGridExExportAsGRIDBIF : public TDBGridExExport {
public:
    using TDBGridExExport::TDBGridExExport;

protected:
    void WritePrefix() override;
    void WriteSuffix() override;
    void WriteDataCell(ClipboardColumn& column, const TColCellParamsEx&) override;
};

// The field a pasted or copied cell stands for: the column's field, or for a
// lookup field the data set's field its key names (none when it names none).
platform::Field* clipboardTargetField(const ClipboardColumn& column);

} // namespace vendrok::grid
