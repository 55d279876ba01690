#pragma once

#include "platform/ui/custom_control.h"

#include <QVariant>

#include <functional>

namespace vendrok::controls {

// The base of every window a combo edit drops down (a calendar, a
// calculator): a bordered window above everything else that never takes the
// focus, so the edit keeps the keyboard while it is open. It gives its value
// back to the edit when it finishes.
class TPopupWindow : public ui::CustomControl {
    Q_OBJECT

public:
    // The editor owns the window.
    explicit TPopupWindow(QWidget* editor);

    QWidget* editor() const { return editor_; }

    // Who is told when the window finishes, and whether to take its value.
    using CloseNotify = std::function<void(TPopupWindow* sender, bool accept)>;
    void setCloseNotify(CloseNotify notify) { closeNotify_ = std::move(notify); }

    virtual QVariant ReadValue() { return QVariant(); }
    virtual void WriteValue(const QVariant&) {}
    virtual void FinishPopup(bool accept);
    // What the editor shows while the window is open.
    virtual QString ValueText() { return QString(); }
    // A key typed into the editor while the window is open.
    virtual void popupKeyPress(QChar&) {}

    virtual void ShowAt(QPoint origin);
    void HideWindow();
    void RepaintEditor();

protected:
    void paint(QPainter& painter) override;
    void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos) override;

private:
    QWidget* editor_;
    CloseNotify closeNotify_;
};

} // namespace vendrok::controls
