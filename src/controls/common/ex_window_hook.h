#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QEvent;
class QWidget;

namespace vendrok::controls {

class TControlHook;

// Watches the events of a window: a handler before the window's own handling
// (which can stop it by setting handled) and one after it. Several hooks may
// watch one window; they share one event filter on it, the later hook's
// handlers running first.
//
// While a hook is attached the window's own handling is called from the
// filter, so event filters installed on the window before the hook no longer
// see its events; filters installed after it are not disturbed.
class TExWindowHook : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool Active READ Active WRITE setActive)
    Q_PROPERTY(QWidget* WinControl READ WinControl WRITE setWinControl)

public:
    using THookMessageEvent = std::function<void(TExWindowHook* sender, QEvent* message, bool& handled)>;

    explicit TExWindowHook(QObject* owner = nullptr);
    ~TExWindowHook() override;

    bool Active() const { return active_; }
    void setActive(bool active);
    QWidget* WinControl() const { return control_; }
    void setWinControl(QWidget* control);

    THookMessageEvent BeforeMessage;
    THookMessageEvent AfterMessage;

protected:
    virtual void DoBeforeMessage(QEvent* message, bool& handled);
    virtual void DoAfterMessage(QEvent* message, bool& handled);

private:
    friend class TControlHook;
    void HookControl();
    void UnhookControl();

    bool active_ = true;
    QPointer<QWidget> control_;
    TControlHook* controlHook_ = nullptr;
};

} // namespace vendrok::controls
