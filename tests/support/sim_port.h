#pragma once

#include "scalesim/simulator.h"

#include <random>
#include <stdexcept>

namespace vendrok::test {

// Starts the simulated scale on a TCP port the connection window takes (at
// most 32767, below the system's ephemeral ports), so that its number can go
// through a data file's connection lines or the window. A random free port,
// never a fixed one.
inline int listenOnWindowPort(scalesim::Simulator& sim)
{
    std::random_device seed;
    std::mt19937 random(seed());
    for (int attempt = 0;; ++attempt) {
        try {
            return sim.listenTcp(std::uniform_int_distribution<int>(20000, 32767)(random));
        } catch (const std::runtime_error&) {
            if (attempt == 50)
                throw;
        }
    }
}

} // namespace vendrok::test
