#pragma once

#include "platform/ui/enums.h"

#include <QRect>
#include <QTransform>

class QPainter;

namespace vendrok::grid {

// Text and pictures never come out mirrored. While one of these lives, a
// painter that mirrors a right-to-left grid draws in viewport coordinates:
// the rectangle is mapped there, and left and right (alignment, margins)
// swap. On a painter that does not mirror it changes nothing.
class UnmirroredDrawing {
public:
    UnmirroredDrawing(QPainter& painter, QRect& rect, ui::TAlignment* alignment = nullptr,
                      int* leftMarg = nullptr, int* rightMarg = nullptr);
    ~UnmirroredDrawing();
    UnmirroredDrawing(const UnmirroredDrawing&) = delete;
    UnmirroredDrawing& operator=(const UnmirroredDrawing&) = delete;

    // Whether the painter mirrored (and now does not).
    bool active() const { return active_; }

private:
    QPainter& painter_;
    QTransform saved_;
    bool active_ = false;
};

} // namespace vendrok::grid
