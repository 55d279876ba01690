/*
 * Runs a simulated scale on a background thread, over loopback TCP or a pseudo-terminal. listenTcp
 * or openPty opens the descriptors and starts run(), which polls them and hands each chunk read to
 * serve(); there the connection's engine turns bytes into exchanges, the faults are applied and
 * the answers written. mutex_ guards the state shared with callers, and holdMutex_ only the gate
 * for held answers. epoch_ counts the forgetInput calls, so that bytes read before one can be told
 * from those after it.
 */
#include "scalesim/simulator.h"

#include "scalesim/protocol_engine.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <pty.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <list>
#include <stdexcept>
#include <vector>

namespace vendrok::scalesim {

namespace {

using Clock = std::chrono::steady_clock;

// Loops because one call may take only part of the bytes. A failure is not reported to the caller.
void writeAll(int fd, bool socket, std::string_view bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        // MSG_NOSIGNAL turns a write to a closed socket into an error, where SIGPIPE would end the
        // process.
        const ssize_t n = socket ? ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL)
                                 : ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EAGAIN) {
            // The terminal is non-blocking; waiting up to 100 ms for room keeps this loop from
            // spinning.
            pollfd p{fd, POLLOUT, 0};
            ::poll(&p, 1, 100);
            continue;
        }
        return; // the program went away; nothing to answer to
    }
}

} // namespace

// One line to the program, with an engine of its own, so half-received frames of two connections
// do not mix. A socket is closed by run(), the terminal's descriptor by stop().
struct Simulator::Connection {
    int fd;
    bool socket;
    std::unique_ptr<ProtocolEngine> engine;
    // The zero value means that nothing has come yet, so the first chunk is not taken for one
    // after a long silence.
    Clock::time_point lastInput{};
    bool closed = false;
    // The epoch the engine's buffered bytes belong to.
    std::uint64_t epoch = 0;
};

Simulator::Simulator(Generation generation) : generation_(generation)
{
    installDefaultHandlers(handlers_);
}

Simulator::~Simulator()
{
    // The thread must be joined first: destroying a joinable std::thread terminates the process.
    stop();
}

void Simulator::setFaults(const Faults& faults)
{
    {
        // Released before holdMutex_ is taken; the two locks are not nested anywhere here.
        std::lock_guard lock(mutex_);
        faults_ = faults;
        // Replies are counted anew for each fault setting.
        replyIndex_ = 0;
    }
    if (faults.kind == Faults::Kind::Hold && running_) {
        std::lock_guard lock(holdMutex_);
        // Closes the gate again, which an earlier releaseHeld left open.
        released_ = false;
    }
}

void Simulator::setScaleNumber(int number)
{
    std::lock_guard lock(mutex_);
    scaleNumber_ = number;
}

void Simulator::setFrameResetMs(int ms)
{
    std::lock_guard lock(mutex_);
    frameResetMs_ = ms;
}

void Simulator::forgetInput()
{
    std::lock_guard lock(mutex_);
    ++epoch_;
    // waitTaken therefore counts the bytes taken since the last forgetInput.
    taken_ = 0;
    // The thread reads and answers under the lock too, so nothing it has not
    // yet read can slip past this drain, and no answer to a forgotten frame
    // reaches the program after it: one written already waits unread at the
    // program's end of the line, and goes with the line.
    if (ptyMaster_ >= 0) {
        char buffer[4096];
        while (::read(ptyMaster_, buffer, sizeof buffer) > 0) {
        }
    }
    if (ptySlave_ >= 0)
        ::tcflush(ptySlave_, TCIFLUSH);
}

std::uint64_t Simulator::bytesTaken() const
{
    std::lock_guard lock(mutex_);
    return taken_;
}

bool Simulator::waitTaken(std::uint64_t count, std::chrono::milliseconds deadline)
{
    std::unique_lock lock(mutex_);
    // The wait gives up the lock, so serve() can go on. The result is false when the deadline
    // passes first. Bytes count only once the engine has been fed, but their answers may still be
    // unsent.
    return takenGrew_.wait_for(lock, deadline, [&] { return taken_ >= count; });
}

void Simulator::withState(const std::function<void(HandlerTables&, ScaleMemory&)>& f)
{
    // Input is neither read nor answered while f runs, so f sees and changes a consistent state.
    std::lock_guard lock(mutex_);
    f(handlers_, memory_);
}

int Simulator::connectionCount() const
{
    std::lock_guard lock(mutex_);
    // Counts the sockets accepted; one that closes is not subtracted, and the terminal is not
    // counted.
    return connections_;
}

int Simulator::listenTcp(int port)
{
    if (running_)
        throw std::runtime_error("the simulated scale is already running");
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listenFd_ < 0)
        throw std::runtime_error("socket failed");
    // Lets a port be bound again while connections of an earlier run linger in TIME_WAIT.
    const int one = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) < 0 || ::listen(listenFd_, 8) < 0)
        throw std::runtime_error("cannot listen on 127.0.0.1");
    // With port 0 the system picks a free port, and this reads back which one.
    socklen_t len = sizeof addr;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // Made before the thread starts, since run() polls its read end.
    if (::pipe2(wakePipe_, O_CLOEXEC | O_NONBLOCK) < 0)
        throw std::runtime_error("pipe failed");
    running_ = true;
    thread_ = std::make_unique<std::thread>([this] { run(); });
    return port_;
}

std::string Simulator::openPty()
{
    if (running_)
        throw std::runtime_error("the simulated scale is already running");
    char name[256] = {};
    // The slave end stays open here as well, so the line survives the program closing its own end;
    // on Linux the master's reads would otherwise fail.
    if (::openpty(&ptyMaster_, &ptySlave_, name, nullptr, nullptr) < 0)
        throw std::runtime_error("openpty failed");
    // The line as a scale's port is: raw bytes, no echo, no translation.
    termios tio{};
    ::tcgetattr(ptySlave_, &tio);
    ::cfmakeraw(&tio);
    ::tcsetattr(ptySlave_, TCSANOW, &tio);
    ::fcntl(ptyMaster_, F_SETFL, ::fcntl(ptyMaster_, F_GETFL) | O_NONBLOCK);
    ::fcntl(ptyMaster_, F_SETFD, FD_CLOEXEC);
    ::fcntl(ptySlave_, F_SETFD, FD_CLOEXEC);
    ptyPath_ = name;
    {
        std::lock_guard lock(mutex_);
        taken_ = 0;
    }
    if (::pipe2(wakePipe_, O_CLOEXEC | O_NONBLOCK) < 0)
        throw std::runtime_error("pipe failed");
    running_ = true;
    thread_ = std::make_unique<std::thread>([this] { run(); });
    return ptyPath_;
}

void Simulator::wake()
{
    const char byte = 0;
    // The result can be ignored: a full pipe already holds a wake the thread has not read.
    [[maybe_unused]] const ssize_t n = ::write(wakePipe_[1], &byte, 1);
}

void Simulator::releaseHeld()
{
    {
        std::lock_guard lock(holdMutex_);
        // Set under the lock, so a waiting serve() cannot miss the notification between its test
        // and its sleep.
        released_ = true;
    }
    holdReleased_.notify_all();
}

void Simulator::stop()
{
    if (!running_)
        return;
    // The order matters. The flag must fall before the wake, or the thread would drain the pipe
    // and poll again. A held answer must be released, or the join would never return. The
    // descriptors are closed only after the join, because the thread uses them until then.
    running_ = false;
    releaseHeld();
    wake();
    thread_->join();
    thread_.reset();
    for (int* fd : {&listenFd_, &ptyMaster_, &ptySlave_, &wakePipe_[0], &wakePipe_[1]}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
}

void Simulator::run()
{
    // Used by this thread alone, so the list needs no lock; the lock below is for epoch_.
    std::list<Connection> connections;
    if (ptyMaster_ >= 0) {
        std::lock_guard lock(mutex_);
        connections.push_back({ptyMaster_, false, makeEngine(generation_), {}, false, epoch_});
    }
    for (;;) {
        std::vector<pollfd> fds;
        // The order is the pipe, the listener if there is one, then the connections as listed; the
        // index i walks the same order below.
        fds.push_back({wakePipe_[0], POLLIN, 0});
        if (listenFd_ >= 0)
            fds.push_back({listenFd_, POLLIN, 0});
        for (const auto& c : connections)
            fds.push_back({c.fd, POLLIN, 0});
        if (::poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR)
            return;
        if (fds[0].revents != 0) {
            char drain[16];
            // Empties the pipe, so several wakes cost one round.
            while (::read(wakePipe_[0], drain, sizeof drain) > 0) {
            }
            if (!running_)
                break;
        }
        std::size_t i = 1;
        if (listenFd_ >= 0) {
            if (fds[i].revents & POLLIN) {
                const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
                if (fd >= 0) {
                    // Short answers go out at once instead of waiting to be joined with later
                    // ones.
                    const int one = 1;
                    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
                    std::lock_guard lock(mutex_);
                    connections.push_back({fd, true, makeEngine(generation_), {}, false, epoch_});
                    ++connections_;
                }
            }
            ++i;
        }
        for (auto it = connections.begin(); it != connections.end(); ++i) {
            Connection& c = *it;
            // A connection accepted in this round has no entry in fds yet; the bound skips it
            // until the next poll.
            if (i < fds.size() && fds[i].revents != 0) {
                char buffer[4096];
                ssize_t n = 0;
                std::uint64_t epoch = 0;
                {
                    // Read under the lock, so that a forgetInput comes wholly
                    // before or after the read.
                    std::lock_guard lock(mutex_);
                    epoch = epoch_;
                    // Neither read may block, since the lock is held: the socket is told so per
                    // call, the terminal was set so in openPty.
                    n = c.socket ? ::recv(c.fd, buffer, sizeof buffer, MSG_DONTWAIT)
                                 : ::read(c.fd, buffer, sizeof buffer);
                }
                if (n > 0)
                    serve(c, std::string(buffer, static_cast<std::size_t>(n)), epoch);
                else if (c.socket && (n == 0 || (errno != EINTR && errno != EAGAIN)))
                    c.closed = true;
            }
            // The mark comes from the read above or from a Drop fault in serve().
            if (c.closed && c.socket) {
                ::close(c.fd);
                it = connections.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (auto& c : connections)
        if (c.socket)
            ::close(c.fd);
}

// Works in two steps: the answers are prepared under the lock, then sent after it is released, so
// a slow or held answer does not block the callers of the other methods.
void Simulator::serve(Connection& connection, const std::string& bytes, std::uint64_t epoch)
{
    struct Outgoing {
        std::string bytes;
        int delayMs;
        bool held = false;
    };
    std::vector<Outgoing> outgoing;
    {
        std::lock_guard lock(mutex_);
        // Read before the scale was told to forget: as if never received.
        if (epoch != epoch_)
            return;
        // These bytes are new, but the engine may still hold half a frame from before forgetInput.
        if (connection.epoch != epoch_) {
            connection.engine->reset();
            connection.epoch = epoch_;
        }
        const auto now = Clock::now();
        // Measures the silence between two chunks, not the age of the frame, so a slow but steady
        // sender is not cut off.
        if (connection.lastInput != Clock::time_point{} &&
            now - connection.lastInput > std::chrono::milliseconds(frameResetMs_))
            connection.engine->reset();
        connection.lastInput = now;

        std::vector<SimExchange> exchanges;
        SimContext context{handlers_, memory_, scaleNumber_};
        connection.engine->feed(bytes, context, exchanges);
        for (auto& exchange : exchanges) {
            // Logged before the faults, so a request left unanswered shows up too.
            frames_.add(FrameRecord::Direction::Received, exchange.request);
            if (!exchange.reply)
                continue;
            std::string reply = std::move(*exchange.reply);
            int delayMs = 0;
            bool held = false;
            // Only exchanges with a reply advance the index, whatever the fault kind.
            if (faults_.touches(replyIndex_++)) {
                switch (faults_.kind) {
                case Faults::Kind::None:
                    break;
                case Faults::Kind::Silent:
                    continue;
                // Answers queued earlier in this chunk still go out before run() closes the
                // socket. On the terminal this equals Silent.
                case Faults::Kind::Drop:
                    if (connection.socket)
                        connection.closed = true;
                    continue;
                case Faults::Kind::Slow:
                    delayMs = faults_.delayMs;
                    break;
                case Faults::Kind::Hold:
                    held = true;
                    break;
                case Faults::Kind::HalfReply:
                    // Rounds down: 9 bytes leave 4, and a single byte leaves none.
                    reply.resize(reply.size() / 2);
                    break;
                case Faults::Kind::Garble: {
                    const int size = static_cast<int>(reply.size());
                    // A negative index counts from the end: -1 in a reply of 10 bytes is byte 9.
                    // An index outside the reply changes nothing; inside it, inverting all bits
                    // guarantees a different byte.
                    const int at = faults_.garbleIndex < 0 ? size + faults_.garbleIndex : faults_.garbleIndex;
                    if (at >= 0 && at < size)
                        reply[static_cast<std::size_t>(at)] =
                            static_cast<char>(~reply[static_cast<std::size_t>(at)]);
                    break;
                }
                }
            }
            // After a Drop the later replies of the same chunk are not queued.
            if (connection.closed)
                break;
            outgoing.push_back({std::move(reply), delayMs, held});
        }
        taken_ += bytes.size();
    }
    // Told before sending, so a test can wait for the request to be taken while its answer is
    // still held.
    takenGrew_.notify_all();
    for (const auto& out : outgoing) {
        if (out.delayMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(out.delayMs));
        if (out.held) {
            std::unique_lock lock(holdMutex_);
            // stop() opens this gate as well.
            holdReleased_.wait(lock, [this] { return released_; });
        }
        // On the line an answer goes out whole before the scale can be told
        // to forget (forgetInput), or not at all.
        std::unique_lock lock(mutex_, std::defer_lock);
        if (!connection.socket)
            lock.lock();
        // A forgetInput during the delay or hold makes this answer and those after it stale, so
        // all are dropped.
        if (!connection.socket && epoch != epoch_)
            return;
        if (!out.bytes.empty())
            writeAll(connection.fd, connection.socket, out.bytes);
        // Records the answer as the fault left it, even when it is empty.
        frames_.add(FrameRecord::Direction::Sent, out.bytes);
    }
}

} // namespace vendrok::scalesim
