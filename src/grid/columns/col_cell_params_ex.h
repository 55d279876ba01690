#pragma once

#include "grid/columns/grid_enums.h"
#include "platform/ui/color.h"
#include "platform/ui/enums.h"
#include "platform/ui/text/font.h"

#include <string>

namespace vendrok::grid {

class SearchHighlight;

// The look of one cell, filled for every cell drawn, printed or exported,
// then open to the column's and the grid's handlers.
struct TColCellParamsEx {
    ui::TAlignment Alignment = ui::taLeftJustify;
    ui::Color Background = ui::clWindow;
    TCheckBoxState CheckboxState = cbUnchecked;
    int Col = -1; // raw grid column
    // The text's font and colour; the colour clDefault writes in the grid's
    // text colour.
    ui::Font Font{QFont(), ui::clDefault};
    int ImageIndex = -1;
    bool ReadOnly = false;
    int Row = -1;
    int State = 0; // the grid's draw state flags
    std::string Text;
    // The found words to mark in this cell's text; none unless a handler
    // gives them (it must outlive the paint).
    const SearchHighlight* Highlight = nullptr;
};

} // namespace vendrok::grid
