/*
 * Resizes a pop-up by dragging a small grip in one of its corners. The free functions hold the
 * corner and drag geometry and touch no widget; TSizeGripEx feeds them mouse positions and applies
 * the result to its parent. A press stores the starting rectangle, frame and pointer in start_,
 * and each move computes the new rectangle from that start rather than from the last step, so
 * limits hit on the way leave no drift. After a drag step or a parent resize, UpdatePosition
 * returns the grip to its corner.
 */
#include "grid/dropdown/size_grip.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>

#include <algorithm>

namespace vendrok::grid {

namespace {

// One query shared by all grips, made on first use and empty until SetWorkAreaQuery fills it.
TSizeGripEx::WorkAreaQuery& workAreaQuery()
{
    static TSizeGripEx::WorkAreaQuery query;
    return query;
}

bool isLeft(TGripPosition p)
{
    return p == gpTopLeft || p == gpBottomLeft;
}

bool isTop(TGripPosition p)
{
    return p == gpTopLeft || p == gpTopRight;
}

int scrollBarWidth()
{
    return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

} // namespace

// A side fixes one coordinate and leaves the other: gpBottomRight with gsTop becomes gpTopRight,
// and with gsLeft gpBottomLeft.
TGripPosition GripPositionOnSide(TGripPosition position, TGripSide side)
{
    const bool left = side == gsLeft ? true : side == gsRight ? false : isLeft(position);
    const bool top = side == gsTop ? true : side == gsBottom ? false : isTop(position);
    if (top) {
        return left ? gpTopLeft : gpTopRight;
    }
    return left ? gpBottomLeft : gpBottomRight;
}

QPolygon GripTriangle(TGripPosition position, int w, int h)
{
    switch (position) {
    case gpTopLeft:
        return QPolygon({QPoint(w - 1, 0), QPoint(0, 0), QPoint(0, h - 1)});
    case gpTopRight:
        return QPolygon({QPoint(w, h - 1), QPoint(w, 0), QPoint(1, 0)});
    case gpBottomRight:
        return QPolygon({QPoint(0, h), QPoint(w, h), QPoint(w, 0)});
    case gpBottomLeft:
        break;
    }
    // Bottom-left is handled after the switch, so a value outside the enum also gets a triangle.
    return QPolygon({QPoint(w, h), QPoint(0, h), QPoint(0, 0)});
}

// Treats width and height separately, each in three steps: follow the pointer, pull the frame back
// inside the work area, then set the edge that moves. The minimum is applied last in each step, so
// it wins when the work area leaves less room.
QRect GripDragClient(TGripPosition position, const GripDragStart& start, QPoint point, const QRect& workArea,
                     QSize minimum)
{
    QRect client = start.client;
    const QPoint delta = point - start.press;
    if (isLeft(position)) {
        int width = std::max(minimum.width(), start.client.width() - delta.x());
        // QRect's right is the last column, hence the + 1. With a client from 100 to 299 dragged
        // 30 to the left, the width becomes 230 and the client would start at 70; a frame 5 wide
        // then starts at 65. If the work area starts at 80, the width drops by 15 to 215 and the
        // client starts at 85.
        const int frameLeft = start.client.right() + 1 - width - start.frame.left();
        if (frameLeft < workArea.left()) {
            width = std::max(minimum.width(), width - (workArea.left() - frameLeft));
        }
        // setLeft moves only the left edge, so the right edge stays where the drag began; setWidth
        // in the other branch keeps the left edge.
        client.setLeft(start.client.right() + 1 - width);
    } else {
        int width = std::max(minimum.width(), start.client.width() + delta.x());
        const int frameRight = start.client.left() + width - 1 + start.frame.right();
        if (frameRight > workArea.right()) {
            width = std::max(minimum.width(), width - (frameRight - workArea.right()));
        }
        client.setWidth(width);
    }
    if (isTop(position)) {
        int height = std::max(minimum.height(), start.client.height() - delta.y());
        const int frameTop = start.client.bottom() + 1 - height - start.frame.top();
        if (frameTop < workArea.top()) {
            height = std::max(minimum.height(), height - (workArea.top() - frameTop));
        }
        client.setTop(start.client.bottom() + 1 - height);
    } else {
        int height = std::max(minimum.height(), start.client.height() + delta.y());
        const int frameBottom = start.client.top() + height - 1 + start.frame.bottom();
        if (frameBottom > workArea.bottom()) {
            height = std::max(minimum.height(), height - (frameBottom - workArea.bottom()));
        }
        client.setHeight(height);
    }
    return client;
}

void TSizeGripEx::SetWorkAreaQuery(WorkAreaQuery query)
{
    // An empty query brings back the screen lookup in WorkArea.
    workAreaQuery() = std::move(query);
}

QRect TSizeGripEx::WorkArea(const QWidget& parent)
{
    if (workAreaQuery()) {
        return workAreaQuery()(parent);
    }
    const QScreen* screen = parent.screen() != nullptr ? parent.screen() : QGuiApplication::primaryScreen();
    // With no screen at all, a square of 65536 pixels stands in, so a drag still has limits to
    // work with.
    return screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1 << 16, 1 << 16);
}

QSize TSizeGripEx::MinimumParentSize()
{
    // A vertical scroll bar's arrow is as high as the bar is wide.
    return {scrollBarWidth(), scrollBarWidth()};
}

TSizeGripEx::TSizeGripEx(QWidget* parent) : QWidget(parent)
{
    resize(scrollBarWidth(), scrollBarWidth());
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    if (parent != nullptr) {
        parent->installEventFilter(this);
    }
    // The setters skip a value that is already set, so the default corner and triangle need this
    // call to take effect. It comes after the resize because the mask is cut from the current
    // size.
    applyShape();
}

void TSizeGripEx::SetGripPosition(TGripPosition position)
{
    if (position != position_) {
        position_ = position;
        applyShape();
    }
}

void TSizeGripEx::SetTriangleWindow(bool on)
{
    if (on != triangle_) {
        triangle_ = on;
        applyShape();
    }
}

void TSizeGripEx::applyShape()
{
    if (triangle_) {
        // The mask limits mouse input as well as painting: a press outside the triangle goes to
        // what lies beneath the grip.
        setMask(QRegion(GripTriangle(position_, width(), height()), Qt::WindingFill));
    } else {
        clearMask();
    }
    // The cursor's arrows run along the diagonal through the corner, which top-left shares with
    // bottom-right.
    const bool falling = position_ == gpTopLeft || position_ == gpBottomRight;
    setCursor(falling ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor);
    UpdatePosition();
    update();
}

void TSizeGripEx::UpdatePosition()
{
    const QWidget* parent = parentWidget();
    if (parent == nullptr) {
        return;
    }
    const int w = parent->width();
    const int h = parent->height();
    const int x = isLeft(position_) ? 0 : w - width();
    const int y = isTop(position_) ? 0 : h - height();
    // move can call moveEvent at once, which would call back into this method; the flag stops
    // that.
    positioning_ = true;
    move(x, y);
    // Keeps the grip above sibling widgets that would otherwise cover it.
    raise();
    positioning_ = false;
}

void TSizeGripEx::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const int w = width();
    const QColor colors[] = {palette().color(QPalette::Light), palette().color(QPalette::Dark),
                             palette().color(QPalette::Dark), palette().color(QPalette::Button)};
    p.fillRect(rect(), colors[3]);
    // Lines parallel to the long side, drawn for the bottom-right corner and
    // mirrored for the others.
    p.translate(isLeft(position_) ? w : 0, isTop(position_) ? w : 0);
    // Mirroring happens around the grip's own size; w serves for both axes because the constructor
    // makes the grip square.
    p.scale(isLeft(position_) ? -1 : 1, isTop(position_) ? -1 : 1);
    // Lines come in groups of four: light, two dark, then the button colour as a gap. At a width
    // of 16 the groups start at 1, 5, 9 and 13, and the last one stops after three lines.
    for (int start = 1; start < w; start += 4) {
        for (int i = 0; i < 4 && start + i < w; ++i) {
            const int k = start + i;
            p.setPen(colors[i]);
            p.drawLine(k, w, w, k);
        }
    }
}

void TSizeGripEx::mousePressEvent(QMouseEvent* e)
{
    QWidget* parent = parentWidget();
    if (e->button() != Qt::LeftButton || parent == nullptr) {
        return;
    }
    pressed_ = true;
    // Screen coordinates are used throughout, since the grip moves during the drag and positions
    // relative to it would shift along.
    start_.press = e->globalPosition().toPoint();
    start_.client = QRect(parent->mapToGlobal(QPoint(0, 0)), parent->size());
    const QRect frame = parent->frameGeometry();
    const QRect inner = parent->geometry();
    // Only a window has a frame of its own; an embedded parent gets zero margins.
    start_.frame = parent->isWindow()
                       ? QMargins(inner.left() - frame.left(), inner.top() - frame.top(),
                                  frame.right() - inner.right(), frame.bottom() - inner.bottom())
                       : QMargins();
    last_ = start_.press;
}

void TSizeGripEx::mouseMoveEvent(QMouseEvent* e)
{
    QWidget* parent = parentWidget();
    if (!pressed_ || !(e->buttons() & Qt::LeftButton) || positioning_ || parent == nullptr) {
        return;
    }
    const QPoint point = e->globalPosition().toPoint();
    // A move event at an unchanged screen point needs no new layout.
    if (point == last_) {
        return;
    }
    last_ = point;
    const QSize before = parent->size();
    const QRect client = GripDragClient(position_, start_, point, WorkArea(*parent), MinimumParentSize());
    // setGeometry takes screen coordinates for a window but its parent's coordinates for an
    // embedded widget, which always has a parent.
    const QPoint origin =
        parent->isWindow() ? client.topLeft() : parent->parentWidget()->mapFromGlobal(client.topLeft());
    parent->setGeometry(QRect(origin, client.size()));
    // Once a limit holds the size, further movement raises no notice.
    if (parent->size() != before && OnParentResized) {
        OnParentResized();
    }
    UpdatePosition();
}

void TSizeGripEx::mouseReleaseEvent(QMouseEvent*)
{
    // The release of any button ends the drag.
    pressed_ = false;
}

void TSizeGripEx::moveEvent(QMoveEvent* e)
{
    QWidget::moveEvent(e);
    // A move that did not come from UpdatePosition is undone by putting the grip back into its
    // corner.
    if (!positioning_) {
        UpdatePosition();
    }
}

bool TSizeGripEx::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == parentWidget() && e->type() == QEvent::Resize) {
        // The event is only observed; the parent still receives its resize.
        UpdatePosition();
    }
    return QWidget::eventFilter(watched, e);
}

} // namespace vendrok::grid
