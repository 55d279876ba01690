#pragma once

#include "scalesim/simulator.h"
#include "support/recording_pause.h"
#include "support/scale_harness.h"
#include "support/sim_port.h"

#include "scale/link/connection_params.h"
#include "scale/models/scale_model.h"
#include "scale/wire/wire_bytes.h"

#include <string>
#include <string_view>
#include <vector>

namespace vendrok::test {

// A simulated scale and a scale context whose connection parameters point at
// it, over loopback TCP or a pseudo-terminal. The waits between attempts are
// recorded, not spent, so tests stay fast.
//
//     SimFixture f(scale::ScaleModel::LP16);
//     f.sim.withState([](auto& handlers, auto&) { handlers.lp16[0x89] = {0, ...}; });
//     auto reply = f.session().Exchange(frame, 15, true);
//     EXPECT_EQ(f.sim.frames().received(), ...);
struct SimFixture {
    enum class Over { Tcp, Pty };

    // The time-out of a scale that is meant to answer: long beside the time
    // its thread takes to be scheduled on the busiest machine. A test that
    // waits for a time-out to pass chooses a short one itself.
    static constexpr int kAnsweredTimeOutMs = 2000;
    // How long the line stays quiet before the scale forgets a half-received
    // frame: longer than any hold-up of a test's process.
    static constexpr int kFrameResetMs = 60000;

    explicit SimFixture(scale::ScaleModel model, Over over = Over::Tcp, int timeOutMs = kAnsweredTimeOutMs,
                        int repeats = 0);

    scale::ScaleContext& ctx() { return harness.ctx; }
    // A new session with the parameters of the moment (see sessionFor).
    scale::ScaleSession& session() { return harness.session(); }
    FakeWindows& windows() { return harness; }

    // Opens the link as a command does first; true when it opened.
    bool open();

    // The texts of the log lines written so far, markup and time stripped.
    std::vector<std::string> logTexts() const;

    ScaleHarness harness;
    scalesim::Simulator sim;
    RecordingPause pause;
};

// The texts of the lines of an operation log's bytes (Windows-1251 HTML),
// markup and time stamps stripped, empty lines left out.
std::vector<std::string> logTextLines(const std::string& logBytes);

// Connection parameters of a scale of the model on loopback TCP.
scale::ConnectionParams loopbackTcpScale(scale::ScaleModel model, int port, int timeOutMs, int repeats = 0);

// The simulator's generation for a model.
scalesim::Generation simGeneration(scale::ScaleModel model);

// Exact bytes for frames in tests.
std::string bytes(std::initializer_list<int> values);
scale::Bytes frameOf(std::string_view text);
std::string textOf(const scale::Bytes& bytes);

} // namespace vendrok::test
