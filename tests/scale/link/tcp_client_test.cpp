#include "scale/link/tcp_client.h"

#include "platform/clock.h"

#include "scalesim/reply_builders.h"
#include "scalesim/simulator.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>

namespace {

using namespace vendrok;
using scale::TMySock;

// A port on this machine that nobody listens on.
int closedPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

// The time the client sees: each reading finds stepMs more gone (0: time
// stands still). Where a test asks how long the client waited, its answer is
// counted in readings of this clock, which no busy machine can stretch.
class StepClock final : public platform::Clock {
public:
    explicit StepClock(std::int64_t stepMs) : stepMs_(stepMs) {}
    platform::DateTime now() const override { return 0; }
    std::int64_t monotonicMs() const override
    {
        ++readings;
        return ms_ += stepMs_;
    }
    mutable int readings = 0;

private:
    std::int64_t stepMs_;
    mutable std::int64_t ms_ = 0;
};

long msSince(std::chrono::steady_clock::time_point start)
{
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
            .count());
}

TEST(TcpClient, SameAddressAndPortKeepTheConnectionAnotherRemakesIt)
{
    scalesim::Simulator a(scalesim::Generation::LP16), b(scalesim::Generation::LP16);
    const int portA = a.listenTcp(), portB = b.listenTcp();
    TMySock sock;
    ASSERT_TRUE(sock.Connect("127.0.0.1", portA, 1000));
    ASSERT_TRUE(sock.Connect("127.0.0.1", portA, 1000));
    ASSERT_TRUE(sock.Send("\x89"));
    a.frames().waitReceived(1, std::chrono::seconds(2));
    EXPECT_EQ(a.connectionCount(), 1);
    ASSERT_TRUE(sock.Connect("127.0.0.1", portB, 1000));
    EXPECT_EQ(sock.LastPort(), portB);
    ASSERT_TRUE(sock.Send("\x89"));
    b.frames().waitReceived(1, std::chrono::seconds(2));
    EXPECT_EQ(b.connectionCount(), 1);
}

// Refused at once, not after the time-out; a host name is never looked up.
TEST(TcpClient, RefusedOrNamedHostFailsAtOnceWithTheConnectMessage)
{
    const int port = closedPort();
    for (const char* address : {"127.0.0.1", "localhost"}) {
        // Time stands still: only the refusal can end the connect, and it
        // must, before anything waits.
        StepClock frozen(0);
        TMySock sock(frozen);
        int asked = 0;
        EXPECT_FALSE(sock.Connect(address, port, 5000, [&] { return ++asked < 1000; }));
        EXPECT_EQ(asked, 0);
        EXPECT_EQ(sock.ErrorCode(), -1);
        EXPECT_EQ(sock.ErrorText(), std::string("Ошибка! Не могу подключится к ") + address +
                                        ", порт: " + std::to_string(port));
        EXPECT_FALSE(sock.Connected());
    }
}

// A listener on this machine whose accept queue is full: the kernel drops
// further connection requests, so a connect to it neither succeeds nor fails.
class FullListener {
public:
    // Filled at once unless told otherwise; fill() fills it later.
    explicit FullListener(bool fillNow = true)
    {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        addr_.sin_family = AF_INET;
        addr_.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&addr_), sizeof addr_);
        ::listen(listener_, 0);
        socklen_t len = sizeof addr_;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr_), &len);
        if (fillNow)
            fill();
    }
    ~FullListener()
    {
        for (int fd : fillers_)
            if (fd >= 0)
                ::close(fd);
        ::close(listener_);
    }
    void fill()
    {
        for (int& fd : fillers_) {
            fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            ::connect(fd, reinterpret_cast<sockaddr*>(&addr_), sizeof addr_);
        }
    }
    int fd() const { return listener_; }
    int port() const { return ntohs(addr_.sin_port); }

private:
    int listener_ = -1;
    sockaddr_in addr_{};
    int fillers_[3] = {-1, -1, -1};
};

TEST(TcpClient, ConnectEndsAtItsTimeOutOrAtAStopRequest)
{
    FullListener hanging;
    {
        // A real time-out is waited whole.
        TMySock sock;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(sock.Connect("127.0.0.1", hanging.port(), 200));
        EXPECT_GE(msSince(start), 195);
        EXPECT_EQ(sock.ErrorText(),
                  "Ошибка! Не могу подключится к 127.0.0.1, порт: " + std::to_string(hanging.port()));
    }
    {
        // 50 ms go by between two looks: the fourth look finds the 200 ms
        // gone and ends it, having asked whether to wait on at the three
        // before.
        StepClock clock(50);
        TMySock sock(clock);
        int asked = 0;
        EXPECT_FALSE(sock.Connect("127.0.0.1", hanging.port(), 200, [&] { return ++asked < 1000; }));
        EXPECT_EQ(asked, 3);
    }
    {
        // Time stands still: only the stop request ends it.
        StepClock frozen(0);
        TMySock sock(frozen);
        int asked = 0;
        EXPECT_FALSE(sock.Connect("127.0.0.1", hanging.port(), 5000, [&] { return ++asked < 3; }));
        EXPECT_EQ(asked, 3);
    }
}

// A receive that has to reconnect first keeps to its own wait, though the
// last connect allowed much longer.
TEST(TcpClient, ReconnectInsideAReceiveKeepsToTheReceivesWait)
{
    FullListener listener(false);
    const int port = listener.port();

    // 10 ms go by between two looks at the clock: a reconnect bounded by
    // the receive's 150 ms looks about 15 times, one by the connect's 5000
    // ms some 500 times.
    StepClock clock(10);
    TMySock sock(clock);
    ASSERT_TRUE(sock.Connect("127.0.0.1", port, 5000));
    const int accepted = ::accept(listener.fd(), nullptr, nullptr);
    listener.fill(); // from now on a new connect hangs
    ::close(accepted);
    std::string text;
    sock.Receive(text, 1000);
    ASSERT_FALSE(sock.Connected());

    clock.readings = 0;
    sock.Receive(text, 150);
    EXPECT_LE(clock.readings, 20);
    EXPECT_TRUE(text.empty());
    EXPECT_TRUE(sock.Failed());
    EXPECT_EQ(sock.TimeoutMs(), 5000);
}

TEST(TcpClient, ReceiveWithNothingToReadWaitsAndDoesNotFail)
{
    scalesim::Simulator scale(scalesim::Generation::LP16);
    TMySock sock;
    ASSERT_TRUE(sock.Connect("127.0.0.1", scale.listenTcp(), 1000));
    std::string text = "old";
    const auto start = std::chrono::steady_clock::now();
    sock.Receive(text, 50);
    EXPECT_GE(msSince(start), 45);
    EXPECT_TRUE(text.empty());
    EXPECT_FALSE(sock.Failed());
}

// The peer closing makes the next receive fail; the send after it reconnects.
TEST(TcpClient, PeerCloseFailsTheReceiveAndTheNextSendReconnects)
{
    scalesim::Simulator scale(scalesim::Generation::LP16);
    scale.setFaults({.kind = scalesim::Faults::Kind::Drop, .replyCount = 1});
    TMySock sock;
    ASSERT_TRUE(sock.Connect("127.0.0.1", scale.listenTcp(), 1000));
    ASSERT_TRUE(sock.Send(std::string(1, '\x01')));
    std::string text;
    sock.Receive(text, 1000);
    EXPECT_TRUE(text.empty());
    EXPECT_TRUE(sock.Failed());
    EXPECT_EQ(sock.ErrorText(), "Ошибка! recv: Подключение было закрыто.");
    EXPECT_FALSE(sock.Connected());

    ASSERT_TRUE(sock.Send(std::string(1, '\x01')));
    sock.Receive(text, 1000);
    EXPECT_EQ(text, std::string("\x01\xAA"));
    EXPECT_EQ(scale.connectionCount(), 2);
}

} // namespace
