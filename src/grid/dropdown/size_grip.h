#pragma once

#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <functional>

namespace vendrok::grid {

// Corners of a size grip.
enum TGripPosition { gpTopLeft = 0, gpTopRight = 1, gpBottomRight = 2, gpBottomLeft = 3 };
// Sides a grip can be told to move to.
enum TGripSide { gsLeft = 0, gsRight = 1, gsTop = 2, gsBottom = 3 };

// The corner on `side`, keeping the other coordinate of `position`.
TGripPosition GripPositionOnSide(TGripPosition position, TGripSide side);
// The grip's triangle over its corner in a w x h window.
QPolygon GripTriangle(TGripPosition position, int w, int h);

// What a drag works on: the parent's client rectangle in screen coordinates
// and the frame around it (left, top, right, bottom widths).
struct GripDragStart {
    QRect client;
    QMargins frame;
    QPoint press;
};
// The parent's new client rectangle when the grip at `position` is dragged to
// `point`: the corner follows the pointer, the opposite edges stay, the frame
// never passes the work area, and the client never gets smaller than `minimum`.
QRect GripDragClient(TGripPosition position, const GripDragStart& start, QPoint point, const QRect& workArea,
                     QSize minimum);

// The triangular grip in a corner of a pop-up list. Dragging it resizes the
// list (its parent window) within the screen's work area; the list's size and
// place follow the corner being dragged.
class TSizeGripEx : public QWidget {
    Q_OBJECT
public:
    explicit TSizeGripEx(QWidget* parent);

    TGripPosition GripPosition() const { return position_; }
    void SetGripPosition(TGripPosition position);
    bool TriangleWindow() const { return triangle_; }
    void SetTriangleWindow(bool on);

    void ChangePosition(TGripSide side) { SetGripPosition(GripPositionOnSide(position_, side)); }
    // Back into its corner of the parent's client area.
    void UpdatePosition();
    void SetGripVisible(bool visible) { setVisible(visible); }

    // The screen area a drag keeps the parent in; tests set their own.
    using WorkAreaQuery = std::function<QRect(const QWidget& parent)>;
    static void SetWorkAreaQuery(WorkAreaQuery query);
    static QRect WorkArea(const QWidget& parent);
    // The smallest client a drag leaves the parent: a scroll bar's width and
    // its arrow's height.
    static QSize MinimumParentSize();

    // Raised after a drag changed the parent's client size.
    std::function<void()> OnParentResized;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void applyShape();

    TGripPosition position_ = gpBottomRight;
    bool triangle_ = true;
    bool positioning_ = false;
    bool pressed_ = false;
    GripDragStart start_;
    QPoint last_;
};

} // namespace vendrok::grid
