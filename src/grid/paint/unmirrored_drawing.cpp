/*
 * Takes a negative horizontal scale as the sign of a mirroring painter, converts the caller's
 * rectangle, alignment and margins in place, and restores the saved transform on destruction.
 */
#include "grid/paint/unmirrored_drawing.h"

#include <QPainter>

#include <utility>

namespace vendrok::grid {

UnmirroredDrawing::UnmirroredDrawing(QPainter& painter, QRect& rect, ui::TAlignment* alignment, int* leftMarg,
                                     int* rightMarg)
    : painter_(painter), saved_(painter.transform()), active_(saved_.m11() < 0)
{
    if (!active_)
        return;
    // x' = dx - x: the rectangle [left, left + width) lands on
    // [dx - left - width, dx - left).
    const int dx = static_cast<int>(saved_.dx());
    const int dy = static_cast<int>(saved_.dy());
    // With dx 200, a rectangle at left 10 and 50 wide moves to left 140 and covers 140 to 189.
    rect = QRect(dx - rect.left() - rect.width(), rect.top() + dy, rect.width(), rect.height());
    if (alignment && *alignment != ui::taCenter)
        *alignment = *alignment == ui::taLeftJustify ? ui::taRightJustify : ui::taLeftJustify;
    if (leftMarg && rightMarg)
        std::swap(*leftMarg, *rightMarg);
    painter_.setTransform(QTransform());
}

UnmirroredDrawing::~UnmirroredDrawing()
{
    if (active_)
        painter_.setTransform(saved_);
}

} // namespace vendrok::grid
