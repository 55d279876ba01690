#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>

namespace vendrok::test {

// A white picture to paint on in a test.
inline QImage blankImage(int width, int height, QColor background = Qt::white)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(background);
    return image;
}

// The smallest rectangle holding every pixel that passes `test` (empty when
// none does).
template <class Test> QRect boundsOf(const QImage& image, Test test)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (test(image.pixelColor(x, y)))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// Pixels that differ from `background`.
inline QRect inkBounds(const QImage& image, QColor background = Qt::white)
{
    return boundsOf(image, [background](const QColor& c) { return c.rgb() != background.rgb(); });
}

// Pixels of exactly one colour.
inline QRect colorBounds(const QImage& image, QColor color)
{
    return boundsOf(image, [color](const QColor& c) { return c.rgb() == color.rgb(); });
}

// How many of the picture's opaque pixels stand at `at` in the image as
// they are in the picture (those outside `clip` are left out); -1 when one
// differs.
inline int pictureMatches(const QImage& shown, const QImage& picture, QPoint at, const QRect& clip)
{
    int matched = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QPoint p = at + QPoint(x, y);
            if (picture.pixelColor(x, y).alpha() != 255 || !clip.contains(p))
                continue;
            if (shown.pixelColor(p) != picture.pixelColor(x, y))
                return -1;
            ++matched;
        }
    return matched;
}

inline int countColor(const QImage& image, QColor color, const QRect& area)
{
    int n = 0;
    const QRect r = area & image.rect();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (image.pixelColor(x, y).rgb() == color.rgb())
                ++n;
    return n;
}

} // namespace vendrok::test
