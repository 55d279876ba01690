/*
 * Computes a drop-down's rectangle, opening direction and grip corner from plain rectangles,
 * without touching a widget or a screen.
 */
#include "grid/dropdown/drop_down_placement.h"

#include <algorithm>

namespace vendrok::grid {

DropDownPlacement PlaceDropDown(const QRect& cell, QSize list, const QRect& workArea)
{
    DropDownPlacement out;
    // QRect's bottom is its last row, so the difference counts free rows. A work area of rows 0 to
    // 999 and a cell of rows 900 to 919 leave 80 below and 900 above, so a list 200 high opens
    // above, at row 700.
    const int roomBelow = workArea.bottom() - cell.bottom();
    const int roomAbove = cell.top() - workArea.top();
    const bool fitsBelow = list.height() <= roomBelow;
    const bool fitsAbove = list.height() <= roomAbove;
    out.above = !fitsBelow && (fitsAbove || roomAbove > roomBelow);
    const int height = std::max(0, std::min(list.height(), out.above ? roomAbove : roomBelow));
    const int width = std::min(list.width(), workArea.width());
    int left = cell.left();
    if (left + width - 1 > workArea.right()) {
        left = workArea.right() + 1 - width;
        out.horizontalSide = gsLeft;
    }
    const int top = out.above ? cell.top() - height : cell.bottom() + 1;
    out.rect = QRect(left, top, width, height);
    out.verticalSide = out.above ? gsTop : gsBottom;
    return out;
}

} // namespace vendrok::grid
