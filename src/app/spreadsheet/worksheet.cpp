/*
 * Stores a sheet as rows of sparse cells and answers questions about their content, size and
 * display. Rows are numbered from 1, and released_ counts those already dropped from the top, so a
 * row's place in rows_ is its number less 1 and less released_. Cells within a row are kept sorted
 * by column, which the binary searches and the last-column queries depend on. Text lives in texts_
 * and cells only point to it; styles are ids into a table shared through styles_. Writing goes
 * through cellAt, which creates what is missing, while reading goes through row and findCell,
 * which do not.
 */
#include "app/spreadsheet/worksheet.h"

#include "app/spreadsheet/column_width.h"
#include "app/spreadsheet/range_formula.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace vendrok::app {

namespace {

// std::to_chars gives the shortest digits that read back as the same value, with a point whatever
// the locale; 64 characters are ample for that.
std::string numberText(double value)
{
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

} // namespace

// Keeps only a pointer to the style table, which therefore must outlive the sheet.
Worksheet::Worksheet(StyleTable& styles, std::string name) : styles_(&styles), name_(std::move(name)) {}

void Worksheet::checkPlace(int row, int column)
{
    if (row < 1 || row > kMaxRows)
        throw std::out_of_range("Строка " + std::to_string(row) + " за пределами листа (не более " +
                                std::to_string(kMaxRows) + " строк)");
    if (column < 1 || column > kMaxColumns)
        throw std::out_of_range("Столбец " + std::to_string(column) + " за пределами листа");
}

// Turns a row number into its slot: after 100 rows are released, row 101 is at index 0. Released
// rows throw, but a row past the end is not checked, so callers first make sure that it exists.
SheetRow& Worksheet::heldRow(int row)
{
    if (row <= released_)
        throw std::logic_error("Строка " + std::to_string(row) + " уже записана");
    return rows_[static_cast<std::size_t>(row - 1 - released_)];
}

void Worksheet::releaseRowsBefore(int row)
{
    // Row 101 on a sheet with nothing released drops rows 1 to 100. Remaining rows keep their
    // numbers, and asking again for the same row gives 0 and does nothing.
    const int count = std::min(row - 1, rowCount()) - released_;
    if (count <= 0)
        return;
    rows_.erase(rows_.begin(), rows_.begin() + count);
    released_ += count;
    // Once no row held refers to a text, the texts go too.
    for (const auto& held : rows_)
        for (const auto& cell : held.cells)
            if (cell.kind == CellKind::Text || cell.kind == CellKind::Formula)
                return;
    // Clearing ends every slice handed out, so it may run only when no text or formula cell is
    // left.
    texts_.clear();
}

Cell* Worksheet::findCell(int row, int column)
{
    if (row <= released_ || row > rowCount())
        return nullptr;
    auto& cells = heldRow(row).cells;
    const auto at = std::lower_bound(cells.begin(), cells.end(), column,
                                     [](const Cell& c, int col) { return c.column < col; });
    return at != cells.end() && at->column == column ? &*at : nullptr;
}

// Returns the cell, creating it and any rows up to it. The reference holds only until another cell
// is inserted in the same row, as that may move the row's cells.
Cell& Worksheet::cellAt(int row, int column)
{
    checkPlace(row, column);
    if (row > rowCount())
        rows_.resize(static_cast<std::size_t>(row - released_));
    auto& cells = heldRow(row).cells;
    // Cells mostly come left to right.
    if (cells.empty() || cells.back().column < column) {
        // Appending keeps the order by column and avoids the search and the shifting that an
        // insertion in the middle needs.
        cells.emplace_back().column = static_cast<std::uint16_t>(column);
        return cells.back();
    }
    auto at = std::lower_bound(cells.begin(), cells.end(), column,
                               [](const Cell& c, int col) { return c.column < col; });
    if (at != cells.end() && at->column == column)
        return *at;
    at = cells.emplace(at);
    at->column = static_cast<std::uint16_t>(column);
    return *at;
}

const SheetRow* Worksheet::row(int row) const
{
    if (row <= released_ || row > rowCount())
        return nullptr;
    return &rows_[static_cast<std::size_t>(row - 1 - released_)];
}

const Cell* Worksheet::cell(int row, int column) const
{
    // findCell changes nothing itself; the cast only lets the const and non-const lookups share
    // one search.
    return const_cast<Worksheet*>(this)->findCell(row, column);
}

int Worksheet::lastColumn() const
{
    int last = 0;
    // The last cell of a row has its highest column. Blank cells that merely carry a style count
    // too, unlike in lastValueColumn.
    for (const auto& r : rows_)
        if (!r.cells.empty())
            last = std::max<int>(last, r.cells.back().column);
    return last;
}

int Worksheet::lastValueRow() const
{
    // Searches from the bottom up, so the first row with a value is the answer; 0 means that no
    // held row has one.
    for (int r = rowCount(); r > released_; --r)
        for (const auto& cell : row(r)->cells)
            if (cell.kind != CellKind::Blank)
                return r;
    return 0;
}

int Worksheet::lastValueColumn() const
{
    int last = 0;
    // Going from the right, each row can stop at its first cell with a value.
    for (const auto& r : rows_)
        for (auto it = r.cells.rbegin(); it != r.cells.rend(); ++it)
            if (it->kind != CellKind::Blank) {
                last = std::max<int>(last, it->column);
                break;
            }
    return last;
}

void Worksheet::storeText(Cell& cell, CellKind kind, std::string_view text)
{
    const auto kept = texts_.store(text);
    cell.kind = kind;
    cell.text = kept.data();
    cell.textSize = static_cast<std::uint32_t>(kept.size());
}

// Chooses the cell's kind from the value's type; for strings the order of the tests decides. Only
// the value changes, the style stays.
void Worksheet::store(Cell& cell, const platform::FieldValue& value)
{
    if (const auto* b = std::get_if<bool>(&value)) {
        cell.kind = CellKind::Boolean;
        cell.number = *b ? 1 : 0;
    } else if (const auto* i = std::get_if<std::int64_t>(&value)) {
        cell.kind = CellKind::Number;
        // A double holds integers exactly up to 2^53; larger ones may be rounded.
        cell.number = static_cast<double>(*i);
    } else if (const auto* d = std::get_if<double>(&value)) {
        cell.kind = CellKind::Number;
        cell.number = *d;
    } else if (const auto* s = std::get_if<std::string>(&value)) {
        if (s->empty()) {
            // An empty string blanks the cell, whatever its format.
            cell.kind = CellKind::Blank;
        } else if (styles_->style(cell.style).numberFormat == kTextFormat) {
            // Tested before formulas and numbers, so "0012" in a text-formatted cell keeps its
            // zeros and "=A" stays plain text. The format must therefore be set before the value.
            storeText(cell, CellKind::Text, *s);
        } else if (s->size() > 1 && s->front() == '=') {
            // A lone "=" is not taken for a formula.
            storeText(cell, CellKind::Formula, *s);
        } else if (const auto number = platform::parseNumberText(*s); number && std::isfinite(*number)) {
            // Text that parses to an infinity or NaN does not come here but is stored as text.
            cell.kind = CellKind::Number;
            cell.number = *number;
        } else {
            storeText(cell, CellKind::Text, *s);
        }
    } else {
        cell.kind = CellKind::Blank;
    }
}

void Worksheet::setValue(int row, int column, const platform::FieldValue& value)
{
    store(cellAt(row, column), value);
}

// Fills the range row by row. Four values in a range two rows by three columns take the whole
// first row and one cell of the second; the cells left over keep what they had, and surplus values
// are ignored.
void Worksheet::setValues(const CellRange& range, const std::vector<platform::FieldValue>& values)
{
    std::size_t i = 0;
    for (int r = range.firstRow; r <= range.lastRow; ++r)
        for (int c = range.firstColumn; c <= range.lastColumn && i < values.size(); ++c)
            setValue(r, c, values[i++]);
}

// Blanks only cells that exist and leaves their styles in place. Rows beyond the last one are not
// visited, so a range reaching far down costs little.
void Worksheet::clearContents(const CellRange& range)
{
    for (int r = range.firstRow; r <= std::min(range.lastRow, rowCount()); ++r)
        for (int c = range.firstColumn; c <= range.lastColumn; ++c)
            if (Cell* cell = findCell(r, c))
                cell->kind = CellKind::Blank;
}

void Worksheet::format(const CellRange& range, const StylePatch& patch)
{
    format(range, styles_->internPatch(patch));
}

void Worksheet::format(const CellRange& range, PatchId patch)
{
    if (range.empty())
        return;
    // Checking the far corner first means a range that runs off the sheet throws before any cell
    // is changed.
    checkPlace(range.lastRow, range.lastColumn);
    // Remembers the last style translated. Neighbouring cells often share a style, so a run of
    // them needs a single lookup in the table.
    StyleId lastFrom = StyleTable::kDefault;
    StyleId lastTo = styles_->apply(lastFrom, patch);
    for (int r = range.firstRow; r <= range.lastRow; ++r)
        for (int c = range.firstColumn; c <= range.lastColumn; ++c) {
            // Missing cells are created, since an empty cell needs an entry to carry a style.
            Cell& cell = cellAt(r, c);
            if (cell.style != lastFrom) {
                lastFrom = cell.style;
                lastTo = styles_->apply(lastFrom, patch);
            }
            cell.style = lastTo;
        }
}

void Worksheet::formatWithOutline(const CellRange& range, const StylePatch& patch,
                                  const CellBorderEdge& outline)
{
    if (range.empty())
        return;
    checkPlace(range.lastRow, range.lastColumn);
    // One patch per combination of outer edges a cell lies on.
    std::array<std::optional<PatchId>, 16> patches;
    // Builds the patch for a mask on first use and keeps its id, so a large range interns at most
    // 16 patches. Bit e stands for edges[e], and the outline replaces what the patch itself says
    // for that edge.
    auto patchFor = [&](unsigned edgeMask) {
        auto& id = patches[edgeMask];
        if (!id) {
            StylePatch combined = patch;
            for (std::size_t e = 0; e < kEdgeCount; ++e)
                if (edgeMask & (1u << e))
                    combined.edges[e] = outline;
            id = styles_->internPatch(combined);
        }
        return *id;
    };
    for (int r = range.firstRow; r <= range.lastRow; ++r)
        for (int c = range.firstColumn; c <= range.lastColumn; ++c) {
            // The top-left cell of a larger range gets the Top and Left bits, an inner cell none,
            // and a range of one cell all four.
            unsigned mask = 0;
            if (r == range.firstRow)
                mask |= 1u << static_cast<unsigned>(CellEdge::Top);
            if (c == range.lastColumn)
                mask |= 1u << static_cast<unsigned>(CellEdge::Right);
            if (c == range.firstColumn)
                mask |= 1u << static_cast<unsigned>(CellEdge::Left);
            if (r == range.lastRow)
                mask |= 1u << static_cast<unsigned>(CellEdge::Bottom);
            Cell& cell = cellAt(r, c);
            cell.style = styles_->apply(cell.style, patchFor(mask));
        }
}

void Worksheet::insertRow(int row)
{
    checkPlace(row, 1);
    // Below the last row there is nothing to move down, so the sheet stays as it is.
    if (row > rowCount())
        return;
    if (rowCount() >= kMaxRows)
        throw std::out_of_range("Лист заполнен: строку вставить нельзя");
    // Called only for its check: it throws if the row was already released, before the insertion
    // position could turn negative.
    heldRow(row);
    rows_.insert(rows_.begin() + (row - 1 - released_), SheetRow{});
}

// Raises the outline level of each row by one, so groups nest: grouping rows 2 to 10 and then 3 to
// 5 leaves rows 3 to 5 at level 2.
void Worksheet::groupRows(int firstRow, int lastRow)
{
    if (lastRow < firstRow)
        return;
    checkPlace(lastRow, 1);
    // Rows have to exist to carry a level, even when they have no cells.
    if (lastRow > rowCount())
        rows_.resize(static_cast<std::size_t>(lastRow - released_));
    for (int r = firstRow; r <= lastRow; ++r) {
        auto& level = heldRow(r).outlineLevel;
        // Level 7 is the ceiling; further grouping leaves it there.
        level = static_cast<std::uint8_t>(std::min(7, level + 1));
    }
}

void Worksheet::setColumnWidth(int column, double width)
{
    checkPlace(1, column);
    // Widths outside the range are brought to its nearest end rather than refused.
    widths_[column] = std::clamp(width, 0.0, kMaxColumnWidth);
}

std::optional<double> Worksheet::columnWidth(int column) const
{
    const auto found = widths_.find(column);
    // No entry means that no width was ever set, which differs from a width of 0.
    if (found == widths_.end())
        return std::nullopt;
    return found->second;
}

// Finds the widest text of each column in one pass over the held rows, then sets the widths. Slot
// 0 belongs to firstColumn, and a reversed column range does nothing.
void Worksheet::autoFitColumns(int firstColumn, int lastColumn)
{
    std::vector<double> widths(static_cast<std::size_t>(std::max(0, lastColumn - firstColumn + 1)), 0.0);
    for (const auto& r : rows_)
        for (const auto& cell : r.cells) {
            if (cell.column < firstColumn || cell.column > lastColumn)
                continue;
            double& width = widths[static_cast<std::size_t>(cell.column - firstColumn)];
            width = std::max(width, fittingWidth(cell));
        }
    for (int c = firstColumn; c <= lastColumn; ++c) {
        const double width = widths[static_cast<std::size_t>(c - firstColumn)];
        // A column without text keeps the width it had, as auto-fit does.
        if (width > 0)
            setColumnWidth(c, width);
    }
}

double Worksheet::fittingWidth(const Cell& cell) const
{
    if (cell.kind == CellKind::Blank)
        return 0;
    const auto& style = styles_->style(cell.style);
    // Measures the text as displayed, so a formula counts with its value, and in the cell's own
    // font and rotation.
    return columnWidthForText(displayText(cell), style.font, style.rotation);
}

// Works out SUM, MIN or MAX over a range. Returns nothing for a cell that is no formula or has
// another shape, which callers must tell apart from a result of 0.
std::optional<double> Worksheet::formulaValue(const Cell& cell) const
{
    if (cell.kind != CellKind::Formula)
        return std::nullopt;
    const auto formula = parseRangeFormula(textOf(cell));
    if (!formula)
        return std::nullopt;
    double sum = 0;
    // Starting from the infinities lets the first number found replace both bounds.
    double min = std::numeric_limits<double>::infinity();
    double max = -min;
    bool any = false;
    const auto& range = formula->range;
    // Stops at the last existing row, so a range down to the sheet's limit costs no more than the
    // rows in use.
    for (int r = range.firstRow; r <= std::min(range.lastRow, rowCount()); ++r)
        for (int c = range.firstColumn; c <= range.lastColumn; ++c) {
            const Cell* source = this->cell(r, c);
            if (!source || source->kind != CellKind::Number)
                continue; // texts and blanks do not count, as in the spreadsheet
            any = true;
            sum += source->number;
            min = std::min(min, source->number);
            max = std::max(max, source->number);
        }
    if (formula->function == "SUM")
        return sum;
    // Without a number in the range, MIN and MAX give 0 instead of the infinities they started
    // from. With 4, 7 and a text, SUM gives 11, MIN 4 and MAX 7.
    if (!any)
        return 0.0;
    return formula->function == "MIN" ? min : max;
}

std::string Worksheet::displayText(const Cell& cell) const
{
    switch (cell.kind) {
    case CellKind::Blank:
        return {};
    case CellKind::Text:
        return std::string(textOf(cell));
    case CellKind::Number:
        return numberText(cell.number);
    case CellKind::Boolean:
        return cell.number != 0 ? "TRUE" : "FALSE";
    case CellKind::Formula: {
        const auto value = formulaValue(cell);
        // A formula this code cannot work out is shown as its own text.
        return value ? numberText(*value) : std::string(textOf(cell));
    }
    }
    return {};
}

std::string Worksheet::displayText(int row, int column) const
{
    const Cell* found = cell(row, column);
    // A cell that was never created reads the same as a blank one.
    return found ? displayText(*found) : std::string();
}

} // namespace vendrok::app
