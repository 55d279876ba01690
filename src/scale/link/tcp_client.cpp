#include "scale/link/tcp_client.h"

#include "scale/link/link_texts.h"
#include "scale/link/poll_wait.h"
#include "scale/link/system_error_text.h"

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

namespace vendrok::scale {

namespace {

// Connect progress is looked at this often, so a stop request or a refusal is
// noticed within one step.
constexpr int kConnectStepMs = 10;

} // namespace

TMySock::~TMySock()
{
    closeDescriptor();
}

void TMySock::fail(int code, std::string text)
{
    failed_ = true;
    errorCode_ = code;
    errorText_ = std::move(text);
}

void TMySock::closeDescriptor()
{
    if (fd_ >= 0) {
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        fd_ = -1;
    }
    connected_ = false;
}

bool TMySock::Connect(std::string_view address, int port, int timeoutMs, const KeepWaiting& keepWaiting)
{
    if (Connected() && address == lastIP_ && port == lastPort_) {
        failed_ = false;
        errorCode_ = 0;
        errorText_.clear();
        return true;
    }
    failed_ = false;
    closeDescriptor();
    timeoutMs_ = timeoutMs;
    const std::string cannotConnect =
        "Ошибка! Не могу подключится к " + std::string(address) + ", порт: " + std::to_string(port);

    // Only a dotted IPv4 address; a host name is never looked up, so it fails
    // at once rather than after the time-out.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    const std::string addressText(address);
    if (port < 0 || port > 65535 || ::inet_aton(addressText.c_str(), &addr.sin_addr) == 0) {
        fail(-1, cannotConnect);
        return false;
    }

    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd_ < 0) {
        fail(errno, "Ошибка! Socket: " + SystemErrorText(errno));
        return false;
    }

    const std::int64_t start = clock_.monotonicMs();
    int rc = ::connect(fd_, reinterpret_cast<const sockaddr*>(&addr), sizeof addr);
    if (rc < 0 && errno != EINPROGRESS && errno != EINTR) {
        // Refused at once (for example a closed port on this machine).
        closeDescriptor();
        fail(-1, cannotConnect);
        return false;
    }
    bool done = rc == 0;
    while (!done) {
        const std::int64_t left = timeoutMs - (clock_.monotonicMs() - start);
        // One last look when the time is up: a connect that completed by then
        // counts.
        const int revents =
            pollWait(fd_, POLLOUT, static_cast<int>(std::clamp<std::int64_t>(left, 0, kConnectStepMs)));
        if (revents < 0)
            break;
        if (revents > 0) {
            int soError = 0;
            socklen_t len = sizeof soError;
            if (::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &soError, &len) < 0 || soError != 0)
                break; // refused or unreachable: reported now, not after the time-out
            done = true;
        } else if (left <= 0 || (keepWaiting && !keepWaiting())) {
            break;
        }
    }
    if (!done) {
        closeDescriptor();
        fail(-1, cannotConnect);
        return false;
    }

    const int one = 1;
    ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    connected_ = true;
    errorCode_ = 0;
    errorText_.clear();
    lastPort_ = port;
    lastIP_ = addressText;
    return true;
}

bool TMySock::reconnect(int limitMs)
{
    const int kept = timeoutMs_;
    const bool ok = Connect(lastIP_, lastPort_, std::min(kept, limitMs));
    timeoutMs_ = kept;
    return ok;
}

void TMySock::Receive(std::string& text, int waitMs)
{
    text.clear();
    receiveSome(text, kReceiveChunk, waitMs);
}

LinkTransport::ReadOutcome TMySock::receiveSome(std::string& into, std::size_t maxBytes, int waitMs)
{
    failed_ = true;
    errorCode_ = -1;
    if (!Connected()) {
        // The read's own time bounds the reconnect and what is left of it the
        // wait, whatever time-out the last connect used.
        const std::int64_t start = clock_.monotonicMs();
        if (!reconnect(std::max(waitMs, 0)))
            return ReadOutcome::Failed;
        waitMs -= static_cast<int>(std::min<std::int64_t>(clock_.monotonicMs() - start, waitMs));
    }
    failed_ = false;
    errorCode_ = 0;
    errorText_.clear();

    const int revents = pollWait(fd_, POLLIN, waitMs);
    if (revents == 0)
        return ReadOutcome::Nothing;
    char buffer[kReceiveChunk];
    ssize_t n;
    do {
        n = ::recv(fd_, buffer, std::min(maxBytes, sizeof buffer), MSG_DONTWAIT);
    } while (n < 0 && errno == EINTR);
    if (n > 0) {
        into.append(buffer, static_cast<std::size_t>(n));
        return ReadOutcome::Data;
    }
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
        return ReadOutcome::Nothing;
    // 0 bytes: the scale closed the connection.
    const int code = n == 0 ? 0 : errno;
    fail(code, "Ошибка! recv: " + SystemErrorText(code == 0 ? EPIPE : code));
    Close();
    return ReadOutcome::Failed;
}

bool TMySock::Send(std::string_view text)
{
    failed_ = true;
    errorCode_ = -1;
    if (!Connected() && !reconnect(timeoutMs_))
        return false;
    std::size_t sent = 0;
    int error = 0;
    while (sent < text.size()) {
        const ssize_t n = ::send(fd_, text.data() + sent, text.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // The kernel's buffer is full: wait for room, but never unbounded.
            if (pollWait(fd_, POLLOUT, timeoutMs_) > 0)
                continue;
            error = ETIMEDOUT;
        } else {
            error = n < 0 ? errno : EPIPE;
        }
        break;
    }
    if (sent < text.size()) {
        fail(error, "Ошибка! " + SystemErrorText(error));
        Close();
        return false;
    }
    failed_ = false;
    errorCode_ = 0;
    errorText_.clear();
    return true;
}

void TMySock::Close()
{
    closeDescriptor();
}

std::string TMySock::closedText() const
{
    return std::string(link_text::kTcpClosedPort) + std::to_string(lastPort_) +
           std::string(link_text::kTcpClosedIp) + lastIP_ + std::string(link_text::kTcpClosedEnd);
}

void TMySock::discardInput()
{
    if (!Connected())
        return;
    char buffer[kReceiveChunk];
    for (;;) {
        const ssize_t n = ::recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n > 0)
            continue;
        if (n < 0 && errno == EINTR)
            continue;
        // A closed connection shows at the next receive, where it is reported.
        return;
    }
}

bool TMySock::inputWaiting(int waitMs)
{
    return Connected() && pollWait(fd_, POLLIN, waitMs) > 0;
}

} // namespace vendrok::scale
