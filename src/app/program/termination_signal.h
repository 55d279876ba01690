#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

namespace vendrok::scale {
class StopFlag;
}

namespace vendrok::app {

// SIGTERM and SIGINT (the session ending, a service manager stopping the
// program, Ctrl+C in its terminal) raise the stop flag at once, so the work
// in hand stops after its current record, and become one call on the
// user-interface thread, so the program closes as it does when the session
// ends: settings written, nothing cut off in the middle.
class TerminationSignal : public QObject {
    Q_OBJECT

public:
    // Installs the handling; a signal held back since holdBack() comes now.
    // The flag must outlive this object.
    TerminationSignal(scale::StopFlag& stopFlag, std::function<void()> onSignal);
    ~TerminationSignal() override;

    // Holds the signals back until the handling is installed, so one that
    // comes while the program starts is not lost nor ends it abruptly.
    static void holdBack();

private:
    std::function<void()> onSignal_;
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace vendrok::app
