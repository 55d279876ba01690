#pragma once

#include <QWidget>

class QPainter;

namespace vendrok::ui {

// Base of the controls that paint themselves: buttons, spin buttons, panels
// and drop-down windows. It turns Qt's events into the hooks those controls
// are written against (mouse down/move/up with the button held captured,
// enter and leave, paint onto a painter, enabled/font/colour changes), and no
// exception leaves any of its event handlers: it is reported instead.
//
// A control made with `graphic` true is window-less in spirit: it never takes
// the keyboard focus (buttons inside edits, calculator keys).
class CustomControl : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)
    Q_PROPERTY(QString Hint READ hint WRITE setHint)

public:
    explicit CustomControl(QWidget* parent = nullptr, bool graphic = false);

    QString caption() const { return caption_; }
    void setCaption(const QString& caption);
    QString hint() const { return toolTip(); }
    void setHint(const QString& hint) { setToolTip(hint); }

    // Whether the control holds the mouse: from a press on it to the release.
    bool mouseCaptured() const { return captured_; }

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void changeEvent(QEvent* e) override;

    virtual void paint(QPainter& painter);
    // A double click arrives as dblClick() followed by mouseDown() with
    // `doubleClick` set, in place of the second press.
    virtual void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos, bool doubleClick);
    virtual void mouseMove(Qt::KeyboardModifiers shift, QPoint pos);
    virtual void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos);
    virtual void dblClick() {}
    virtual void mouseEnter() {}
    virtual void mouseLeave() {}
    virtual void enabledChanged() {}
    virtual void fontChanged() {}
    virtual void captionChanged() { update(); }
    // The palette (the system colours) changed.
    virtual void sysColorChanged() {}

private:
    QString caption_;
    bool captured_ = false;
};

} // namespace vendrok::ui
