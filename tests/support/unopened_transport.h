#pragma once

#include "scale/link/link_transport.h"

#include <string>
#include <utility>

namespace vendrok::test {

// A transport that did not open, as a maker gives it for a connection no
// scale takes: every call fails, and the link reports `failure`.
class UnopenedTransport final : public scale::LinkTransport {
public:
    explicit UnopenedTransport(std::string failure) : failure_(std::move(failure)) {}

    bool sendAll(std::string_view) override { return false; }
    ReadOutcome receiveSome(std::string&, std::size_t, int) override { return ReadOutcome::Failed; }
    void discardInput() override {}
    bool inputWaiting(int) override { return false; }
    bool usable() const override { return false; }
    bool isOpen() const override { return false; }
    void shutDown() override {}
    std::string closedText() const override { return {}; }
    std::string failureText() const override { return failure_; }
    std::size_t readChunk() const override { return 1; }

private:
    std::string failure_;
};

} // namespace vendrok::test
