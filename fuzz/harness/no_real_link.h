#pragma once

#include "scale/link/link_transport.h"
#include "scale/link/scale_link.h"
#include "support/unopened_transport.h"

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

inline scale::ScaleLink::TransportMaker noScaleLinks()
{
    // What the link gets where no scale answers: an open that fails.
    return [] { return std::make_unique<test::UnopenedTransport>("Ошибка! Весы не подключены."); };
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
