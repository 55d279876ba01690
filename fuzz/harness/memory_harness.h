#pragma once

#include "harness/no_real_link.h"
#include "platform/clock.h"
#include "platform/code_page.h"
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
    // watched: a text (the log's own bytes) whose appearance is noted.
    explicit CountingLogSink(std::string watched = {}) : watched_(std::move(watched)) {}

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
        if (!watched_.empty() && bytes.find(watched_) != std::string_view::npos)
            seen_ = true;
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
    bool seen() const { return seen_; }
    void forgetSeen() { seen_ = false; }

private:
    std::uintmax_t size_ = 0;
    bool open_ = false;
    std::string watched_;
    bool seen_ = false;
};

// A ScaleContext that touches no disk: its program folder does not exist and
// its operation log is kept in memory. For targets that must run thousands of
// inputs a second; the file paths keep their own targets. Opening its link
// ends the target (no_real_link.h) unless the target said where it goes.
struct MemoryHarness : test::FakeWindows {
    // folder: a program folder the target keeps itself, when the code it runs
    // must find files there.
    explicit MemoryHarness(std::filesystem::path folder = kNoFolder)
        : clock(platform::encodeDateTime({2024, 3, 5, 14, 5, 0, 0})), ctx(roles(), clock, std::move(folder))
    {
        calls.recording = false;
        ctx.Log.setSink(std::make_unique<scale::MemoryLogSink>());
        ctx.Link.setTransportMaker(abortOnAnyLink());
    }

    // Every open of the link fails, as with no scale connected: for targets
    // whose input may name a scale.
    void refuseLinks() { ctx.Link.setTransportMaker(noScaleLinks()); }

    // Keeps only the log's size from now on (see logSize), and whether a
    // line holding `watched` was logged (see logSeen).
    void countLogOnly(std::string_view watched = {})
    {
        ctx.Log.setSink(std::make_unique<CountingLogSink>(platform::toCp1251(watched)));
    }
    bool logSeen() const
    {
        const auto* counted = dynamic_cast<const CountingLogSink*>(ctx.Log.sink());
        return counted && counted->seen();
    }
    void forgetLogSeen()
    {
        if (auto* counted = dynamic_cast<CountingLogSink*>(ctx.Log.sink()))
            counted->forgetSeen();
    }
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
