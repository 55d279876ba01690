#pragma once

#include <QObject>
#include <QSet>

namespace vendrok::app {

// While a window handles a request to close (asking its question, writing
// what was typed on the way out), another request to close that window is
// refused: the first one decides. Qt does not hand the second to the window;
// where the first came from the window system (the close box, Alt+F4), it
// takes the second as granted and puts the window off the screen, under a
// handler that may still keep it, and a modal window so lost leaves the
// program with nothing to reach. One watches every window of the program
// while it lives.
class CloseInProgressGuard final : public QObject {
public:
    CloseInProgressGuard();
    ~CloseInProgressGuard() override;
    CloseInProgressGuard(const CloseInProgressGuard&) = delete;
    CloseInProgressGuard& operator=(const CloseInProgressGuard&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The windows whose close is being handled, and the requests handed on.
    QSet<const QObject*> closing_;
    QSet<const QEvent*> handedOn_;
};

} // namespace vendrok::app
