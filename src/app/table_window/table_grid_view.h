#pragma once

#include "app/table_search/found_words_highlight.h"
#include "app/table_window/table_cell_look.h"
#include "app/table_window/table_column.h"

#include <QPoint>
#include <QRect>

#include <cstdint>
#include <functional>
#include <vector>

class QFont;
class QWidget;

namespace vendrok::controls {
class TExMemoryData;
}
namespace vendrok::ui {
class ImageList;
}

namespace vendrok::app {

// What the table window needs of the grid that shows its table. The grid
// binds to the window's in-memory table, shows the window's columns (plain
// data, see TableColumn) and hands back what the operator changed; it tells
// the window of title clicks, double clicks and paints through the callbacks.
// Keys reach the window first (it filters the grid's key events), so the grid
// needs no knowledge of the window's keys.
class TableGridView {
public:
    virtual ~TableGridView() = default;

    virtual QWidget* widget() = 0;
    virtual void bind(controls::TExMemoryData* table) = 0;

    // The columns to show, in grid order; and the columns as they stand now
    // (order, widths, visibility, sort markers after the operator's work).
    virtual void applyColumns(const std::vector<TableColumn>& columns) = 0;
    virtual std::vector<TableColumn> currentColumns() const = 0;

    // Index of the current (focused) column in the column list.
    virtual int currentColumn() const = 0;
    virtual void setCurrentColumn(int index) = 0;
    // The rows shown at once.
    virtual int visibleRowCount() const = 0;
    // The current cell in the grid widget's coordinates (the keyboard menu opens there).
    virtual QRect currentCellRect() const = 0;

    virtual void setAutoFitColWidths(bool on) = 0;
    // The grid's font; the titles take it in bold.
    virtual void setGridFont(const QFont& font) = 0;
    // The searched column's title is written in `color` (blue << 16 |
    // green << 8 | red) at 12 points, every other title in black; -1: no
    // title stands out. The titles keep that look through font and column
    // changes.
    virtual void markSearchedTitle(int column, std::int32_t color) = 0;
    // The found words to mark in the cells whose look asks for it
    // (CellLook::highlightWords), from the next paint on.
    virtual void setFoundWords(const FoundWordsHighlight& highlight) = 0;
    // Suspends and resumes repainting (nests).
    virtual void beginUpdate() = 0;
    virtual void endUpdate() = 0;

    // A click on the title of a column with a title button (sorting).
    std::function<void(int column)> onTitleClick;
    // A double click in the data area (not on the titles).
    std::function<void()> onDataDoubleClick;
    // The operator moved, hid or showed a column (the column menus follow).
    std::function<void()> onColumnsChanged;
    // A press and release of either button on the title row that moved less
    // than 10 pixels each way and was not on a column border: the column
    // under the pointer (-1 for none) and where the pointer is.
    std::function<void(int column, const QPoint& globalPos)> onTitleRowClick;
    // A click on the border right of a column's title (fit its width).
    std::function<void(int column)> onColumnBorderClick;
    // How a data cell of the record being drawn looks (the table's fields
    // read that record while it is called).
    std::function<CellLook(int column, bool focusedCell)> onCellLook;
    // The pictures drawn over the STYLE cell of the record being drawn, in
    // drawing order, as indices into images.
    std::function<std::vector<int>()> onStyleImages;
    const ui::ImageList* images = nullptr;
};

} // namespace vendrok::app
