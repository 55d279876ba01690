#pragma once

#include <QObject>
#include <QPointer>

class QPushButton;
class QWidget;

namespace vendrok::app {

// The Esc key of the small windows: a first Esc moves the focus to the
// window's close button, a second one (with the focus on it) closes the
// window. The window sees the key before any of its controls; Esc is always
// consumed.
class EscapeToClose : public QObject {
    Q_OBJECT

public:
    EscapeToClose(QWidget& window, QPushButton& closeButton);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& window_;
    QPointer<QPushButton> closeButton_;
};

// Whether the event is a key press of Esc aimed at the window or one of its
// controls (not at another window, such as an open drop-down list).
bool isEscapeFor(const QWidget& window, QObject* watched, QEvent* event);

} // namespace vendrok::app
