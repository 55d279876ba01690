/*
 * Places a picture in a cell and clips it only when it sticks out. The image list and bitmap
 * overloads check their source, get a QImage from it and pass that to the first overload, which
 * does the placing.
 */
#include "platform/ui/text/clipped_image.h"

#include "platform/ui/bitmap.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image_list.h"

#include <QPainter>

namespace vendrok::ui {

void DrawClippedImage(QPainter& painter, const QImage& image, TAlignment alignment, int dx, const QRect& rect)
{
    if (image.isNull())
        return;
    const int w = image.width();
    const int h = image.height();
    // The edge is x + width because QRect::right() is one less. For a cell at x 10, 100 wide, and
    // a picture 16 wide with dx 0, right gives 94, centre 52 and left 10.
    const int right = rect.x() + rect.width();
    int x;
    if (alignment == taRightJustify)
        x = dx + right - w;
    else if (alignment == taCenter)
        x = dx + (rect.x() + right - w) / 2;
    else
        x = dx + rect.x();
    // A picture taller than the cell starts above it: height 20 and picture 30 give -5 from the
    // top, so both ends are cut alike.
    const int y = (rect.y() + rect.y() + rect.height() - h) / 2;
    const QRect place(x, y, w, h);
    if (rect.contains(place)) {
        painter.drawImage(place.topLeft(), image);
        return;
    }
    painter.save();
    // Intersecting keeps the caller's clip in force; replacing it could paint outside the area
    // being redrawn.
    painter.setClipRect(rect, Qt::IntersectClip);
    painter.drawImage(place.topLeft(), image);
    painter.restore();
}

void DrawClippedImage(QPainter& painter, const ImageList& images, int index, TAlignment alignment, int dx,
                      const QRect& rect)
{
    if (images.validIndex(index))
        DrawClippedImage(painter, images.image(index), alignment, dx, rect);
}

void DrawClippedImage(QPainter& painter, const Bitmap& bitmap, TAlignment alignment, int dx,
                      const QRect& rect)
{
    if (bitmap.empty())
        return;
    DrawClippedImage(painter,
                     bitmap.transparent() ? withoutColor(bitmap.image(), bitmap.transparentColor())
                                          : bitmap.image(),
                     alignment, dx, rect);
}

} // namespace vendrok::ui
