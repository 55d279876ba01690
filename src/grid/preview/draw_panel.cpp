/*
 * Paints the preview sheet and turns mouse input on it into scrolling or zooming of the box. A
 * press stores the start point, a move with the left button held starts a drag and scrolls, and
 * the release either ends that drag or, if there was none, zooms at the point.
 */
#include "grid/preview/draw_panel.h"

#include "grid/preview/preview_box.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include <cmath>

namespace vendrok::grid {

const QCursor& magnifierCursor()
{
    static const QCursor cursor = [] {
        QPixmap pixmap(32, 32);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, 2));
        p.setBrush(QColor(255, 255, 255, 160));
        p.drawEllipse(QRect(3, 3, 16, 16));
        p.setPen(QPen(Qt::black, 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(17, 17, 27, 27);
        p.end();
        // The hot spot is the centre of the lens: the circle starts at 3 and is 16 across, so 3 +
        // 8 = 11.
        return QCursor(pixmap, 11, 11);
    }();
    return cursor;
}

const QCursor& handCursor()
{
    static const QCursor cursor(Qt::ClosedHandCursor);
    return cursor;
}

TDrawPanel::TDrawPanel(TPreviewBox& box, QWidget* parent) : QWidget(parent), box_(box)
{
    setAutoFillBackground(false);
    setCursor(magnifierCursor());
}

bool TDrawPanel::event(QEvent* event)
{
    if (event->type() == QEvent::WindowDeactivate && dragging_)
        setDragging(false);
    return QWidget::event(event);
}

void TDrawPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    const ui::PageMetrics m = box_.PrinterPreview().metrics();
    const double fullW = m.fullPageWidth();
    const double fullH = m.fullPageHeight();
    // The offset is converted to panel pixels before the scale applies: a full width of 5000 on a
    // panel 1000 wide gives a scale of 0.2, and an offset of 100 becomes 20.
    painter.translate(std::round(m.offsetX * width() / fullW), std::round(m.offsetY * height() / fullH));
    painter.scale(width() / fullW, height() / fullH);
    if (box_.PageCount() >= 1)
        box_.PrinterPreview().DrawPage(painter, box_.PageIndex());
}

void TDrawPanel::setDragging(bool on)
{
    dragging_ = on;
    setCursor(on ? handCursor() : magnifierCursor());
}

void TDrawPanel::mousePressEvent(QMouseEvent* event)
{
    DragStart = event->position().toPoint();
}

void TDrawPanel::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const QPoint p = event->position().toPoint();
    // A move event without a change of position must not start a drag, or the release would no
    // longer count as a click.
    if (p == DragStart && !dragging_)
        return;
    setDragging(true);
    const int v = box_.vertPosition();
    const int h = box_.horzPosition();
    box_.setVertPosition(v + DragStart.y() - p.y());
    // Dragging up from y 100 to 90 raises the scroll position by 10, which moves the sheet up by
    // the same 10.
    box_.setHorzPosition(h + DragStart.x() - p.x());
    // The sheet moves with the scroll, so the point under the mouse stays;
    // where a scroll bar stood at its end the start follows the mouse.
    if (box_.vertPosition() == v)
        DragStart.setY(p.y());
    if (box_.horzPosition() == h)
        DragStart.setX(p.x());
}

void TDrawPanel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (dragging_) {
        setDragging(false);
        return;
    }
    box_.zoomAt(event->position().toPoint());
}

} // namespace vendrok::grid
