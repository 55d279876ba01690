#pragma once

#include <QColor>
#include <QRect>

class QPainter;

namespace vendrok::grid {

// The grid's line colours: fixed lines (titles, indicator) grey on a flat
// grid, else black; data lines silver, grey when the cells themselves are
// silver so that the lines still show.
QColor FixedLineColor(bool flat);
QColor DataLineColor(const QColor& cellColor);

// The edges of a 3D cell around `rect` (the cell without its lines). A
// raised edge is light at the top and left and dark at the bottom and right;
// pressed or highlighted cells are sunken (the other way round). A flat cell
// shows only the light top and left: its bottom and right rows take the
// brush colour. Without leftEdge (rightEdge) that side is left as it is.
void DrawCellEdges(QPainter& painter, const QRect& rect, bool pressed, bool highlighted, bool leftEdge,
                   bool rightEdge, bool flat, const QColor& brush);

// The dotted focus frame around a cell.
void DrawFocusFrame(QPainter& painter, const QRect& rect);

} // namespace vendrok::grid
