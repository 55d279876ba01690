#pragma once

#include "platform/ui/color.h"

#include <QBrush>
#include <QPainter>
#include <QRect>

// Drawing primitives the controls paint with, over QPainter. Rectangles are
// QRects; their right and bottom edges are exclusive here, as the controls'
// geometry is written that way: a rectangle covers x .. x + width - 1.
namespace vendrok::ui {

void fillRect(QPainter& painter, const QRect& r, Color c);

// A line from `from` towards `to`; the end point itself is not drawn.
void lineTo(QPainter& painter, QPoint from, QPoint to, Color c);

// `width` one-pixel frames, top and left in one colour, bottom and right in the
// other (the corners top-right and bottom-left go to the second); the
// rectangle shrinks by one pixel per frame on every side.
void frame3D(QPainter& painter, QRect& r, Color topLeft, Color bottomRight, int width = 1);

enum class Edge { Raised, Sunken };

// Sides and options of drawEdge().
enum EdgeFlags : int {
    edgeLeft = 0x1,
    edgeTop = 0x2,
    edgeRight = 0x4,
    edgeBottom = 0x8,
    edgeTopLeft = edgeLeft | edgeTop,
    edgeBottomRight = edgeRight | edgeBottom,
    edgeRect = edgeTopLeft | edgeBottomRight,
    edgeSoft = 0x1000,   // the lighter highlight outside
    edgeAdjust = 0x2000, // shrink the rectangle by the edge on the sides drawn
};

// A two-pixel bevel on the given sides.
void drawEdge(QPainter& painter, QRect& r, Edge edge, int flags);

// A checkered brush of two colours (the face of a button held down).
QBrush ditherBrush(Color first, Color second);

// The picture with every pixel of the colour `key` made fully transparent.
QImage withoutColor(const QImage& image, Color key);

} // namespace vendrok::ui
