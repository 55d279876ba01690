// The scale commands over the program's own TCP client, the one the link
// opens for a scale on the network, with its real connect, against a scale on
// 127.0.0.1 (an ephemeral port) whose listener and connections the input
// scripts: it answers (the simulated scale's framing and handlers, every
// answer replaceable as in the reply targets), closes or resets a connection
// after an answer or a part of one, stalls, refuses, never accepts (its
// accept queue full), accepts and never reads. Judged:
// - the reply targets' checks: an answer the protocol does not allow (here
//   also one a close, a reset or a stall cut short) never ends in a success
//   unless the frame went again, and the sets change only as the command says;
// - with every answer genuine and every connection kept, the result and the
//   records are those of the plain run, whose PLU read holds the scale's goods;
// - a connection the scale closed or reset under a read is a link error in
//   the log ("Ошибка! recv: ..."), a refused or unanswered connect the line
//   "Ошибка! Не могу подключится к ...", and either fails a command that needs
//   the scale. Under a read means an answer the close or the reset cut short
//   (none, or a beginning of it), which the program must go on reading; an
//   answer that came whole but wrong (a byte changed under its check, the
//   CL5000 refusal of a checksum) is refused for what it holds, and nothing
//   need be read on that connection again, so its close may never show: the
//   reply targets' checks judge it (no success unless the frame went again).
//
// A stall costs the command its time-out, so an input that can make the
// program wait gets a short one; the others get a long one, beside which the
// scale always answers at once, and only they are judged on what takes
// time to show (the plain result, the log lines).
//
// Input: four bytes, then the answers' script (harness/scripted_scale.h).
//   byte 0: bits 0-2 the model (of the six), 3-4 the piece the scale writes
//           its answers in (whole, 1, 3, 64 bytes), 5-6 the repeats (0, 1,
//           2, 0), 7 the memory-only write mode;
//   byte 1: the command (harness/reply_commands.h);
//   byte 2: bits 0-2 the listener (Listener; 6 and 7 serve), 3-4 how many
//           connections it serves before it turns so (a refusing one refuses
//           from the first), 5 a PLU read of all departments;
//   byte 3: the count n of the bytes that follow, one per frame the scale
//           takes, saying what becomes of the connection once its answer
//           went out (After; when they run out it is kept).
#include "harness/reply_commands.h"
#include "scale/log/info_window.h"
#include "support/sim_fixture.h"

#include "platform/code_page.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

using namespace vendrok;

namespace {

// What the listener does with the connections past the ones it serves.
enum class Listener : std::uint8_t {
    Serves,
    Refuses,      // nobody listens: the connect is refused at once
    NeverAccepts, // the accept queue is full: the connect hangs
    NeverReads,   // accepted, then neither read nor answered
    ClosesAtOnce, // accepted and closed
    ResetsAtOnce, // accepted and reset
};

// What becomes of a connection once the answer to a frame went out.
enum class After : std::uint8_t {
    Keep,
    Close, // closed (the answer, or the part of it given, was the last)
    Reset, // reset
    Stall, // kept open, but nothing is answered on it any more
};

struct PeerPlan {
    Listener listener = Listener::Serves;
    int served = 0;
    std::size_t piece = 4096;
    std::string after;

    After afterFrame(std::size_t exchange) const
    {
        return exchange < after.size() ? static_cast<After>(static_cast<std::uint8_t>(after[exchange]) % 4)
                                       : After::Keep;
    }
};

void resetAndClose(int fd)
{
    // No FIN and no TIME_WAIT: a reset, as a scale pulled off the network
    // sends on its next packet.
    const linger hard{1, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
    ::close(fd);
}

// The scale's end of the network: a listener on 127.0.0.1 and the
// connections it accepts, on a thread of its own, answering through the
// scripted scale. Everything it keeps is the caller's to read once finish()
// returned.
class ScriptedPeer {
public:
    ScriptedPeer(fuzz::ScriptedScale& scale, PeerPlan plan) : scale_(scale), plan_(std::move(plan))
    {
        listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (listenFd_ < 0 || ::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) < 0 ||
            ::pipe2(wake_, O_CLOEXEC | O_NONBLOCK) < 0) {
            std::perror("the scripted scale cannot listen");
            std::abort();
        }
        socklen_t len = sizeof addr;
        ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        // Bound but not listening: the port stays ours and refuses.
        if (plan_.listener != Listener::Refuses) {
            ::listen(listenFd_, 8);
            accepting_ = true;
            if (plan_.listener == Listener::NeverAccepts && plan_.served == 0)
                stopAccepting();
        }
        thread_ = std::thread([this] { run(); });
    }
    ~ScriptedPeer() { finish(); }
    ScriptedPeer(const ScriptedPeer&) = delete;
    ScriptedPeer& operator=(const ScriptedPeer&) = delete;

    int port() const { return port_; }
    int accepted() const { return accepted_; }
    // A connection was ended or stalled by the script (After), or by a broken
    // answer.
    bool cutShort() const { return cutShort_; }

    // Stops the thread and resets every connection still open.
    void finish()
    {
        if (!thread_.joinable())
            return;
        const char byte = 0;
        [[maybe_unused]] const ssize_t n = ::write(wake_[1], &byte, 1);
        thread_.join();
        for (auto& c : connections_)
            if (c.fd >= 0)
                resetAndClose(c.fd);
        connections_.clear();
        for (int fd : idle_)
            resetAndClose(fd);
        idle_.clear();
        for (int fd : {listenFd_, wake_[0], wake_[1]})
            if (fd >= 0)
                ::close(fd);
    }

private:
    struct Connection {
        int fd = -1;
        std::unique_ptr<scalesim::ProtocolEngine> engine{};
        std::string pending{};
        After end = After::Keep; // Close or Reset: once pending went out
        bool stalled = false;
    };

    // The accept queue is made full and left so: a connect after it hangs.
    void stopAccepting()
    {
        accepting_ = false;
        ::listen(listenFd_, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(static_cast<std::uint16_t>(port_));
        for (int i = 0; i < 3; ++i) {
            const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
            idle_.push_back(fd);
            if (i == 0) {
                // Its handshake fills the queue: once it is done, no other
                // connect gets through.
                pollfd p{fd, POLLOUT, 0};
                while (::poll(&p, 1, -1) < 0 && errno == EINTR) {
                }
            }
        }
    }

    void acceptOne()
    {
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0)
            return;
        ++accepted_;
        const bool turned = accepted_ > plan_.served;
        if (!turned || plan_.listener == Listener::Serves || plan_.listener == Listener::NeverAccepts) {
            const int one = 1;
            ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
            connections_.push_back({.fd = fd, .engine = scale_.newEngine()});
            if (plan_.listener == Listener::NeverAccepts && accepted_ == plan_.served)
                stopAccepting();
            return;
        }
        cutShort_ = true;
        if (plan_.listener == Listener::NeverReads)
            idle_.push_back(fd);
        else if (plan_.listener == Listener::ClosesAtOnce)
            ::close(fd);
        else
            resetAndClose(fd);
    }

    void take(Connection& c)
    {
        char buffer[4096];
        const ssize_t n = ::recv(c.fd, buffer, sizeof buffer, 0);
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            return;
        if (n <= 0) {
            // The program closed it (or reset it).
            ::close(c.fd);
            c.fd = -1;
            return;
        }
        const std::size_t first = scale_.exchanges.size();
        std::string out;
        const bool holds =
            scale_.answer(*c.engine, std::string_view(buffer, static_cast<std::size_t>(n)), out);
        After end = holds ? After::Keep : After::Close;
        for (std::size_t i = first; i < scale_.exchanges.size(); ++i) {
            fuzz::ScriptedExchange& e = scale_.exchanges[i];
            if (c.stalled) {
                e.given.clear();
                e.refused = !e.genuine.value_or(std::string()).empty();
            }
            const After a = plan_.afterFrame(i);
            if (a == After::Reset || (a == After::Close && end != After::Reset) ||
                (a == After::Stall && end == After::Keep))
                end = a;
        }
        if (c.stalled)
            return;
        c.pending += out;
        if (end != After::Keep)
            cutShort_ = true;
        if (end == After::Stall)
            c.stalled = true;
        else if (end != After::Keep)
            c.end = end;
    }

    // One piece of what waits; the connection ends once all went out when
    // the script says so.
    void give(Connection& c)
    {
        if (!c.pending.empty()) {
            const ssize_t n = ::send(c.fd, c.pending.data(), std::min(plan_.piece, c.pending.size()),
                                     MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n > 0)
                c.pending.erase(0, static_cast<std::size_t>(n));
            else if (n < 0 && errno != EINTR && errno != EAGAIN) {
                ::close(c.fd);
                c.fd = -1;
                return;
            }
        }
        if (c.pending.empty() && c.end != After::Keep) {
            if (c.end == After::Reset)
                resetAndClose(c.fd);
            else
                ::close(c.fd);
            c.fd = -1;
        }
    }

    void run()
    {
        for (;;) {
            std::vector<pollfd> fds{{wake_[0], POLLIN, 0}};
            if (accepting_)
                fds.push_back({listenFd_, POLLIN, 0});
            for (const auto& c : connections_) {
                short events = c.end == After::Keep ? POLLIN : 0;
                if (!c.pending.empty() || c.end != After::Keep)
                    events |= POLLOUT;
                fds.push_back({c.fd, events, 0});
            }
            if (::poll(fds.data(), fds.size(), -1) < 0) {
                if (errno == EINTR)
                    continue;
                return;
            }
            if (fds[0].revents != 0)
                return;
            std::size_t i = 1;
            if (accepting_) {
                if (fds[i].revents & POLLIN)
                    acceptOne();
                ++i;
            }
            for (auto it = connections_.begin(); it != connections_.end() && i < fds.size(); ++i) {
                if ((fds[i].revents & (POLLIN | POLLHUP | POLLERR)) && it->end == After::Keep)
                    take(*it);
                if (it->fd >= 0 && (fds[i].revents & POLLOUT))
                    give(*it);
                it = it->fd < 0 ? connections_.erase(it) : std::next(it);
            }
        }
    }

    fuzz::ScriptedScale& scale_;
    const PeerPlan plan_;
    int listenFd_ = -1;
    int port_ = 0;
    int wake_[2] = {-1, -1};
    bool accepting_ = false;
    int accepted_ = 0;
    bool cutShort_ = false;
    std::list<Connection> connections_;
    std::vector<int> idle_; // never read, and the accept queue's fillers
    std::thread thread_;
};

// The time-out of an input that may make the program wait for bytes that
// never come: the CL readers wait 70 ms whatever it says.
constexpr int kShortTimeOutMs = 30;
// The time-out of the others: the scale always answers far sooner.
constexpr int kLongTimeOutMs = 2000;

constexpr const char* kLinkErrors[] = {
    "Ошибка! recv: Подключение было закрыто.",
    "Ошибка! recv: Удаленный хост принудительно разорвал существующее подключение.",
    "Ошибка! Подключение было закрыто.",
    "Ошибка! Удаленный хост принудительно разорвал существующее подключение.",
};

struct TcpInput {
    fuzz::RunOptions options;
    PeerPlan plan;
    std::string_view script;
};

TcpInput readInput(const std::uint8_t* data, std::size_t size)
{
    static constexpr scale::ScaleModel kModels[] = {scale::ScaleModel::LP15,     scale::ScaleModel::LP16,
                                                    scale::ScaleModel::CL5000,   scale::ScaleModel::CL5000J,
                                                    scale::ScaleModel::CL5000JR, scale::ScaleModel::CL3000};
    static constexpr std::size_t kPieces[] = {4096, 1, 3, 64};
    static constexpr int kRepeats[] = {0, 1, 2, 0};
    static constexpr Listener kListeners[] = {
        Listener::Serves,       Listener::Refuses,      Listener::NeverAccepts, Listener::NeverReads,
        Listener::ClosesAtOnce, Listener::ResetsAtOnce, Listener::Serves,       Listener::Serves};
    TcpInput in;
    fuzz::RunOptions& o = in.options;
    o.model = kModels[(data[0] & 7) % 6];
    o.repeats = kRepeats[(data[0] >> 5) & 3];
    o.mode = (data[0] & 0x80) ? scale::WriteMode::MemoryOnly : scale::WriteMode::ScaleAndMemory;
    o.command = static_cast<fuzz::Command>(data[1] % fuzz::kCommandCount);
    o.allDepartments = (data[2] & 0x20) != 0;
    in.plan.piece = kPieces[(data[0] >> 3) & 3];
    in.plan.listener = kListeners[data[2] & 7];
    in.plan.served = in.plan.listener == Listener::Refuses ? 0 : (data[2] >> 3) & 3;
    const std::size_t afterCount = std::min<std::size_t>(data[3], size - 4);
    in.plan.after.assign(reinterpret_cast<const char*>(data) + 4, afterCount);
    in.script = std::string_view(reinterpret_cast<const char*>(data) + 4 + afterCount, size - 4 - afterCount);
    return in;
}

// Whether the input can leave the program waiting for bytes that never come:
// a listener that takes no frame, an answer the script changed or left out
// on a connection that stays, or a stall.
bool mayWait(const TcpInput& in)
{
    if (in.plan.listener == Listener::NeverAccepts || in.plan.listener == Listener::NeverReads)
        return true;
    fuzz::ReplyScript script(in.script);
    for (std::size_t i = 0; !script.done() || i < in.plan.after.size(); ++i) {
        const fuzz::ReplyKind kind = script.next().kind;
        const After after = in.plan.afterFrame(i);
        if (after == After::Stall)
            return true;
        const bool ends = after != After::Keep || kind == fuzz::ReplyKind::Broken;
        if (!ends && kind != fuzz::ReplyKind::Genuine)
            return true;
    }
    return false;
}

// An answer that stops short of the genuine one (none, or a beginning of
// it): the program waits for the rest, and so meets the connection's end.
// A CL5000J-family reply ends at ":", one byte and a carriage return, which a
// beginning of one may show already: then the reader rightly stops there.
bool cutShort(scalesim::Generation generation, const fuzz::ScriptedExchange& e)
{
    const std::string genuine = e.genuine.value_or(std::string());
    const std::string& given = e.given;
    if (given.size() >= genuine.size() || !genuine.starts_with(given))
        return false;
    const std::size_t n = given.size();
    return !(generation == scalesim::Generation::CL5000J && n > 5 && given[n - 1] == '\r' &&
             given[n - 3] == ':');
}

bool logHolds(const std::vector<std::string>& lines, std::string_view line)
{
    return std::ranges::find(lines, line) != lines.end();
}

bool logHoldsLinkError(const std::vector<std::string>& lines)
{
    return std::ranges::any_of(kLinkErrors, [&](const char* error) { return logHolds(lines, error); });
}

class TcpTarget {
public:
    TcpTarget() : pause_(h_.clock), startMemory_(fuzz::startingScaleMemory())
    {
        h_.prompts.defaultAnswer = {true, scale::DialogResultCode::Yes};
        h_.ctx.Link.setPause(pause_);
        // The link's own TCP client is what runs here: it takes no maker, and
        // the connection parameters name only this target's listener on
        // 127.0.0.1.
        h_.ctx.Link.setTransportMaker({});
    }

    void run(const std::uint8_t* data, std::size_t size)
    {
        if (size < 4)
            return;
        const TcpInput in = readInput(data, size);
        const Run& plain = reference(in.options);
        const bool waits = mayWait(in);
        const fuzz::Outcome before = startState();
        const Run r = runOnce(in.options, in.plan, in.script, waits ? kShortTimeOutMs : kLongTimeOutMs);
        const fuzz::Outcome& after = r.outcome;
        fuzz::traceExchanges(in.options, r.exchanges, after.ok);
        static const bool tracing = std::getenv("VENDROK_FUZZ_TRACE") != nullptr;
        for (const auto& line : tracing ? r.log : std::vector<std::string>())
            std::fprintf(stderr, "  log: %s\n", line.c_str());

        fuzz::checkExchanges(r.exchanges, after, r.exchanges.size(), -1);
        fuzz::checkSets(in.options, before, after);
        const bool needsScale = !plain.exchanges.empty();
        const Listener listener = in.plan.listener;
        // The listener turned on the first connection.
        const bool deaf = in.plan.served == 0 && listener != Listener::Serves;
        if (deaf && needsScale && after.ok)
            fuzz::fail("a success over a connection that never answered");
        const std::string cannotConnect =
            "Ошибка! Не могу подключится к 127.0.0.1, порт: " + std::to_string(r.port);
        if (deaf && (listener == Listener::Refuses || listener == Listener::NeverAccepts) && needsScale &&
            !logHolds(r.log, cannotConnect))
            fuzz::fail("a connect that failed is not in the log");
        if (waits)
            return;
        // A connection reset the moment it was made may fail the connect
        // itself.
        if (deaf && needsScale &&
            (listener == Listener::ClosesAtOnce || listener == Listener::ResetsAtOnce) &&
            !logHoldsLinkError(r.log) && !logHolds(r.log, cannotConnect))
            fuzz::fail("a connection the scale closed is not in the log");
        // A read that a close or a reset cut short shows as a link error.
        const scalesim::Generation generation = test::simGeneration(in.options.model);
        bool clean = true;
        for (const auto& e : r.exchanges) {
            if (clean && e.refused && cutShort(generation, e) && !logHoldsLinkError(r.log))
                fuzz::fail("an answer a closed connection cut short is not in the log as a link error");
            clean = clean && (e.given.empty() || e.given == e.genuine);
        }
        const bool allGenuine = !r.cutShort && std::ranges::all_of(r.exchanges, [](const auto& e) {
            return e.given == e.genuine.value_or(std::string());
        });
        if (allGenuine && (listener == Listener::Serves || (!deaf && r.accepted <= in.plan.served))) {
            if (!(after == plain.outcome))
                fuzz::fail("genuine answers over TCP gave another result than the plain run");
            if (requests(r) != requests(plain))
                fuzz::fail("genuine answers over TCP took other frames than the plain run");
        }
    }

    // Seeds: each model's commands with genuine answers, and each way a
    // connection fails.
    void writeSeeds(const std::string& folder);

private:
    struct Run {
        fuzz::Outcome outcome;
        std::vector<fuzz::ScriptedExchange> exchanges;
        std::vector<std::string> log;
        int port = 0;
        int accepted = 0;
        bool cutShort = false;
    };

    static std::vector<std::string> requests(const Run& r)
    {
        std::vector<std::string> out;
        for (const auto& e : r.exchanges)
            out.push_back(e.request);
        return out;
    }

    fuzz::ScriptedScale& scaleFor(scalesim::Generation generation)
    {
        auto& scale = scales_[generation];
        if (!scale)
            scale = std::make_unique<fuzz::ScriptedScale>(generation, h_.clock);
        return *scale;
    }

    fuzz::Outcome startState()
    {
        fuzz::fillProgramSets(h_.ctx);
        fuzz::Outcome o;
        o.goods = fuzz::recordsOf(h_.ctx.Records.goods());
        o.messages = fuzz::recordsOf(h_.ctx.Records.messages());
        return o;
    }

    Run runOnce(const fuzz::RunOptions& o, const PeerPlan& plan, std::string_view script, int timeOutMs)
    {
        h_.ctx.Link.CloseLink();
        h_.ctx.Log.setSink(std::make_unique<scale::MemoryLogSink>());
        h_.ctx.AbortFlag = 0;
        h_.clock.set(platform::encodeDateTime({2024, 3, 5, 14, 5, 0, 0}));
        fuzz::fillProgramSets(h_.ctx);
        fuzz::ScriptedScale& scale = scaleFor(test::simGeneration(o.model));
        scale.start(script, startMemory_, 1);
        ScriptedPeer peer(scale, plan);
        auto& params = h_.connectionSettings.connectionParams;
        params.Model = o.model;
        params.Link = scale::LinkKind::Tcp;
        params.CAS_IP_or_COM = "127.0.0.1";
        params.CAS_Port = peer.port();
        params.CAS_TimeOut = timeOutMs;
        params.CAS_Rep = o.repeats;
        Run r;
        {
            scale::ScaleSession session(h_.ctx);
            r.outcome = fuzz::runCommand(session, o);
        }
        if (h_.ctx.BusyDepth != 0)
            fuzz::fail("the busy state outlived the command");
        peer.finish();
        r.exchanges = std::move(scale.exchanges);
        scale.exchanges.clear();
        r.port = peer.port();
        r.accepted = peer.accepted();
        r.cutShort = peer.cutShort();
        h_.ctx.Log.writeQueuedLines();
        r.log = test::logTextLines(h_.log());
        return r;
    }

    // The run with every answer genuine and the connection kept, once per
    // model, command and mode.
    const Run& reference(const fuzz::RunOptions& o)
    {
        auto found = references_.find(o.key());
        if (found != references_.end())
            return found->second;
        fuzz::RunOptions plain;
        plain.model = o.model;
        plain.command = o.command;
        plain.mode = o.mode;
        plain.allDepartments = o.allDepartments;
        Run r = runOnce(plain, PeerPlan{}, {}, kLongTimeOutMs);
        if (plain.command == fuzz::Command::ReadPlu && plain.mode == scale::WriteMode::ScaleAndMemory) {
            const auto& record = std::get<scale::GoodsRecord>(r.outcome.record);
            if (!r.outcome.ok || record.PLU != fuzz::kPlu ||
                record.Price != startMemory_.goods.at(fuzz::kPlu).price)
                fuzz::fail("the plain PLU read over TCP does not hold the scale's goods");
        }
        return references_.emplace(o.key(), std::move(r)).first->second;
    }

    fuzz::MemoryHarness h_;
    fuzz::ClockPause pause_;
    scalesim::ScaleMemory startMemory_;
    std::map<scalesim::Generation, std::unique_ptr<fuzz::ScriptedScale>> scales_;
    std::map<decltype(fuzz::RunOptions{}.key()), Run> references_;
};

// One seed: the header's four bytes, the bytes saying what becomes of the
// connection after each frame, and the answers' script.
struct Seed {
    const char* name;
    int command;
    std::uint8_t piece = 0;
    std::uint8_t repeats = 0;
    Listener listener = Listener::Serves;
    std::uint8_t served = 0;
    std::string after{};
    std::string script{};
};

std::string cutStep(std::size_t at)
{
    return std::string{static_cast<char>(fuzz::ReplyKind::Cut), static_cast<char>(at >> 8),
                       static_cast<char>(at & 0xFF)};
}

void TcpTarget::writeSeeds(const std::string& folder)
{
    using C = fuzz::Command;
    const auto c = [](C command) { return static_cast<int>(command); };
    const char close = static_cast<char>(After::Close), reset = static_cast<char>(After::Reset),
               stall = static_cast<char>(After::Stall), keep = static_cast<char>(After::Keep);
    const std::string silent(1, static_cast<char>(fuzz::ReplyKind::Silent));
    const std::string broken(1, static_cast<char>(fuzz::ReplyKind::Broken));
    const std::string genuine(1, static_cast<char>(fuzz::ReplyKind::Genuine));
    const Seed everyModel[] = {
        {.name = "read-plu", .command = c(C::ReadPlu)},
        {.name = "read-plu-range-piece-1", .command = c(C::ReadPluRange), .piece = 1},
        {.name = "write-plu-piece-3", .command = c(C::WritePlu), .piece = 2},
        {.name = "status", .command = c(C::Status)},
        {.name = "cut-close", .command = c(C::ReadPlu), .after = {close}, .script = cutStep(3)},
        {.name = "genuine-reset-repeat", .command = c(C::ReadPlu), .repeats = 1, .after = {reset}},
        {.name = "silent-reset",
         .command = c(C::WritePlu),
         .after = {keep, reset},
         .script = genuine + silent},
        {.name = "broken-repeat-refused",
         .command = c(C::ReadPlu),
         .repeats = 2,
         .listener = Listener::ClosesAtOnce,
         .served = 1,
         .script = broken},
        {.name = "stall-range", .command = c(C::ReadPluRange), .after = {keep, stall}},
    };
    const Seed someModels[] = {
        {.name = "refused", .command = c(C::ReadPlu), .listener = Listener::Refuses},
        {.name = "never-accepts", .command = c(C::ReadPlu), .listener = Listener::NeverAccepts},
        {.name = "never-reads", .command = c(C::ReadPlu), .listener = Listener::NeverReads},
        {.name = "closes-at-once", .command = c(C::ReadPlu), .listener = Listener::ClosesAtOnce},
        {.name = "resets-at-once",
         .command = c(C::ReadPlu),
         .repeats = 1,
         .listener = Listener::ResetsAtOnce},
        {.name = "cut-reconnect-hangs",
         .command = c(C::ReadPlu),
         .repeats = 1,
         .listener = Listener::NeverAccepts,
         .served = 1,
         .after = {close},
         .script = cutStep(1)},
    };
    static constexpr const char* kModelNames[] = {"lp15", "lp16", "cl5000", "cl5000j", "cl5000jr", "cl3000"};
    const auto write = [&](int model, const Seed& s) {
        std::string seed;
        seed += static_cast<char>(model | s.piece << 3 | s.repeats << 5);
        seed += static_cast<char>(s.command);
        seed += static_cast<char>(static_cast<int>(s.listener) | s.served << 3);
        seed += static_cast<char>(s.after.size());
        seed += s.after + s.script;
        const std::string name = folder + "/" + kModelNames[model] + "-" + s.name;
        if (FILE* f = std::fopen(name.c_str(), "wb")) {
            std::fwrite(seed.data(), 1, seed.size(), f);
            std::fclose(f);
        }
    };
    for (int model = 0; model < 6; ++model)
        for (const Seed& s : everyModel)
            write(model, s);
    for (int model : {1, 3})
        for (const Seed& s : someModels)
            write(model, s);
}

TcpTarget* target = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    target = new TcpTarget;
    if (const char* folder = std::getenv("VENDROK_FUZZ_WRITE_SEEDS"))
        target->writeSeeds(folder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    target->run(data, size);
    return 0;
}
