#pragma once

#include "platform/ui/color.h"
#include "platform/ui/enums.h"
#include "platform/ui/grid_base/grid_types.h"
#include "platform/ui/text/text_format.h"

#include <QRect>
#include <QString>

class QPainter;

namespace vendrok::grid {

class TCustomDBGridEx;
class TColumnEx;
class SearchHighlight;
struct TColCellParamsEx;

// Size of the sort-marker picture; its number is written one pixel smaller.
constexpr int kSortMarkerImageWidth = 11;
constexpr int kSortMarkerImageHeight = 8;
// Size of a check box in a cell.
constexpr int kCheckBoxSize = 13;

// How a title cell is drawn: held down by the mouse (its text moves by the
// press shift) and highlighted by a column selection.
struct TitleLook {
    bool pressed = false;
    bool highlighted = false;
};

// The leaf part of a data column's title: colours, sort marker (with its
// number when several columns are sort-marked), text and 3D edges. The
// group captions above a multi-level title are drawn by the grid after the
// row, so that no column line crosses a group.
void PaintTitleCell(TCustomDBGridEx& grid, QPainter& painter, TColumnEx& column, const QRect& cell,
                    TitleLook look);

// A data cell of a record row: parameters through the grid's and the
// column's OnGetCellParams, then text, image or check box, the window's
// OnDrawColumnCell, the incremental-search mark and the focus frame. The
// link's active record is moved to the row and always given back.
void PaintDataCell(TCustomDBGridEx& grid, QPainter& painter, TColCellParamsEx& params, int rawCol, int rawRow,
                   const QRect& cell, ui::GridDrawState state);

// The incremental-search mark: the typed text in the search colours over
// the start of the cell's text, whatever the column's alignment.
void DrawIncSearchText(TCustomDBGridEx& grid, QPainter& painter, const QRect& rect, int dx, int dy,
                       const QString& typed, const QString& cellText, ui::TAlignment alignment);

// The edit buttons a column always shows, in the cell right of its text:
// the built-in one, then each visible extra button.
void DrawColumnEditButtons(TCustomDBGridEx& grid, QPainter& painter, TColumnEx& column, const QRect& text,
                           const QRect& cell, ui::Color background);

// A cell's text through PaintCellText, never mirrored: in a right-to-left
// grid the rectangle is mapped to the viewport and left and right
// (alignment, margins) swap, the text keeping the grid's reading direction.
void WriteCellText(TCustomDBGridEx& grid, QPainter& painter, QRect rect, int dx, int dy, const QString& text,
                   ui::TAlignment alignment, ui::TTextLayout layout, bool wordWrap, bool endEllipsis,
                   int leftMarg, int rightMarg, const SearchHighlight* highlight);

// A cell's check box in `rect` in the given state (cbsUnchecked, cbsChecked,
// cbsGrayed), never mirrored; flat on a flat grid, framed in `color`.
void DrawCheckBox(QPainter& painter, QRect rect, int state, bool flat, ui::Color color);

// Where a check box of the cell goes: centred, at full size even when the
// cell is smaller in a direction.
QRect CheckBoxRect(const QRect& cell);

} // namespace vendrok::grid
