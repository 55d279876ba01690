/*
 * Turns cell indexes into pixels and back for one direction of a grid. The methods share one
 * layout: fixed cells from pixel 0, then the scrolled cells from first on. Nothing is cached, so
 * each call asks extent again and its cost grows with the cells it walks.
 */
#include "platform/ui/grid_base/grid_axis.h"

#include <algorithm>

namespace vendrok::ui {

int GridAxis::fixedBoundary() const
{
    int pos = 0;
    for (int i = 0; i < fixedCount && i < count; ++i)
        pos += std::max(0, span(i));
    return pos;
}

int GridAxis::position(int index) const
{
    if (index < 0 || index >= count || span(index) <= 0)
        return -1;
    int pos = 0;
    if (index < fixedCount) {
        for (int i = 0; i < index; ++i)
            pos += std::max(0, span(i));
        return pos < clientExtent ? pos : -1;
    }
    if (index < first)
        return -1;
    // With spans of 20, one fixed cell, first 3 and a client extent of 50, cell 3 answers 20, cell
    // 4 answers 40, and cell 5 would start at 60 and answers -1.
    pos = fixedBoundary();
    for (int i = first; i < index; ++i) {
        pos += std::max(0, span(i));
        if (pos >= clientExtent)
            return -1;
    }
    return pos < clientExtent ? pos : -1;
}

int GridAxis::cellAt(int pixel) const
{
    if (pixel < 0 || pixel >= clientExtent)
        return -1;
    int pos = 0;
    for (int i = 0; i < fixedCount && i < count; ++i) {
        const int s = std::max(0, span(i));
        // pixel is at least pos here, so a cell with span 0 can never match.
        if (pixel < pos + s)
            return i;
        pos += s;
    }
    for (int i = std::max(first, fixedCount); i < count && pos < clientExtent; ++i) {
        const int s = std::max(0, span(i));
        if (pixel < pos + s)
            return i;
        pos += s;
    }
    return -1;
}

int GridAxis::gridBoundary() const
{
    int pos = fixedBoundary();
    for (int i = std::max(first, fixedCount); i < count && pos < clientExtent; ++i)
        pos += std::max(0, span(i));
    return std::min(pos, clientExtent);
}

int GridAxis::lastFullyVisible() const
{
    int pos = fixedBoundary();
    int last = first - 1;
    for (int i = std::max(first, fixedCount); i < count; ++i) {
        pos += std::max(0, extent(i));
        // Tested before the line width is added: a cell counts as fully visible even if its line
        // falls outside.
        if (pos > clientExtent)
            break;
        pos += std::max(0, lineWidth);
        last = i;
    }
    return last;
}

int GridAxis::fullyVisibleCount() const
{
    if (count <= fixedCount)
        return 0;
    return std::max(1, lastFullyVisible() - first + 1);
}

int GridAxis::maxFirst() const
{
    if (count <= fixedCount)
        return fixedCount;
    const int room = clientExtent - fixedBoundary();
    int used = 0;
    int result = count - 1;
    for (int i = count - 1; i >= fixedCount; --i) {
        const int s = std::max(0, span(i));
        // The line after the last cell need not fit. With 10 cells of span 20, line width 1 and
        // room 39, cells 9 and 8 need 39 and fit, cell 7 would need 59, so the result is 8. The
        // last cell is accepted even when it is larger than the room.
        if (used + s - std::max(0, lineWidth) > room && i != count - 1)
            break;
        used += s;
        result = i;
    }
    return result;
}

} // namespace vendrok::ui
