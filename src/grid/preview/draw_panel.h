#pragma once

#include <QPoint>
#include <QWidget>

namespace vendrok::grid {

class TPreviewBox;

// The sheet in the preview: the whole paper with the recorded page at its
// physical offset. A click zooms, a drag pans the box.
class TDrawPanel : public QWidget {
    Q_OBJECT
public:
    explicit TDrawPanel(TPreviewBox& box, QWidget* parent);

    bool dragging() const { return dragging_; }

protected:
    // The window losing the activation ends a drag as a release would not:
    // the hand goes, and the next click zooms again.
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void setDragging(bool on);

    TPreviewBox& box_;
    QPoint DragStart;
    bool dragging_ = false; // the hand cursor is showing
};

// The cursors of the sheet: a magnifier at rest, a hand while dragging.
const QCursor& magnifierCursor();
const QCursor& handCursor();

} // namespace vendrok::grid
