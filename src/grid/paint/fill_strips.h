#pragma once

#include <QRect>

namespace vendrok::grid {

class TCustomDBGridEx;

// The parts of the client right of the last column and below the last row,
// in the grid's colour (a short table must not show the window behind).
void PaintFillStrips(TCustomDBGridEx& grid, const QRect& update);

// A focused row-select grid frames its whole current row, from the first
// frozen column to the last column shown.
void PaintRowSelectFocus(TCustomDBGridEx& grid);

} // namespace vendrok::grid
