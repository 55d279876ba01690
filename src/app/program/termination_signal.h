#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

namespace vendrok::app {

// SIGTERM and SIGINT (the session ending, a service manager stopping the
// program, Ctrl+C in its terminal) become one call on the user-interface
// thread, at the windows' next turn (a running command gives them one
// before a frame), so the program closes as it does when the session
// ends: by its mode's rules, settings written. The call decides whether the
// work in hand stops; the signal itself stops nothing.
class TerminationSignal : public QObject {
    Q_OBJECT

public:
    // Installs the handling; a signal held back since holdBack() comes now.
    explicit TerminationSignal(std::function<void()> onSignal);
    ~TerminationSignal() override;

    // Holds the signals back until the handling is installed, so one that
    // comes while the program starts is not lost nor ends it abruptly.
    static void holdBack();

private:
    std::function<void()> onSignal_;
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace vendrok::app
