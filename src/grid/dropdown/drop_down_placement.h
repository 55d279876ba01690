#pragma once

#include "grid/dropdown/size_grip.h"

#include <QRect>
#include <QSize>

namespace vendrok::grid {

// Where a drop-down list opens beside the cell it belongs to, in screen
// coordinates, and which corner its grip takes.
struct DropDownPlacement {
    QRect rect;
    bool above = false;
    TGripSide verticalSide = gsBottom;  // gsTop when the list opens above
    TGripSide horizontalSide = gsRight; // gsLeft when it was moved left
};

// Below the cell when the list fits there; above when it fits only above, or
// fits neither way and there is more room above. The list is shortened to
// the room on its side, narrowed to the work area, and moved left when it
// would pass the work area's right edge.
DropDownPlacement PlaceDropDown(const QRect& cell, QSize list, const QRect& workArea);

} // namespace vendrok::grid
