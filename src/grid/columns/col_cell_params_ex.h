#pragma once

#include "grid/columns/grid_enums.h"
#include "platform/ui/color.h"
#include "platform/ui/enums.h"

#include <QFont>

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
    QFont Font;
    ui::Color FontColor = ui::clDefault; // clDefault: the grid's text colour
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
