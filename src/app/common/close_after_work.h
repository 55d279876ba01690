#pragma once

#include <QPointer>

#include <vector>

class QObject;
class QWidget;

namespace vendrok::app {

// A window's close asked for while the window's own work runs (a read, a
// write, a print, an export). That work lets the window's events in while it
// waits, the close box, Esc and the close button among them; closing then
// would take the window, and what the work reads of it, away under the work.
// So such a close is held, and once the window's last piece of work has
// ended the window is asked to close again, deciding as any close does.
//
//   { CloseAfterWork::Work work(closer_); /* the command */ }
//   void closeEvent(QCloseEvent* e) { if (closer_.holdBack()) return e->ignore(); ... }
class CloseAfterWork {
public:
    explicit CloseAfterWork(QWidget& window);
    ~CloseAfterWork();
    CloseAfterWork(const CloseAfterWork&) = delete;
    CloseAfterWork& operator=(const CloseAfterWork&) = delete;

    // A piece of the window's work runs while one lives; they nest.
    class Work {
    public:
        explicit Work(CloseAfterWork& closer);
        ~Work();
        Work(const Work&) = delete;
        Work& operator=(const Work&) = delete;

    private:
        CloseAfterWork& closer_;
    };

    // For the window's close handler: true while work runs, and the close is
    // then held for the work's end.
    bool holdBack();
    // Lets a held close go: the work's outcome keeps the window open (a write
    // the scale refused keeps what was typed).
    void drop() { held_ = false; }
    // The window's work lasts until `other` hides: a window the work opened
    // over this one that goes on using it (the print preview, whose page
    // setup lays this window's table out again).
    void workWhileShown(QWidget& other);

private:
    void ended();

    QPointer<QWidget> window_;
    // The work held for windows still shown (workWhileShown).
    std::vector<QPointer<QObject>> untilHidden_;
    int depth_ = 0;
    bool held_ = false;
};

} // namespace vendrok::app
