/*
 * Turns the controls' cursor numbers into Qt's stock shapes: 14001 gives the closed hand, 5 the
 * arrow.
 */
#include "controls/common/ex_const.h"

namespace vendrok::controls {

QCursor exCursor(int id)
{
    switch (id) {
    case EX_HANDCUR:
        return QCursor(Qt::PointingHandCursor);
    case EX_DRAGCUR:
        return QCursor(Qt::ClosedHandCursor);
    default:
        return QCursor(Qt::ArrowCursor);
    }
}

} // namespace vendrok::controls
