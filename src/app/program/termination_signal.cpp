/*
 * Turns SIGTERM and SIGINT into a callback run by Qt's event loop, by way of a socket pair.
 * holdBack() blocks both signals; the constructor makes the pair and its notifier, installs the
 * handler and only then unblocks them. The descriptors are shared by the whole process, so only
 * one object may exist at a time.
 */
#include "app/program/termination_signal.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace vendrok::app {

namespace {

// The handler only writes a byte; the notifier reads it on the
// user-interface thread, where the close is decided.
int wakeFds[2] = {-1, -1};

void onTerminationSignal(int)
{
    // write() may change errno, and the interrupted code may be about to read it.
    const int savedErrno = errno;
    const char byte = 1;
    (void)!::write(wakeFds[0], &byte, 1);
    errno = savedErrno;
}

sigset_t terminationSignals()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    return set;
}

} // namespace

void TerminationSignal::holdBack()
{
    const sigset_t set = terminationSignals();
    sigprocmask(SIG_BLOCK, &set, nullptr);
}

TerminationSignal::TerminationSignal(std::function<void()> onSignal) : onSignal_(std::move(onSignal))
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, wakeFds) != 0) {
        // Without a socket pair no handler is installed, so the signals are released with the
        // disposition they had.
        const sigset_t set = terminationSignals();
        sigprocmask(SIG_UNBLOCK, &set, nullptr);
        return;
    }
    notifier_ = new QSocketNotifier(wakeFds[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        char byte;
        (void)!::read(wakeFds[1], &byte, 1);
        if (onSignal_)
            onSignal_();
    });
    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    const sigset_t set = terminationSignals();
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

TerminationSignal::~TerminationSignal()
{
    // The handler goes first, so that it cannot write to a closed descriptor.
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
    delete notifier_;
    for (int& fd : wakeFds) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}

} // namespace vendrok::app
