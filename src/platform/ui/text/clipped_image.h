#pragma once

#include "platform/ui/enums.h"

#include <QRect>

class QImage;
class QPainter;

namespace vendrok::ui {

class Bitmap;
class ImageList;

// Draws a picture in a cell: across by `alignment` (left: rect.left + dx;
// right: rect.right + dx - width; centre: dx + the middle), up and down in
// the middle. A picture that sticks out of the cell is clipped to it; the
// painter's clip is as before afterwards.
void DrawClippedImage(QPainter& painter, const QImage& image, TAlignment alignment, int dx,
                      const QRect& rect);
// Picture `index` of the list (nothing for an index out of range).
void DrawClippedImage(QPainter& painter, const ImageList& images, int index, TAlignment alignment, int dx,
                      const QRect& rect);
// A bitmap, without its transparent colour when it is transparent.
void DrawClippedImage(QPainter& painter, const Bitmap& bitmap, TAlignment alignment, int dx,
                      const QRect& rect);

} // namespace vendrok::ui
