#pragma once

#include <QAbstractScrollArea>
#include <QImage>
#include <QRect>
#include <QScreen>

namespace vendrok::grid::test {

// The grid as the screen has it: the window's backing store, which only a
// paint of the grid changes (a grab of the widget would paint it afresh).
inline QImage onScreen(QAbstractScrollArea& grid, const QRect& viewportRect)
{
    const QRect r(grid.viewport()->mapTo(&grid, viewportRect.topLeft()), viewportRect.size());
    return grid.screen()
        ->grabWindow(grid.winId(), r.x(), r.y(), r.width(), r.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The same part painted now, as the grid's present settings draw it.
inline QImage painted(QAbstractScrollArea& grid, const QRect& viewportRect)
{
    return grid.viewport()->grab(viewportRect).toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace vendrok::grid::test
