#pragma once

#include <functional>

namespace vendrok::ui {

// One direction of a grid (columns or rows) as far as geometry goes: the
// cells' extents, the fixed cells at the start, the first scrolled cell shown
// after them, the line drawn after every cell and the room on screen.
//
// A cell occupies extent + lineWidth pixels. A hidden column has extent -1
// with lines (it then takes no pixel) or 0 without; a cell that takes no
// pixel is never hit and has no rectangle.
struct GridAxis {
    std::function<int(int)> extent; // extent of cell i
    int count = 0;
    int fixedCount = 0;
    int first = 0; // first scrolled cell shown (leftCol / topRow)
    int lineWidth = 0;
    int clientExtent = 0;

    int span(int i) const { return extent(i) + lineWidth; }
    // End of the fixed cells (where the scrolled part starts).
    int fixedBoundary() const;
    // Start pixel of a cell; -1 when it is scrolled out of view or lies
    // wholly past the client edge. Cells taking no pixel answer -1 too.
    int position(int index) const;
    // The cell under a pixel; -1 outside the cells or on a cell taking no
    // pixel. A pixel on a cell's line belongs to that cell.
    int cellAt(int pixel) const;
    // End of the last drawn cell (its line included), at most clientExtent.
    int gridBoundary() const;
    // Last scrolled cell whose whole extent is inside the client (first - 1
    // when not even the first one fits).
    int lastFullyVisible() const;
    // How many scrolled cells are wholly visible from `first` (at least 1
    // when there is a scrolled cell at all).
    int fullyVisibleCount() const;
    // The largest `first` with which the last cell is still fully in view.
    int maxFirst() const;
};

} // namespace vendrok::ui
