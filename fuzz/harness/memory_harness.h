#pragma once

#include "platform/clock.h"
#include "platform/date_time.h"
#include "scale/context/scale_context.h"
#include "scale/log/log_sink.h"
#include "support/fake_windows.h"

#include <memory>
#include <string>

namespace vendrok::fuzz {

// A ScaleContext that touches no disk: its program folder does not exist and
// its operation log is kept in memory. For targets that must run thousands of
// inputs a second; the file paths keep their own targets.
struct MemoryHarness : test::FakeWindows {
    MemoryHarness()
        : clock(platform::encodeDateTime({2024, 3, 5, 14, 5, 0, 0})), ctx(roles(), services, clock, kNoFolder)
    {
        calls.recording = false;
        ctx.Log.setSink(std::make_unique<scale::MemoryLogSink>());
    }

    const std::string& log() const
    {
        return static_cast<const scale::MemoryLogSink*>(ctx.Log.sink())->text();
    }

    // Anything written there fails, and is logged, instead of littering.
    static constexpr const char* kNoFolder = "/nonexistent/vendrok-fuzz";

    platform::ManualClock clock;
    scale::ScaleContext ctx;
};

} // namespace vendrok::fuzz
