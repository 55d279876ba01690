#pragma once

#include <QRect>

class QPainter;

namespace vendrok::grid {

class TCustomDBGridEx;

// What the indicator cell of a row shows.
enum class IndicatorImage { None, Arrow, Edit, Insert, SelectedArrow, SearchArrow };

// The indicator of the row's record: the arrow on the current record (white
// on the search colour while an incremental search runs, white on a
// selected row), the edit or insert mark while the record is edited or
// inserted, nothing elsewhere.
IndicatorImage IndicatorImageOf(TCustomDBGridEx& grid, int dataRow, bool rowSelected);

// The indicator cell of raw row `rawRow`: filled (dark on a selected row),
// its image right-aligned and centred, 3D edges with dghFixed3D.
void PaintIndicatorCell(TCustomDBGridEx& grid, QPainter& painter, int rawRow, const QRect& cell);

} // namespace vendrok::grid
