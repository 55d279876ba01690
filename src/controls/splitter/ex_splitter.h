#pragma once

#include "platform/ui/color.h"
#include "platform/ui/custom_control.h"
#include "platform/ui/enums.h"

#include <QPointer>

class QRubberBand;

namespace vendrok::controls {

// A thin panel between two aligned controls. Dragging it with the left
// button shows a line that follows the pointer, never nearer to the parent's
// edges than TopLeftLimit and BottomRightLimit, and on release the first (or
// second) control is resized so that the boundary moves to the line; Esc
// during the drag puts everything back.
//
// How it drags follows the alignments (see alignOf()): the first control at
// the top or bottom with the second none or the client area resizes the first
// control's height; the first control the client area with the second at the
// top or bottom resizes the second's height; left and right likewise with
// widths. The splitter's own alignment must be the resized control's.
class TExSplitter : public ui::CustomControl {
    Q_OBJECT
    Q_PROPERTY(QWidget* ControlFirst READ ControlFirst WRITE setControlFirst)
    Q_PROPERTY(QWidget* ControlSecond READ ControlSecond WRITE setControlSecond)
    Q_PROPERTY(vendrok::ui::TAlign Align READ Align WRITE setAlign)
    Q_PROPERTY(TBevelCut BevelInner READ BevelInner WRITE setBevelInner)
    Q_PROPERTY(TBevelCut BevelOuter READ BevelOuter WRITE setBevelOuter)
    Q_PROPERTY(int BevelWidth READ BevelWidth WRITE setBevelWidth)
    Q_PROPERTY(TBorderStyle BorderStyle READ BorderStyle WRITE setBorderStyle)
    Q_PROPERTY(int Color READ Color WRITE setColor)
    Q_PROPERTY(int TopLeftLimit READ TopLeftLimit WRITE setTopLeftLimit)
    Q_PROPERTY(int BottomRightLimit READ BottomRightLimit WRITE setBottomRightLimit)
    Q_PROPERTY(int LimitOffset READ TopLeftLimit WRITE setLimitOffset STORED false)

public:
    enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
    Q_ENUM(TBevelCut)
    enum TBorderStyle { bsNone, bsSingle };
    Q_ENUM(TBorderStyle)

    explicit TExSplitter(QWidget* parent = nullptr);
    ~TExSplitter() override;

    // The splitter itself or a window is refused (the control becomes none).
    QWidget* ControlFirst() const { return controlFirst_; }
    void setControlFirst(QWidget* control);
    QWidget* ControlSecond() const { return controlSecond_; }
    void setControlSecond(QWidget* control);
    ui::TAlign Align() const { return align_; }
    void setAlign(ui::TAlign align);
    TBevelCut BevelInner() const { return bevelInner_; }
    void setBevelInner(TBevelCut bevel);
    TBevelCut BevelOuter() const { return bevelOuter_; }
    void setBevelOuter(TBevelCut bevel);
    int BevelWidth() const { return bevelWidth_; }
    void setBevelWidth(int width);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void setBorderStyle(TBorderStyle style);
    ui::Color Color() const { return color_; }
    void setColor(ui::Color color);
    int TopLeftLimit() const { return topLeftLimit_; }
    void setTopLeftLimit(int limit) { topLeftLimit_ = limit; }
    int BottomRightLimit() const { return bottomRightLimit_; }
    void setBottomRightLimit(int limit) { bottomRightLimit_ = limit; }
    // An older name that set both limits.
    void setLimitOffset(int limit);

    // 0 (no drag), 1 or 2 (heights), 3 or 4 (widths), by the alignments.
    int dragKind() const;
    bool dragging() const { return dragging_; }
    // The line shown while dragging, in the window's coordinates; empty
    // while there is none.
    QRect lineGeometry() const;

signals:
    void OnPosChanged();
    // Before a move is shown and before it is applied: a handler may refuse
    // it. Connect directly: the flag is passed by reference.
    void OnPosChanging(int x, int y, bool& allowChange);

protected:
    void paint(QPainter& painter) override;
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos,
                   bool doubleClick) override;
    void mouseMove(Qt::KeyboardModifiers shift, QPoint pos) override;
    void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

    void StopSizing(int x, int y, bool apply);

private:
    void updateCursor();
    bool horizontal() const;
    int thickness() const;
    // Keeps the splitter (at a pointer position) within the limits; true when
    // the moving coordinate had to change.
    bool clampToLimits(int& x, int& y) const;
    void moveLine(QPoint pos);
    void hideLine();

    QPointer<QWidget> controlFirst_;
    QPointer<QWidget> controlSecond_;
    ui::TAlign align_ = ui::alNone;
    TBevelCut bevelInner_ = bvNone;
    TBevelCut bevelOuter_ = bvRaised;
    int bevelWidth_ = 1;
    TBorderStyle borderStyle_ = bsNone;
    ui::Color color_ = ui::clBtnFace;
    int topLeftLimit_ = 20;
    int bottomRightLimit_ = 20;

    bool dragging_ = false;
    int kind_ = 0;
    QPoint pressPos_;
    bool noDrop_ = false;
    QPoint topLeft_;
    QPoint bottomRight_;
    // The line's last position on the screen, and the line itself.
    QPoint lastLine_;
    bool lineShown_ = false;
    QPointer<QRubberBand> line_;
};

} // namespace vendrok::controls
