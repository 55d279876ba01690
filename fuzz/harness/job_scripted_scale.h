#pragma once

#include "scale/log/log_sink.h"
#include "scale/models/scale_model.h"
#include "scalesim/scale_memory.h"
#include "support/sim_fixture.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

// A simulated scale for the end-to-end targets whose answers follow a
// script: the n-th frame the program sends (from 0, counted from reset) is
// answered with the script's bytes for n when it has some, else as the scale
// answers it. A scripted answer that begins with the scale's own answer is
// taken for it, and so is what the frame did to the scale's memory; any
// other answer leaves the memory as it was and marks the run as strayed.
namespace vendrok::fuzz {

using FrameReplies = std::map<int, std::string>;

class JobScriptedScale {
public:
    JobScriptedScale(scale::ScaleModel model, int timeOutMs, int repeats = 0)
        : fixture(model, test::SimFixture::Over::Tcp, timeOutMs, repeats)
    {
        fixture.windows().calls.recording = false;
        fixture.ctx().Log.setSink(std::make_unique<scale::MemoryLogSink>());
        fixture.windows().scales.scaleList = {"Весы №1"};
        fixture.windows().scales.selectedScale = 0;
        params_ = fixture.windows().connectionSettings.connectionParams;
        fixture.sim.withState([this](scalesim::HandlerTables& tables, scalesim::ScaleMemory&) {
            for (auto& [opcode, command] : tables.lp16)
                command.handler = wrapped(command.handler);
            for (auto& [head, handler] : tables.cl5000)
                handler = wrapped(handler);
            for (auto& [letters, handler] : tables.cl5000j)
                handler = wrapped(handler);
        });
    }

    // A new run: the link closed (the scale forgets half a frame with its
    // connection), an empty memory, the connection parameters pointing at
    // this scale, and the script; the program's records, log and stop flag
    // as at its start.
    void reset(FrameReplies script)
    {
        auto& ctx = fixture.ctx();
        ctx.Link.CloseLink();
        ctx.Log.sink()->remove();
        ctx.AbortFlag = 0;
        ctx.Records.goodsToChange().clear();
        ctx.Records.messagesToChange().clear();
        ctx.Records.settleGoods();
        ctx.Records.settleMessages();
        fixture.windows().connectionSettings.connectionParams = params_;
        fixture.sim.withState([&](scalesim::HandlerTables&, scalesim::ScaleMemory& memory) {
            memory = scalesim::ScaleMemory{};
            script_ = std::move(script);
            frames_ = 0;
            strayed_ = false;
        });
    }

    // Changes the memory, under the scale's lock.
    template <class F> void withMemory(F f)
    {
        fixture.sim.withState([&](scalesim::HandlerTables&, scalesim::ScaleMemory& memory) { f(memory); });
    }

    scalesim::ScaleMemory memory()
    {
        scalesim::ScaleMemory copy;
        withMemory([&](const scalesim::ScaleMemory& memory) { copy = memory; });
        return copy;
    }

    // Whether an answer other than the scale's own went out.
    bool strayed()
    {
        bool out = false;
        withMemory([&](const scalesim::ScaleMemory&) { out = strayed_; });
        return out;
    }

    test::SimFixture fixture;

private:
    template <class Handler> Handler wrapped(Handler original)
    {
        return [this, original](const auto& request, scalesim::ScaleMemory& memory) {
            return this->answer(memory, [&](scalesim::ScaleMemory& m) { return original(request, m); });
        };
    }

    // Runs under the scale's lock.
    template <class Own> std::string answer(scalesim::ScaleMemory& memory, Own own)
    {
        const auto scripted = script_.find(frames_++);
        if (scripted == script_.end())
            return own(memory);
        scalesim::ScaleMemory trial = memory;
        const std::string ownAnswer = own(trial);
        if (std::string_view(scripted->second).starts_with(ownAnswer))
            memory = std::move(trial);
        else
            strayed_ = true;
        return scripted->second;
    }

    scale::ConnectionParams params_;
    FrameReplies script_;
    int frames_ = 0;
    bool strayed_ = false;
};

// The script at the front of an input: a count (at most 8), then for each
// entry the frame's number, the answer's length and its bytes. The bytes
// after the script are the input's rest.
inline FrameReplies takeFrameReplies(std::string_view& input)
{
    FrameReplies script;
    if (input.empty())
        return script;
    const std::size_t count = static_cast<std::uint8_t>(input[0]) % 9;
    input.remove_prefix(1);
    for (std::size_t i = 0; i < count && input.size() >= 2; ++i) {
        const int frame = static_cast<std::uint8_t>(input[0]);
        const std::size_t length =
            std::min<std::size_t>(static_cast<std::uint8_t>(input[1]), input.size() - 2);
        script[frame] = std::string(input.substr(2, length));
        input.remove_prefix(2 + length);
    }
    return script;
}

} // namespace vendrok::fuzz
