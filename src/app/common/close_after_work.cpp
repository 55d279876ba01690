#include "app/common/close_after_work.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace vendrok::app {

namespace {

// Holds a piece of work until the watched window hides (not when it is only
// minimised, which the window system tells), then goes.
class WorkUntilHidden final : public QObject {
public:
    WorkUntilHidden(CloseAfterWork& closer, QWidget& watched)
        : QObject(&watched), work_(std::make_unique<CloseAfterWork::Work>(closer))
    {
        watched.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide && !event->spontaneous() && work_) {
            watched->removeEventFilter(this);
            work_.reset();
            deleteLater();
        }
        return false;
    }

private:
    std::unique_ptr<CloseAfterWork::Work> work_;
};

} // namespace

CloseAfterWork::CloseAfterWork(QWidget& window) : window_(&window) {}

// A window that outlives this one no longer holds work of it.
CloseAfterWork::~CloseAfterWork()
{
    held_ = false;
    for (const QPointer<QObject>& holder : untilHidden_)
        delete holder.data();
}

CloseAfterWork::Work::Work(CloseAfterWork& closer) : closer_(closer)
{
    ++closer_.depth_;
}

CloseAfterWork::Work::~Work()
{
    closer_.ended();
}

bool CloseAfterWork::holdBack()
{
    if (depth_ == 0)
        return false;
    held_ = true;
    return true;
}

void CloseAfterWork::workWhileShown(QWidget& other)
{
    if (!other.isVisible())
        return;
    std::erase_if(untilHidden_, [](const QPointer<QObject>& holder) { return holder.isNull(); });
    untilHidden_.emplace_back(new WorkUntilHidden(*this, other));
}

void CloseAfterWork::ended()
{
    if (--depth_ > 0 || !held_)
        return;
    held_ = false;
    if (!window_)
        return;
    // Asked from the event loop, not from inside the handler that ran the
    // work: that may be the window's own showing (each showing reads the
    // scale), where a close would leave the modal loop about to start
    // waiting for a window that is gone.
    QTimer::singleShot(0, window_.data(), [window = window_] {
        if (window && window->isVisible())
            window->close();
    });
}

} // namespace vendrok::app
