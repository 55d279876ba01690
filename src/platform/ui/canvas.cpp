/*
 * Paints the controls' primitives as filled rectangles: lines, frames and bevels all come down to
 * one-pixel fills, so the painter's own pen and brush stay untouched. frame3D() and drawEdge() lay
 * their rings with sides(), which paints through fillRect(), so clNone leaves a side unpainted in
 * either. The last two functions work on images and need no painter.
 */
#include "platform/ui/canvas.h"

#include <QImage>

#include <algorithm>
#include <cstdlib>

namespace vendrok::ui {

void fillRect(QPainter& painter, const QRect& r, Color c)
{
    if (r.width() <= 0 || r.height() <= 0 || c == clNone)
        return;
    painter.fillRect(r, toQColor(c));
}

void lineTo(QPainter& painter, QPoint from, QPoint to, Color c)
{
    const int dx = to.x() - from.x();
    const int dy = to.y() - from.y();
    const int steps = std::max(std::abs(dx), std::abs(dy));
    if (steps == 0)
        return;
    const QColor colour = toQColor(c);
    // Pixel by pixel, so that the end point is left out exactly.
    for (int i = 0; i < steps; ++i) {
        // Adding half of `steps`, with the sign of the distance, makes the truncating division
        // round to the nearest pixel. From (0,0) to (4,2), `steps` is 4 and y runs 0, 1, 1, 2
        // while x runs 0 to 3.
        const int x = from.x() + (dx * i + (dx >= 0 ? steps / 2 : -steps / 2)) / steps;
        const int y = from.y() + (dy * i + (dy >= 0 ? steps / 2 : -steps / 2)) / steps;
        painter.fillRect(QRect(x, y, 1, 1), colour);
    }
}

namespace {

// One frame on the chosen sides; the rectangle is not changed.
void sides(QPainter& painter, const QRect& r, Color topLeft, Color bottomRight, int flags)
{
    const int left = r.x();
    const int top = r.y();
    const int right = r.x() + r.width() - 1;
    const int bottom = r.y() + r.height() - 1;
    if (r.width() <= 0 || r.height() <= 0)
        return;
    // Top and left come first, so that right and bottom paint over the two corners they share with
    // them.
    if (flags & edgeTop)
        fillRect(painter, QRect(left, top, r.width(), 1), topLeft);
    if (flags & edgeLeft)
        fillRect(painter, QRect(left, top, 1, r.height()), topLeft);
    if (flags & edgeRight)
        fillRect(painter, QRect(right, top, 1, r.height()), bottomRight);
    if (flags & edgeBottom)
        fillRect(painter, QRect(left, bottom, r.width(), 1), bottomRight);
}

QRect shrunk(const QRect& r, int flags)
{
    return r.adjusted(flags & edgeLeft ? 1 : 0, flags & edgeTop ? 1 : 0, flags & edgeRight ? -1 : 0,
                      flags & edgeBottom ? -1 : 0);
}

} // namespace

void frame3D(QPainter& painter, QRect& r, Color topLeft, Color bottomRight, int width)
{
    for (int i = 0; i < width; ++i) {
        sides(painter, r, topLeft, bottomRight, edgeRect);
        // The rectangle shrinks even when nothing was left to paint: three frames on a 4x4
        // rectangle draw two and leave a size of -2.
        r.adjust(1, 1, -1, -1);
    }
}

void drawEdge(QPainter& painter, QRect& r, Edge edge, int flags)
{
    const bool soft = (flags & edgeSoft) != 0;
    Color outerTL, outerBR, innerTL, innerBR;
    if (edge == Edge::Raised) {
        outerTL = soft ? clBtnHighlight : cl3DLight;
        innerTL = soft ? cl3DLight : clBtnHighlight;
        outerBR = cl3DDkShadow;
        innerBR = clBtnShadow;
    } else {
        outerTL = soft ? cl3DDkShadow : clBtnShadow;
        innerTL = soft ? clBtnShadow : cl3DDkShadow;
        outerBR = clBtnHighlight;
        innerBR = cl3DLight;
    }
    QRect work = r;
    sides(painter, work, outerTL, outerBR, flags);
    // The inner ring moves in only on the sides drawn; on an omitted side its lines still reach
    // the rectangle's edge.
    work = shrunk(work, flags);
    sides(painter, work, innerTL, innerBR, flags);
    work = shrunk(work, flags);
    if (flags & edgeAdjust)
        r = work;
}

QBrush ditherBrush(Color first, Color second)
{
    QImage pattern(8, 8, QImage::Format_RGB32);
    const QRgb a = toQColor(first).rgb();
    const QRgb b = toQColor(second).rgb();
    // The side of 8 is even, so the checks continue across tiles: x = 7 and the next tile's x = 0
    // get different colours.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            pattern.setPixel(x, y, ((x + y) % 2) == 0 ? a : b);
    return QBrush(pattern);
}

QImage withoutColor(const QImage& image, Color key)
{
    const QRgb rgb = toQColor(key).rgb() & 0xFFFFFFu;
    // Unpremultiplied pixels keep their colour bytes as they are, so the comparison below can
    // ignore alpha.
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if ((line[x] & 0xFFFFFFu) == rgb)
                line[x] = 0;
    }
    return out;
}

} // namespace vendrok::ui
