#pragma once

#include "scale/link/link_transport.h"

#include "platform/clock.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace vendrok::scale {

// The TCP client through which the link talks to a scale over Ethernet: one
// connection to a dotted IPv4 address and port. The connect is non-blocking and
// polled in small steps, so the time-out and the stop request both hold and no
// worker thread ever shares the descriptor. The object alone closes it.
class TMySock final : public LinkTransport {
public:
    // Asked between connect steps; returning false abandons the attempt (the
    // link pumps window events there and reports the stop flag).
    using KeepWaiting = std::function<bool()>;

    explicit TMySock(const platform::Clock& clock = platform::SystemClock::instance()) : clock_(clock) {}
    ~TMySock() override;
    TMySock(const TMySock&) = delete;
    TMySock& operator=(const TMySock&) = delete;

    // True when connected afterwards. An open connection to the same address
    // and port is kept; another address or port remakes it.
    bool Connect(std::string_view address, int port, int timeoutMs, const KeepWaiting& keepWaiting = {});

    // At most 500 bytes that arrive within waitMs; empty when none came. A
    // closed or failed connection sets Failed and closes the socket. A
    // reconnect it has to make first counts against waitMs too.
    void Receive(std::string& text, int waitMs);

    // True when every byte went out.
    bool Send(std::string_view text);

    // Shuts the connection down and closes the socket.
    void Close();

    bool Connected() const { return fd_ >= 0 && connected_; }
    bool Failed() const { return failed_; }
    int ErrorCode() const { return errorCode_; }
    const std::string& ErrorText() const { return errorText_; }
    const std::string& LastIP() const { return lastIP_; }
    int LastPort() const { return lastPort_; }
    int TimeoutMs() const { return timeoutMs_; }

    bool sendAll(std::string_view bytes) override { return Send(bytes); }
    ReadOutcome receiveSome(std::string& into, std::size_t maxBytes, int waitMs) override;
    void discardInput() override;
    bool inputWaiting(int waitMs) override;
    bool usable() const override { return true; }
    bool isOpen() const override { return Connected(); }
    void shutDown() override { Close(); }
    std::string closedText() const override;
    std::string failureText() const override { return errorText_; }
    std::size_t readChunk() const override { return kReceiveChunk; }

    static constexpr std::size_t kReceiveChunk = 500;

private:
    // To the last address and port, within limitMs at most; the time-out
    // kept for later connects stays as it is.
    bool reconnect(int limitMs);
    void fail(int code, std::string text);
    void closeDescriptor();

    const platform::Clock& clock_;
    int fd_ = -1;
    bool connected_ = false;
    bool failed_ = false;
    int errorCode_ = 0;
    std::string errorText_ = "Нет ошибок!";
    std::string lastIP_;
    int lastPort_ = 0;
    int timeoutMs_ = 1000;
};

} // namespace vendrok::scale
