#pragma once

#include "harness/no_real_link.h"
#include "harness/scripted_scale.h"
#include "platform/date_time.h"
#include "scale/context/scale_context.h"
#include "scale/link/connection_params.h"
#include "scale/log/log_sink.h"
#include "scale/models/scale_model.h"
#include "scalesim/handler_tables.h"
#include "scalesim/protocol_engine.h"
#include "scalesim/scale_memory.h"
#include "support/fake_windows.h"
#include "support/scale_harness.h"
#include "support/sim_fixture.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A simulated scale for the end-to-end targets whose answers follow a
// script: the n-th frame the program sends (from 0, counted from reset) is
// answered with the script's bytes for n when it has some, else as the scale
// answers it. A scripted answer that begins with the scale's own answer is
// taken for it, and so is what the frame did to the scale's memory; any
// other answer leaves the memory as it was, and unless it is silence marks
// the run as strayed.
// Frames are those a command handler answers: LP 1.5 counts the opcode and
// each later step of its dialogue, not the wake-up byte; LP 1.6(II) not the
// address byte.
//
// The scale runs in the target's own thread behind the link's transport
// maker, and the link waits on the harness's manual clock, so time-outs,
// repeat waits and the LP 1.5 pauses cost no real time. Every other context
// of the target reaches the scale through aside(), as one that answers for
// itself. The stop can be raised in the first wait of the link (before a
// repeat, or LP 1.5's after a number without data), as the operator's stop
// button would be.
namespace vendrok::fuzz {

using FrameReplies = std::map<int, std::string>;

class JobScriptedScale final : public TransportScale {
public:
    JobScriptedScale(scale::ScaleModel model, int timeOutMs, int repeats = 0)
        : generation_(test::simGeneration(model)), pause_(harness.clock), asidePause_(harness.clock)
    {
        harness.calls.recording = false;
        ctx().Log.setSink(std::make_unique<scale::MemoryLogSink>());
        harness.scales.scaleList = {"Весы №1"};
        harness.scales.selectedScale = 0;
        // The address is never dialled: the maker makes every connection.
        params_ = test::loopbackTcpScale(model, 5001, timeOutMs, repeats);
        ctx().Link.setIoClock(harness.clock);
        ctx().Link.setPause(pause_);
        ctx().Link.setTransportMaker([this] { return std::make_unique<ScriptedTransport>(*this); });
        pause_.duringWait = [this] {
            if (!stopArmed_ || stopRaised_)
                return;
            ctx().AbortFlag = 1;
            stopRaised_ = true;
            stopInTransfer_ = ctx().Log.BulkTransferFlag;
            framesAtStop_ = frames_;
        };
        scalesim::installDefaultHandlers(handlers_);
        for (auto& [opcode, start] : handlers_.lp15)
            start = wrappedStart(start);
        for (auto& [opcode, command] : handlers_.lp16)
            command.handler = wrapped(command.handler);
        for (auto& [head, handler] : handlers_.cl5000)
            handler = wrapped(handler);
        for (auto& [letters, handler] : handlers_.cl5000j)
            handler = wrapped(handler);
    }

    // A new run: an empty memory, the clock at its start, the connection
    // parameters pointing at this scale, the log empty, and the script (see
    // startScript).
    void reset(FrameReplies script)
    {
        ctx().Log.sink()->remove();
        harness.clock.set(platform::encodeDateTime({2024, 3, 5, 14, 5, 0, 0}));
        harness.connectionSettings.connectionParams = params_;
        memory_ = scalesim::ScaleMemory{};
        startScript(std::move(script));
    }

    // The script starts with the next frame, the memory as it is: the link
    // closed (the scale forgets half a frame with its connection), the
    // program's records and stop flag as at its start.
    void startScript(FrameReplies script)
    {
        auto& c = ctx();
        c.Link.CloseLink();
        c.AbortFlag = 0;
        c.Records.goodsToChange().clear();
        c.Records.messagesToChange().clear();
        c.Records.settleGoods();
        c.Records.settleMessages();
        script_ = std::move(script);
        frames_ = 0;
        strayed_ = false;
        departed_ = false;
        stopRaised_ = false;
        stopInTransfer_ = false;
        framesAtStop_ = 0;
    }

    // Raise the stop in the first wait of the link from now on.
    void stopInFirstWait(bool armed) { stopArmed_ = armed; }
    bool stopRaised() const { return stopRaised_; }
    // The stop came while a transfer of records ran (an upload, a range read,
    // the server's transfer).
    bool stopInTransfer() const { return stopInTransfer_; }
    // Frames the scale took since the stop.
    int framesSinceStop() const { return stopRaised_ ? frames_ - framesAtStop_ : 0; }

    // Runs work whose contexts' links (other's) reach this scale as one that
    // answers for itself: the script, the frames counted and the memory are
    // as they were afterwards, and the stop is not raised there.
    template <class Work> void aside(scale::ScaleContext& other, Work work)
    {
        FrameReplies script = std::exchange(script_, {});
        const int frames = frames_;
        const bool strayed = strayed_;
        const bool departed = departed_;
        // The memory is kept only when a link is made: most work makes none.
        std::optional<scalesim::ScaleMemory> memory;
        other.Link.setIoClock(harness.clock);
        other.Link.setPause(asidePause_);
        other.Link.setTransportMaker([this, &memory] {
            if (!memory)
                memory = memory_;
            return std::make_unique<ScriptedTransport>(*this);
        });
        work();
        other.Link.CloseLink();
        other.Link.setTransportMaker(abortOnAnyLink());
        script_ = std::move(script);
        frames_ = frames;
        strayed_ = strayed;
        departed_ = departed;
        if (memory)
            memory_ = std::move(*memory);
    }

    scalesim::ScaleMemory& memory() { return memory_; }
    // Whether an answer other than the scale's own went out.
    bool strayed() const { return strayed_; }
    // Whether any frame got other than exactly the scale's own answer:
    // silence, or bytes after it, included.
    bool departed() const { return departed_; }

    scale::ScaleContext& ctx() { return harness.ctx; }
    test::FakeWindows& windows() { return harness; }

    platform::ManualClock& clock() override { return harness.clock; }
    std::size_t chunk() const override { return 4096; }
    std::unique_ptr<scalesim::ProtocolEngine> newEngine() const override
    {
        return scalesim::makeEngine(generation_);
    }
    bool answer(scalesim::ProtocolEngine& engine, std::string_view sent, std::string& out) override
    {
        std::vector<scalesim::SimExchange> taken;
        scalesim::SimContext context{handlers_, memory_, 1};
        engine.feed(sent, context, taken);
        for (const auto& exchange : taken)
            out += exchange.reply.value_or(std::string());
        return true;
    }

    test::ScaleHarness harness;

private:
    // The later steps of an LP 1.5 dialogue, each a frame of the script.
    class ScriptedDialogue final : public scalesim::Lp15Dialogue {
    public:
        ScriptedDialogue(JobScriptedScale& scale, std::unique_ptr<scalesim::Lp15Dialogue> own)
            : scale_(scale), own_(std::move(own))
        {
        }
        std::size_t nextLength() const override { return own_->nextLength(); }
        std::string step(std::string_view input, scalesim::ScaleMemory& memory) override
        {
            return scale_.scripted(memory, [&](scalesim::ScaleMemory& m) { return own_->step(input, m); });
        }

    private:
        JobScriptedScale& scale_;
        std::unique_ptr<scalesim::Lp15Dialogue> own_;
    };

    scalesim::Lp15Handler wrappedStart(scalesim::Lp15Handler original)
    {
        return [this, original](scalesim::ScaleMemory& memory) {
            scalesim::Lp15Start start;
            start.reply = scripted(memory, [&](scalesim::ScaleMemory& m) {
                scalesim::Lp15Start own = original(m);
                start.rest = std::move(own.rest);
                return own.reply;
            });
            if (start.rest)
                start.rest = std::make_unique<ScriptedDialogue>(*this, std::move(start.rest));
            return start;
        };
    }

    template <class Handler> Handler wrapped(Handler original)
    {
        return [this, original](const auto& request, scalesim::ScaleMemory& memory) {
            return this->scripted(memory, [&](scalesim::ScaleMemory& m) { return original(request, m); });
        };
    }

    // The answer to the next frame; `own` is the scale's answer, run once.
    template <class Own> std::string scripted(scalesim::ScaleMemory& memory, Own own)
    {
        const auto script = script_.find(frames_++);
        if (script == script_.end())
            return own(memory);
        scalesim::ScaleMemory trial = memory;
        const std::string ownAnswer = own(trial);
        departed_ = departed_ || script->second != ownAnswer;
        // Silence leaves the memory as it was, which is then what the scale
        // holds: only other bytes stray.
        if (std::string_view(script->second).starts_with(ownAnswer))
            memory = std::move(trial);
        else if (!script->second.empty())
            strayed_ = true;
        return script->second;
    }

    scalesim::Generation generation_;
    ClockPause pause_;
    ClockPause asidePause_;
    scalesim::HandlerTables handlers_;
    scalesim::ScaleMemory memory_;
    scale::ConnectionParams params_;
    FrameReplies script_;
    int frames_ = 0;
    bool strayed_ = false;
    bool departed_ = false;
    bool stopArmed_ = false;
    bool stopRaised_ = false;
    bool stopInTransfer_ = false;
    int framesAtStop_ = 0;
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

// The front of an end-to-end input: its mode byte, then the replies'
// script. The bytes after them stay in `input`.
struct ModeAndReplies {
    std::uint8_t mode = 0;
    FrameReplies script;
};
inline ModeAndReplies takeModeAndReplies(std::string_view& input)
{
    ModeAndReplies front;
    front.mode = static_cast<std::uint8_t>(input.front());
    input.remove_prefix(1);
    front.script = takeFrameReplies(input);
    return front;
}

} // namespace vendrok::fuzz
