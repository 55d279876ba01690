/*
 * Renders a grid as one RTF table by overriding the row and cell hooks of the base exporter.
 * ExportStream has the base run write into a temporary body, while the cells enter their colours
 * and fonts in two tables and write the indexes they get back. The header with the finished tables
 * is then put in front of that body. A row is made of the head from writeRowHead, which opens a
 * group, then the cells, then a \row line that closes the group. WriteSuffix sets the flag without
 * which ExportStream leaves the caller's string untouched.
 */
#include "grid/rtf/rtf_table_export.h"

#include "grid/rtf/rtf_title_levels.h"
#include "platform/text_utils.h"

#include <QString>

#include <cmath>
#include <cstdint>

namespace vendrok::grid {

namespace {

const char* alignmentWord(ui::TAlignment alignment)
{
    switch (alignment) {
    case ui::taRightJustify:
        return "\\qr";
    case ui::taCenter:
        return "\\qc";
    case ui::taLeftJustify:
        break;
    }
    return "\\ql";
}

// Qt gives -1 for the point size of a font set in pixels, so the pixel size is converted at 96
// dots per inch: 16 pixels become 12 points.
int pointSize(const QFont& font)
{
    if (font.pointSize() > 0)
        return font.pointSize();
    if (font.pixelSize() > 0)
        return font.pixelSize() * 72 / 96;
    return static_cast<int>(std::lround(font.pointSizeF()));
}

constexpr int kAllBorders =
    RtfTitleLevels::Left | RtfTitleLevels::Top | RtfTitleLevels::Bottom | RtfTitleLevels::Right;

} // namespace

void TDBGridExExportAsRTF::ExportStream(std::string& out, bool allRows)
{
    // Indexes are good for one document only, so a second export with the same object starts from
    // empty tables.
    colorTable_.clear();
    fontTable_.clear();
    complete_ = false;
    // Black has to be registered first: it then holds index 0, the one that \brdrcf0 in
    // writeRowHead names for the borders.
    ColorIndex(ui::clBlack);
    ColorIndex(ui::clWhite);
    ColorIndex(ui::clBtnFace);
    std::string body;
    TDBGridExExport::ExportStream(body, allRows);
    // From here on the stream is the caller's string and not the local body, which is gone once
    // this method returns.
    setStream(&out);
    // No selection writes nothing: a document without its closing brace
    // would not be one.
    if (!complete_)
        return;
    // The brace before \rtf0 opens the document group; its counterpart is the last thing in the
    // body, written by WriteSuffix.
    std::string head = "{\\rtf0\\ansi\r\n{\\colortbl";
    for (ui::Color rgb : colorTable_) {
        // Red sits in the lowest byte and blue in the third, so 0x0000FF becomes
        // \red255\green0\blue0.
        const auto u = static_cast<std::uint32_t>(rgb);
        head += "\\red" + std::to_string(u & 0xFF) + "\\green" + std::to_string((u >> 8) & 0xFF) + "\\blue" +
                std::to_string((u >> 16) & 0xFF) + ";";
    }
    head += "}\r\n{\\fonttbl";
    for (std::size_t i = 0; i < fontTable_.size(); ++i)
        head += "\\f" + std::to_string(i) + "\\fnil " + rtfEscaped(fontTable_[i]) + ";";
    head += "}\r\n";
    out += head;
    out += body;
}

void TDBGridExExportAsRTF::WriteSuffix()
{
    write("}");
    complete_ = true;
}

// Returns the colour's place in the table and appends it on first use. Comparing the 24-bit RGB
// value lets a system colour share the entry of a plain colour that looks the same. The body
// already contains earlier indexes, so entries must not be moved or removed during a run.
int TDBGridExExportAsRTF::ColorIndex(ui::Color color)
{
    const ui::Color rgb = grid().rgbOf(color) & 0xFFFFFF;
    for (std::size_t i = 0; i < colorTable_.size(); ++i)
        if (colorTable_[i] == rgb)
            return static_cast<int>(i);
    colorTable_.push_back(rgb);
    return static_cast<int>(colorTable_.size() - 1);
}

// Works like ColorIndex but ignores case and keeps the first spelling met: after "Arial", the name
// "ARIAL" gets the same index.
int TDBGridExExportAsRTF::FontIndex(const std::string& name)
{
    const std::string key = platform::upperCase(name);
    for (std::size_t i = 0; i < fontTable_.size(); ++i)
        if (platform::upperCase(fontTable_[i]) == key)
            return static_cast<int>(i);
    fontTable_.push_back(name);
    return static_cast<int>(fontTable_.size() - 1);
}

void TDBGridExExportAsRTF::WriteRtfLine(const std::string& text)
{
    write(text);
    write("\r\n");
}

void TDBGridExExportAsRTF::WriteRtfCellText(const QFont& font, ui::Color fontColor, const std::string& text,
                                            ui::Color background)
{
    // \fs counts half points, so a 12 point font is written as \fs24.
    std::string s = "\\fs" + std::to_string(2 * pointSize(font));
    if (font.bold())
        s += "\\b";
    if (font.italic())
        s += "\\i";
    if (font.strikeOut())
        s += "\\strike";
    if (font.underline())
        s += "\\ul";
    s += "\\f" + std::to_string(FontIndex(font.family().toStdString()));
    s += "\\cf" + std::to_string(ColorIndex(fontColor));
    s += "\\cb" + std::to_string(ColorIndex(background));
    // The space ends the last control word. Without it a text such as "5" after \cb2 would be read
    // as \cb25.
    s += " ";
    s += rtfEscaped(text);
    write(s);
}

// Describes the cells of a row before their contents, as RTF demands. Both vectors need one entry
// per column. The group opened at the end is closed by the caller's "\row}" line.
void TDBGridExExportAsRTF::writeRowHead(const ClipboardColumns& columns,
                                        const std::vector<ui::Color>& shading,
                                        const std::vector<int>& borders)
{
    WriteRtfLine("\\trowd\\trgaph40");
    // The lower bound of 1 keeps the division below from failing when the grid reports no
    // resolution.
    const int ppi = std::max(1, grid().pixelsPerInch());
    long long edge = 0;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        static const std::pair<int, const char*> kBorderWords[] = {{RtfTitleLevels::Left, "\\clbrdrl"},
                                                                   {RtfTitleLevels::Top, "\\clbrdrt"},
                                                                   {RtfTitleLevels::Bottom, "\\clbrdrb"},
                                                                   {RtfTitleLevels::Right, "\\clbrdrr"}};
        for (const auto& [bit, word] : kBorderWords)
            if (borders[i] & bit)
                WriteRtfLine(std::string(word) + "\\brdrs\\brdrcf0");
        // \cellx takes the cell's right edge and not its width, so the widths add up. At 96 pixels
        // per inch, columns of 100 and 50 pixels give 1500 and 2250 twips.
        edge += static_cast<long long>(columns[i]->width()) * 1440 / ppi;
        // A shading of 10000 hundredths of a percent is solid, so the pattern colour fills the
        // whole cell.
        WriteRtfLine("\\clshdng10000\\clcfpat" + std::to_string(ColorIndex(shading[i])) + "\\cellx" +
                     std::to_string(edge));
    }
    WriteRtfLine("{\\trrh0");
}

// Writes one complete cell. \pard drops the paragraph settings of the cell before, and the inner
// braces keep this cell's font and colours from running on into the next one.
void TDBGridExExportAsRTF::writeParagraph(ui::TAlignment alignment, int spacing, const QFont& font,
                                          ui::Color fontColor, const std::string& text, ui::Color background)
{
    write("\\pard\\intbl{");
    write(alignmentWord(alignment));
    write("\\sb" + std::to_string(spacing) + "\\sa" + std::to_string(spacing));
    WriteRtfCellText(font, fontColor, text, background);
    WriteRtfLine("\\cell}");
}

// The backgrounds are gathered in a pass of their own, because the row head needs them before any
// cell text exists. The base method is then left to write the cells.
void TDBGridExExportAsRTF::WriteDataRow(const ClipboardColumns& columns)
{
    std::vector<ui::Color> shading;
    for (ClipboardColumn* column : columns) {
        TColCellParamsEx params = column->baseCellParams();
        grid().getCellParams(*column, params.Font, params.Background);
        shading.push_back(params.Background);
    }
    writeRowHead(columns, shading, std::vector<int>(columns.size(), kAllBorders));
    TDBGridExExport::WriteDataRow(columns);
    WriteRtfLine("\\pard\\intbl\\row}");
}

void TDBGridExExportAsRTF::WriteDataCell(ClipboardColumn& column, const TColCellParamsEx& params)
{
    // The column's font colour or a handler's; else the column's default.
    const ui::Color fontColor =
        params.Font.color() != ui::clDefault ? params.Font.color() : column.fontColor();
    writeParagraph(params.Alignment, cellSpacing(), params.Font.qfont(), fontColor, params.Text,
                   params.Background);
}

// Takes two passes like WriteDataRow. Of the local footer only the colour is kept here, as it
// stands after getFooterParams.
void TDBGridExExportAsRTF::WriteFooterRow(const ClipboardColumns& columns, int footerRow)
{
    std::vector<ui::Color> shading;
    for (ClipboardColumn* column : columns) {
        ClipboardFooter footer = column->footer(footerRow);
        grid().getFooterParams(*column, footerRow, footer.font, footer.color, footer.alignment, footer.text);
        shading.push_back(footer.color);
    }
    writeRowHead(columns, shading, std::vector<int>(columns.size(), kAllBorders));
    TDBGridExExport::WriteFooterRow(columns, footerRow);
    WriteRtfLine("\\pard\\intbl\\row}");
}

// The hook is handed no font colour, so it is looked up in the column's footer.
void TDBGridExExportAsRTF::WriteFooterCell(int, int footerRow, ClipboardColumn& column, const QFont& font,
                                           ui::Color background, ui::TAlignment alignment,
                                           const std::string& text)
{
    writeParagraph(alignment, cellSpacing(), font, column.footer(footerRow).fontColor, text, background);
}

void TDBGridExExportAsRTF::WriteTitleRow(const ClipboardColumns& columns)
{
    if (grid().useMultiTitle()) {
        writeMultiTitle(columns);
        return;
    }
    std::vector<ui::Color> shading;
    for (ClipboardColumn* column : columns)
        shading.push_back(column->titleColor());
    writeRowHead(columns, shading, std::vector<int>(columns.size(), kAllBorders));
    for (ClipboardColumn* column : columns)
        writeParagraph(column->titleAlignment(), cellSpacing(), column->titleFont(), column->titleFontColor(),
                       column->titleCaption(), column->titleColor());
    WriteRtfLine("\\pard\\intbl\\row}");
}

// Writes one table row per title level, the highest level first because it is the top of the
// title. The levels above 0 use the grid's title font and fixed colour, level 0 those of its
// column.
void TDBGridExExportAsRTF::writeMultiTitle(const ClipboardColumns& columns)
{
    const int ppi = std::max(1, grid().pixelsPerInch());
    // Half the margin in twips, less 20: a margin of 10 at 96 pixels per inch gives 75 - 20 = 55.
    // A margin of 0 gives -20, which abs turns into 20.
    const int spacing =
        static_cast<int>(std::abs(std::trunc(grid().vTitleMargin() / 2.0 / ppi * 1440.0 - 20.0)));
    std::vector<std::vector<ClipboardTitleNode>> paths;
    for (ClipboardColumn* column : columns) {
        auto path = grid().titlePath(*column);
        // A column without a path gets a single node built from its own caption, so it still has a
        // leaf on level 0.
        if (path.empty())
            path.push_back({column, column->titleCaption(), 1});
        paths.push_back(std::move(path));
    }
    // The levels keep pointers into paths, which must therefore stay unchanged until the last row
    // is written.
    RtfTitleLevels levels(paths);
    const std::size_t count = columns.size();
    for (int level = levels.levelCount() - 1; level >= 0; --level) {
        std::vector<ui::Color> shading(count);
        for (std::size_t i = 0; i < count; ++i) {
            int width = 0;
            int depth = 0;
            // Width and depth are not used here; the call matters for what it clears and marks in
            // levels. The whole level is merged before its borders and texts are read, since a
            // block also changes the positions to its right.
            levels.mergeAt(level, static_cast<int>(i), width, depth);
        }
        std::vector<int> borders(count);
        for (std::size_t i = 0; i < count; ++i) {
            borders[i] = levels.borders(level, static_cast<int>(i));
            shading[i] = level >= 1 ? grid().fixedColor() : columns[i]->titleColor();
        }
        writeRowHead(columns, shading, borders);
        for (std::size_t i = 0; i < count; ++i) {
            // A position covered by a block has no node, yet its empty cell is written all the
            // same, to match the \cellx entries of the head.
            const ClipboardTitleNode* node = levels.entry(level, static_cast<int>(i));
            const std::string text = node != nullptr ? node->text : std::string();
            if (level >= 1)
                writeParagraph(ui::taCenter, spacing, grid().titleFont(), grid().titleFontColor(), text,
                               grid().fixedColor());
            else
                writeParagraph(ui::taCenter, spacing, columns[i]->titleFont(), columns[i]->titleFontColor(),
                               text, columns[i]->titleColor());
        }
        WriteRtfLine("\\pard\\intbl\\row}");
    }
}

} // namespace vendrok::grid
