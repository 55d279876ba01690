/*
 * Lets several hooks watch one widget through a single shared event filter, found by widget in a
 * static table. Setting a hook's window or activity attaches it to that filter or detaches it. For
 * each event the filter runs the before-handlers, the widget's own event() and the after-handlers,
 * then reports the event as consumed. The filter lives until its last hook detaches or the widget
 * is destroyed.
 */
#include "controls/common/ex_window_hook.h"

#include "platform/ui/error_reporter.h"

#include <QEvent>
#include <QHash>
#include <QList>
#include <QWidget>

namespace vendrok::controls {

// One per watched window: the event filter all its hooks share.
class TControlHook : public QObject {
public:
    // The control hook of a window, made when there is none yet.
    static TControlHook* of(QWidget* control)
    {
        // A reference into the table, so assigning it below also stores the new entry. The
        // constructor must not touch the table, or the reference could dangle.
        TControlHook*& hook = hookList()[control];
        if (!hook)
            hook = new TControlHook(control);
        return hook;
    }

    void attach(TExWindowHook* hook)
    {
        if (!hooks_.contains(hook))
            hooks_.append(hook);
        hook->controlHook_ = this;
    }

    void detach(TExWindowHook* hook)
    {
        hooks_.removeAll(hook);
        hook->controlHook_ = nullptr;
        if (hooks_.isEmpty())
            release();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != control_)
            return false;
        bool handled = false;
        const QList<TExWindowHook*> hooks = hooks_; // handlers may detach hooks
        if (event->type() != QEvent::Quit)
            runHandlers(hooks, event, handled, &TExWindowHook::DoBeforeMessage);
        // A before-handler that sets handled stops the widget's own handling and the
        // after-handlers as well.
        if (handled)
            return true;
        // The window's own handling, so that the after-handlers see its result.
        static_cast<QObject*>(control_)->event(event);
        // The widget may have been destroyed by its own handling; the destroyed connection has
        // then cleared control_.
        if (control_)
            runHandlers(hooks, event, handled, &TExWindowHook::DoAfterMessage);
        // The widget has had the event already; returning false would make Qt deliver it a second
        // time.
        return true;
    }

private:
    explicit TControlHook(QWidget* control) : control_(control)
    {
        control->installEventFilter(this);
        // Hooks may outlive the widget, so their pointers are cleared and a later UnhookControl
        // does nothing. The table entry goes too, since a new widget could get the same address.
        connect(control, &QObject::destroyed, this, [this] {
            for (TExWindowHook* hook : hooks_)
                hook->controlHook_ = nullptr;
            hooks_.clear();
            hookList().remove(control_);
            control_ = nullptr;
            deleteLater();
        });
    }

    static QHash<QWidget*, TControlHook*>& hookList()
    {
        static QHash<QWidget*, TControlHook*> list;
        return list;
    }

    // Freed later, after the event or change that let it go has finished.
    void release()
    {
        // Removed at once, so a hook attached before the deferred deletion gets a new filter, not
        // this dying one.
        hookList().remove(control_);
        if (control_)
            control_->removeEventFilter(this);
        deleteLater();
    }

    static void runHandlers(const QList<TExWindowHook*>& hooks, QEvent* event, bool& handled,
                            void (TExWindowHook::*handler)(QEvent*, bool&))
    {
        // Last attached runs first: with A then B attached, B runs before A in both rounds.
        // Setting handled skips the rest.
        for (auto it = hooks.rbegin(); it != hooks.rend() && !handled; ++it)
            ui::guarded([&] { ((*it)->*handler)(event, handled); });
    }

    QWidget* control_;
    QList<TExWindowHook*> hooks_;
};

TExWindowHook::TExWindowHook(QObject* owner) : QObject(owner) {}

TExWindowHook::~TExWindowHook()
{
    // The shared filter holds plain pointers to its hooks, so a hook must leave it before it is
    // gone.
    UnhookControl();
}

void TExWindowHook::setActive(bool active)
{
    if (active_ == active)
        return;
    active_ = active;
    if (active)
        HookControl();
    else
        UnhookControl();
}

void TExWindowHook::setWinControl(QWidget* control)
{
    if (control_ == control)
        return;
    // Leaves the old window's filter first, as HookControl does nothing while still attached. An
    // inactive hook only remembers the window and attaches once activated.
    UnhookControl();
    control_ = control;
    if (active_)
        HookControl();
}

void TExWindowHook::HookControl()
{
    if (control_ && !controlHook_)
        TControlHook::of(control_)->attach(this);
}

void TExWindowHook::UnhookControl()
{
    if (controlHook_)
        controlHook_->detach(this);
}

void TExWindowHook::DoBeforeMessage(QEvent* message, bool& handled)
{
    if (BeforeMessage)
        BeforeMessage(this, message, handled);
}

void TExWindowHook::DoAfterMessage(QEvent* message, bool& handled)
{
    if (AfterMessage)
        AfterMessage(this, message, handled);
}

} // namespace vendrok::controls
