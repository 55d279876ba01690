#pragma once

#include "platform/clock.h"
#include "platform/date_time.h"
#include "scale/context/scale_context.h"
#include "scale/log/log_sink.h"
#include "support/fake_windows.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace vendrok::fuzz {

// The operation log counted, not kept: for targets that check only how much
// a load logs. Nothing can be read back, so a log is never cut.
class CountingLogSink final : public scale::LogSink {
public:
    std::optional<std::uintmax_t> open() override
    {
        open_ = true;
        return size_;
    }
    bool isOpen() const override { return open_; }
    bool stillCurrent() const override { return true; }
    bool append(std::string_view bytes) override
    {
        size_ += bytes.size();
        return true;
    }
    bool flush() override { return true; }
    void close() override { open_ = false; }
    std::optional<std::string> readFrom(std::uintmax_t) override { return std::nullopt; }
    bool replace(std::string_view bytes) override
    {
        size_ = bytes.size();
        return true;
    }
    void remove() override { size_ = 0; }

    std::uintmax_t size() const { return size_; }

private:
    std::uintmax_t size_ = 0;
    bool open_ = false;
};

// A ScaleContext that touches no disk: its program folder does not exist and
// its operation log is kept in memory. For targets that must run thousands of
// inputs a second; the file paths keep their own targets.
struct MemoryHarness : test::FakeWindows {
    // folder: a program folder the target keeps itself, when the code it runs
    // must find files there.
    explicit MemoryHarness(std::filesystem::path folder = kNoFolder)
        : clock(platform::encodeDateTime({2024, 3, 5, 14, 5, 0, 0})), ctx(roles(), clock, std::move(folder))
    {
        calls.recording = false;
        ctx.Log.setSink(std::make_unique<scale::MemoryLogSink>());
    }

    // Keeps only the log's size from now on (see logSize).
    void countLogOnly() { ctx.Log.setSink(std::make_unique<CountingLogSink>()); }
    std::uintmax_t logSize() const
    {
        if (const auto* counted = dynamic_cast<const CountingLogSink*>(ctx.Log.sink()))
            return counted->size();
        return log().size();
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
