#pragma once

#include "scale/link/link_transport.h"
#include "scale/link/scale_link.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

// A fuzz target never reaches a real port or address: every context it makes
// opens its link through a transport maker. By default that maker ends the
// target at once, so that a context left without one shows; a target whose
// input may make its code open a link gives it a scripted scale, or a
// transport that never opens.
namespace vendrok::fuzz {

// What the link gets where no scale answers: an open that fails.
class NoScaleTransport final : public scale::LinkTransport {
public:
    bool sendAll(std::string_view) override { return false; }
    ReadOutcome receiveSome(std::string&, std::size_t, int) override { return ReadOutcome::Failed; }
    void discardInput() override {}
    bool inputWaiting(int) override { return false; }
    bool usable() const override { return false; }
    bool isOpen() const override { return false; }
    void shutDown() override {}
    std::string closedText() const override { return {}; }
    std::string failureText() const override { return "Ошибка! Весы не подключены."; }
    std::size_t readChunk() const override { return 1; }
};

inline scale::ScaleLink::TransportMaker noScaleLinks()
{
    return [] { return std::make_unique<NoScaleTransport>(); };
}

// The guard: a link opened from a context that has no scale of its own.
inline scale::ScaleLink::TransportMaker abortOnAnyLink()
{
    return []() -> std::unique_ptr<scale::LinkTransport> {
        std::fprintf(stderr, "a context of the target opened a link that no scripted scale takes\n");
        std::abort();
    };
}

} // namespace vendrok::fuzz
