#include "scale/link/serial_port.h"

#include "scale/link/link_texts.h"
#include "scale/link/poll_wait.h"
#include "scale/link/system_error_text.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <utility>

namespace vendrok::scale {

namespace {

// After a byte arrives the read goes on while the line keeps delivering, and
// returns once it has been quiet this long.
constexpr int kQuietGapMs = 1;

speed_t speedFor(int baud)
{
    switch (baud) {
    case 4800:
        return B4800;
    case 9600:
        return B9600;
    case 19200:
        return B19200;
    case 38400:
        return B38400;
    case 57600:
        return B57600;
    case 115200:
        return B115200;
    default:
        return B0;
    }
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ')
        text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ')
        text.remove_suffix(1);
    return text;
}

bool parseInt(std::string_view text, int& value)
{
    if (text.empty())
        return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

} // namespace

std::string canonicalPortName(std::string_view typed)
{
    const std::string_view name = trimmed(typed);
    if (name.find('/') != std::string_view::npos)
        return std::string(name);
    int number = 0;
    if (parseInt(name, number) && number >= 1 && number <= 255)
        return "COM" + std::to_string(number);
    std::string upper(name);
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

std::string serialDevicePath(std::string_view portName)
{
    if (portName.find('/') != std::string_view::npos)
        return std::string(portName);
    int number = 0;
    if (portName.size() > 3 && portName.substr(0, 3) == "COM" && parseInt(portName.substr(3), number) &&
        number >= 1)
        return "/dev/ttyS" + std::to_string(number - 1);
    return {};
}

SerialPort::~SerialPort()
{
    close();
}

int SerialPort::open(const std::string& devicePath, int baud, std::string portName)
{
    name_ = std::move(portName);
    close();
    const speed_t speed = speedFor(baud);
    if (devicePath.empty())
        return lastError_ = ENOENT;
    if (speed == B0)
        return lastError_ = EINVAL;

    // Existing devices only: no O_CREAT, and the checks below before any byte
    // is written.
    const int fd = ::open(devicePath.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return lastError_ = (errno == ENXIO || errno == ENODEV) ? ENOENT : errno == EISDIR ? ENOTTY : errno;
    auto reject = [&](int code) {
        ::close(fd);
        return lastError_ = code;
    };
    struct stat st {};
    if (::fstat(fd, &st) < 0 || !S_ISCHR(st.st_mode))
        return reject(ENOTTY);
    termios tio{};
    if (::tcgetattr(fd, &tio) < 0)
        return reject(ENOTTY);
    // Not shared: a second program (or a second instance) that respects the
    // lock finds the port busy.
    if (::flock(fd, LOCK_EX | LOCK_NB) < 0)
        return reject(EBUSY);
    ::ioctl(fd, TIOCEXCL);

    ::cfmakeraw(&tio);
    tio.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB | CRTSCTS);
    tio.c_cflag |= CS8 | CLOCAL | CREAD;
    tio.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY | INPCK);
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    if (::cfsetispeed(&tio, speed) < 0 || ::cfsetospeed(&tio, speed) < 0 ||
        ::tcsetattr(fd, TCSANOW, &tio) < 0)
        return reject(errno);

    // The scales expect the control lines down, as a port opened without
    // handshaking leaves them. A pseudo-terminal has no such lines.
    int lines = TIOCM_DTR | TIOCM_RTS;
    ::ioctl(fd, TIOCMBIC, &lines);
    ::tcflush(fd, TCIOFLUSH);
    fd_ = fd;
    lastError_ = 0;
    return 0;
}

void SerialPort::close()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

void SerialPort::shutDown()
{
    purge();
    close();
}

std::string SerialPort::closedText() const
{
    return link_text::withValue(link_text::kSerialClosed, name_);
}

std::string SerialPort::failureText() const
{
    return lastError_ != 0 ? SystemErrorText(lastError_) : std::string();
}

void SerialPort::purge()
{
    if (fd_ >= 0)
        ::tcflush(fd_, TCIOFLUSH);
}

bool SerialPort::sendAll(std::string_view bytes)
{
    if (fd_ < 0) {
        lastError_ = EBADF;
        return false;
    }
    // The driver takes the bytes into its buffer; a full buffer is waited for,
    // but never longer than the line needs for the frame, plus a margin.
    const int waitMs = static_cast<int>(3 * bytes.size()) + 1000;
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.data() + sent, bytes.size() - sent);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && pollWait(fd_, POLLOUT, waitMs) > 0)
            continue;
        lastError_ = n < 0 ? errno : EIO;
        // The device went away (the other end hung up, an adapter pulled
        // out): the port is let go, as a read lets it go, so that the next
        // command opens the device anew instead of writing into a dead one.
        // A buffer that did not drain in time leaves the port as it is.
        if (lastError_ != EAGAIN && lastError_ != EWOULDBLOCK)
            close();
        return false;
    }
    return true;
}

LinkTransport::ReadOutcome SerialPort::receiveSome(std::string& into, std::size_t maxBytes, int waitMs)
{
    if (fd_ < 0) {
        lastError_ = EBADF;
        return ReadOutcome::Failed;
    }
    std::size_t got = 0;
    int wait = waitMs;
    char buffer[512];
    while (got < maxBytes) {
        const int revents = pollWait(fd_, POLLIN, wait);
        if (revents <= 0)
            break;
        const ssize_t n = ::read(fd_, buffer, std::min(sizeof buffer, maxBytes - got));
        if (n > 0) {
            into.append(buffer, static_cast<std::size_t>(n));
            got += static_cast<std::size_t>(n);
            wait = kQuietGapMs;
            continue;
        }
        if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK))
            continue;
        if (got > 0)
            break; // report the bytes now; the fault shows at the next read
        // The device went away (a USB adapter pulled, the other end of a
        // pseudo-terminal closed).
        lastError_ = n < 0 ? errno : EIO;
        close();
        return ReadOutcome::Failed;
    }
    return got > 0 ? ReadOutcome::Data : ReadOutcome::Nothing;
}

void SerialPort::discardInput()
{
    if (fd_ < 0)
        return;
    ::tcflush(fd_, TCIFLUSH);
    char buffer[512];
    while (::read(fd_, buffer, sizeof buffer) > 0) {
    }
}

bool SerialPort::inputWaiting(int waitMs)
{
    return fd_ >= 0 && pollWait(fd_, POLLIN, waitMs) > 0;
}

} // namespace vendrok::scale
