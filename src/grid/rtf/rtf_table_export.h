#pragma once

#include "grid/clipboard/grid_exporter.h"
#include "grid/rtf/rtf_escape.h"

#include <string>
#include <vector>

namespace vendrok::grid {

// Writes the rows as an RTF document holding one table: titles (single or
// multi-level with merged cells), records and footer rows, each cell with
// its font, colours, alignment, borders and shading; widths in twips.
// The rows are written first into a body, since the colour and font tables
// that come before them fill only while they are written; so nothing
// reaches the caller's stream when a run fails. Characters outside ASCII
// are written as \uN? so that any reader shows them right.
class TDBGridExExportAsRTF : public TDBGridExExport {
public:
    using TDBGridExExport::TDBGridExExport;
    void ExportStream(std::string& out, bool allRows) override;

protected:
    void WriteSuffix() override;
    void WriteTitleRow(const ClipboardColumns& columns) override;
    void WriteDataRow(const ClipboardColumns& columns) override;
    void WriteDataCell(ClipboardColumn& column, const TColCellParamsEx& params) override;
    void WriteFooterRow(const ClipboardColumns& columns, int footerRow) override;
    void WriteFooterCell(int dataCol, int footerRow, ClipboardColumn& column, const QFont& font,
                         ui::Color background, ui::TAlignment alignment, const std::string& text) override;

private:
    int ColorIndex(ui::Color color);
    int FontIndex(const std::string& name);
    void WriteRtfCellText(const QFont& font, ui::Color fontColor, const std::string& text,
                          ui::Color background);
    void WriteRtfLine(const std::string& text);
    // The row's opening lines: borders, shading and right edges per cell.
    void writeRowHead(const ClipboardColumns& columns, const std::vector<ui::Color>& shading,
                      const std::vector<int>& borders);
    void writeParagraph(ui::TAlignment alignment, int spacing, const QFont& font, ui::Color fontColor,
                        const std::string& text, ui::Color background);
    void writeMultiTitle(const ClipboardColumns& columns);
    int cellSpacing() const { return grid().flat() ? 12 : 24; }

    std::vector<ui::Color> colorTable_; // RGB values
    std::vector<std::string> fontTable_;
    bool complete_ = false;
};

} // namespace vendrok::grid
