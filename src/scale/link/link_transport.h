#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vendrok::scale {

// A byte pipe to the scale: the serial port or the TCP connection. The link
// session above it owns framing, time-outs and repeats.
class LinkTransport {
public:
    enum class ReadOutcome {
        Data,    // bytes were appended
        Nothing, // the wait ended without bytes
        Failed,  // the link broke (peer closed, device error); it is closed now
    };

    virtual ~LinkTransport() = default;

    // Writes every byte, looping over partial writes. False when that failed.
    virtual bool sendAll(std::string_view bytes) = 0;

    // Waits at most waitMs for bytes, then appends what has arrived (at most
    // maxBytes) to `into`.
    virtual ReadOutcome receiveSome(std::string& into, std::size_t maxBytes, int waitMs) = 0;

    // Drops bytes that arrived and were not read, so an answer that came too
    // late for its own request never passes for the next one.
    virtual void discardInput() = 0;

    // Waits at most waitMs until bytes are there to be read, taking none.
    virtual bool inputWaiting(int waitMs) = 0;

    // Whether frames can go out now; a TCP connection that broke still can,
    // as it reconnects to its address on the next send or read.
    virtual bool usable() const = 0;
    virtual bool isOpen() const = 0;
    // Closes the link, dropping what waits in either direction; nothing when
    // it is closed.
    virtual void shutDown() = 0;
    // The log line that says the link closed.
    virtual std::string closedText() const = 0;
    // What the last failure was, for the log; empty when nothing is to be said.
    virtual std::string failureText() const = 0;
    // How many bytes one read of a buffered reply asks for.
    virtual std::size_t readChunk() const = 0;
};

} // namespace vendrok::scale
