#pragma once

#include "app/spreadsheet/cell_range.h"
#include "app/spreadsheet/style_table.h"
#include "app/spreadsheet/text_arena.h"
#include "platform/dataset/field_value.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vendrok::app {

enum class CellKind : std::uint8_t { Blank, Text, Number, Boolean, Formula };

// One cell that holds a value or a format.
struct Cell {
    std::uint16_t column = 0; // from 1
    CellKind kind = CellKind::Blank;
    StyleId style = StyleTable::kDefault;
    std::uint32_t textSize = 0;
    union {
        double number;
        const char* text;
    };
    Cell() : number(0) {}
};

struct SheetRow {
    std::vector<Cell> cells; // by column
    std::uint8_t outlineLevel = 0;
};

// One worksheet held in memory: the cells with their values and styles, the
// column widths, the row outline and the page set-up. Values are assigned as
// a spreadsheet program takes them from automation: a text starting with "="
// is a formula, a text that reads as a number becomes one, unless the cell
// carries the text format "@", which keeps every text as it is.
class Worksheet {
public:
    static constexpr int kMaxRows = 1'048'576;
    static constexpr int kMaxColumns = 16'384;
    static constexpr double kMaxColumnWidth = 255;
    // The text format: the cell keeps what is typed as text.
    static constexpr std::string_view kTextFormat = "@";

    Worksheet(StyleTable& styles, std::string name);

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    void setValue(int row, int column, const platform::FieldValue& value);
    // Row-major values over the range (as many as the range holds).
    void setValues(const CellRange& range, const std::vector<platform::FieldValue>& values);
    void clearContents(const CellRange& range);
    void format(const CellRange& range, const StylePatch& patch);
    void format(const CellRange& range, PatchId patch);
    // Formats the range with the patch; the cells on its outer edges also
    // get the outline on those edges. Lines between the cells stay as they
    // are.
    void formatWithOutline(const CellRange& range, const StylePatch& patch, const CellBorderEdge& outline);

    // Moves the row and every row below one down; the new row is empty.
    void insertRow(int row);
    // One outline level more for the rows (at most 7).
    void groupRows(int firstRow, int lastRow);

    void setColumnWidth(int column, double width);
    std::optional<double> columnWidth(int column) const;
    const std::map<int, double>& columnWidths() const { return widths_; }
    // Widths that show every text of the columns on one line (wrapped texts:
    // their longest line).
    void autoFitColumns(int firstColumn, int lastColumn);
    // The width auto-fit gives the cell's column for the cell alone (0 for
    // an empty cell).
    double fittingWidth(const Cell& cell) const;

    // Lets go of the rows above the row, once they are written out: they
    // read as absent from then on and can no longer change.
    void releaseRowsBefore(int row);

    bool summaryRowsBelow = true;
    bool summaryColumnsRight = true;
    bool printGridlines = false;
    std::string centerHeader;

    // Reading, for the writers and the tests.
    int rowCount() const { return released_ + static_cast<int>(rows_.size()); }
    int lastColumn() const;
    // The last row and column that hold a value: formatted empty cells
    // around them do not count.
    int lastValueRow() const;
    int lastValueColumn() const;
    const SheetRow* row(int row) const;
    const Cell* cell(int row, int column) const;
    static std::string_view textOf(const Cell& cell) { return {cell.text, cell.textSize}; }
    // What a person sees in the cell: texts as they are, numbers in plain
    // decimal notation, formulas by their value.
    std::string displayText(const Cell& cell) const;
    std::string displayText(int row, int column) const;
    const CellStyle& styleOf(const Cell& cell) const { return styles_->style(cell.style); }
    StyleTable& styles() const { return *styles_; }
    // The value of a formula this sheet can work out (SUM, MIN or MAX of a
    // range), or nothing.
    std::optional<double> formulaValue(const Cell& cell) const;

private:
    Cell& cellAt(int row, int column);
    SheetRow& heldRow(int row);
    Cell* findCell(int row, int column);
    void store(Cell& cell, const platform::FieldValue& value);
    void storeText(Cell& cell, CellKind kind, std::string_view text);
    static void checkPlace(int row, int column);

    StyleTable* styles_;
    std::string name_;
    std::vector<SheetRow> rows_; // from the row after the released ones
    int released_ = 0;
    std::map<int, double> widths_;
    TextArena texts_;
};

} // namespace vendrok::app
