#pragma once

#include <QObject>

#include <functional>

class QKeyEvent;
class QWidget;

namespace vendrok::app {

// A window that sees every key pressed in it before the control it was
// pressed in: in any of its controls, and in a drop-down list one of them
// opened (the list is a window of its own while it shows). Keys of other
// windows, the window's menus and the dialogs it opens included, pass by.
//
// The handler returns true when it took the key; the control then never
// sees it. A key a control lets through goes on to the controls around it,
// and the handler is asked again for each: what it does not take it must
// leave as it was.
class KeyPreview : public QObject {
    Q_OBJECT

public:
    using Handler = std::function<bool(QWidget& pressedIn, QKeyEvent& key)>;

    KeyPreview(QWidget& window, Handler handler);
    ~KeyPreview() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Whether keys pressed in the widget are the window's.
    bool isWindowsControl(const QWidget& widget) const;

    QWidget& window_;
    Handler handler_;
};

} // namespace vendrok::app
