#pragma once

#include "harness/frame_checks.h"
#include "platform/clock.h"
#include "scale/link/link_pause.h"
#include "scale/link/link_transport.h"
#include "scalesim/handler_tables.h"
#include "scalesim/protocol_engine.h"
#include "scalesim/scale_memory.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A scale played by the simulated scale's own framing and handlers, in the
// target's thread, whose every answer the fuzzer's input may replace: one
// instruction of the input per frame the scale takes. Time is the link's io
// clock, a manual one: a wait that finds no bytes moves it on at once.
namespace vendrok::fuzz {

// What the scale does with one frame it took.
enum class ReplyKind : std::uint8_t {
    Genuine, // what the simulated scale answers
    Silent,  // nothing
    Cut,     // a strict beginning of the genuine answer
    Garbled, // one byte of it changed
    Raw,     // bytes of the input instead
    Extra,   // the genuine answer, then bytes of the input
    Broken,  // the link breaks instead of answering
    Refusal, // the generation's refusal: LP 1.6(II) 0xEE, CL5000 the request's
             // checksum refused; else the last byte changed
};

// The instructions, read from the input as the scale needs them; when the
// input runs out every further answer is genuine.
class ReplyScript {
public:
    ReplyScript() = default;
    explicit ReplyScript(std::string_view bytes) : bytes_(bytes) {}

    struct Step {
        ReplyKind kind = ReplyKind::Genuine;
        std::size_t at = 0;    // Cut: the length kept; Garbled: the byte changed
        std::uint8_t mask = 0; // Garbled: the bits changed, never none
        std::string bytes;     // Raw, Extra
    };

    Step next()
    {
        Step step;
        if (done())
            return step;
        step.kind = static_cast<ReplyKind>(take() % 8);
        switch (step.kind) {
        case ReplyKind::Cut:
            step.at = take16();
            break;
        case ReplyKind::Garbled:
            step.at = take16();
            step.mask = static_cast<std::uint8_t>(std::max<int>(take(), 1));
            break;
        case ReplyKind::Raw:
        case ReplyKind::Extra: {
            const std::size_t n = std::min<std::size_t>(take16(), bytes_.size());
            step.bytes.assign(bytes_.substr(0, n));
            bytes_.remove_prefix(n);
            break;
        }
        default:
            break;
        }
        return step;
    }
    bool done() const { return bytes_.empty(); }

    // The encoding of a Raw step, for seeds.
    static std::string rawStep(std::string_view bytes)
    {
        std::string out;
        out += static_cast<char>(ReplyKind::Raw);
        out += static_cast<char>(bytes.size() >> 8);
        out += static_cast<char>(bytes.size() & 0xFF);
        out += bytes;
        return out;
    }

private:
    std::uint8_t take()
    {
        if (bytes_.empty())
            return 0;
        const auto b = static_cast<std::uint8_t>(bytes_.front());
        bytes_.remove_prefix(1);
        return b;
    }
    std::size_t take16()
    {
        const std::size_t high = take();
        return high << 8 | take();
    }

    std::string_view bytes_;
};

// One frame the scale took and what it was given back.
struct ScriptedExchange {
    std::string request; // as the scale's framing cut it
    std::optional<std::string> genuine;
    ReplyKind kind = ReplyKind::Genuine;
    std::string given;
    // The answer is none the protocol allows: nothing, a beginning of the
    // right answer, a broken link, a byte changed under the frame's check,
    // or the CL5000 refusal of the request's checksum.
    bool refused = false;
    // Which connection the frame came on (from 1), and how many times the
    // link had tried to open by then, refused ones included.
    std::size_t connection = 0;
    std::size_t opening = 0;
};

// The answer the step gives for the genuine one; marks the exchange refused
// when the protocol allows no such answer.
inline std::string scriptedAnswer(scalesim::Generation generation, ScriptedExchange& e,
                                  const ReplyScript::Step& step)
{
    const std::string genuine = e.genuine.value_or(std::string());
    switch (step.kind) {
    case ReplyKind::Genuine:
        return genuine;
    case ReplyKind::Silent:
        e.refused = !genuine.empty();
        return {};
    case ReplyKind::Cut: {
        if (genuine.empty())
            return {};
        std::string out = genuine.substr(0, std::min(step.at, genuine.size() - 1));
        // Some answers are judged by their content alone, which a cut within
        // the closing bytes (CL5000: the line feeds, or a data reply's check
        // byte; CL5000J family: ":", the check byte and the carriage return)
        // leaves whole.
        std::size_t closing = 0;
        if (generation == scalesim::Generation::CL5000)
            closing = std::max<std::size_t>(
                1, genuine.size() - std::min(genuine.size(), genuine.find_last_not_of('\n') + 1));
        else if (generation == scalesim::Generation::CL5000J)
            closing = std::min<std::size_t>(genuine.size(), 3);
        e.refused = out.size() < genuine.size() - closing;
        return out;
    }
    case ReplyKind::Garbled: {
        std::string out = genuine;
        if (out.empty())
            return out;
        const std::size_t at = step.at % out.size();
        out[at] = static_cast<char>(out[at] ^ step.mask);
        e.refused = underFrameCheck(generation, e.request, genuine, at) &&
                    !judgedByContent(generation, e.request, out);
        return out;
    }
    case ReplyKind::Raw:
        return step.bytes;
    case ReplyKind::Extra:
        return genuine + step.bytes;
    case ReplyKind::Broken:
        e.refused = !genuine.empty();
        return {};
    case ReplyKind::Refusal:
        // LP 1.6(II) not judged: to a read it means "no such record", which a
        // range counts and goes on.
        if (generation == scalesim::Generation::LP16)
            return "\xEE";
        if (genuine.empty())
            return {};
        // The scale did not take the frame: it must go again, or the command
        // fail.
        if (generation == scalesim::Generation::CL5000) {
            e.refused = true;
            return "^=" + e.request.substr(0, 3) + ":EFE\n\n";
        }
        return genuine.substr(0, genuine.size() - 1) + static_cast<char>(~genuine.back());
    }
    return genuine;
}

// What a scripted transport talks to: a scale in the target's own thread,
// whose time is a manual clock.
class TransportScale {
public:
    virtual ~TransportScale() = default;
    virtual platform::ManualClock& clock() = 0;
    // The most bytes one read takes of what is waiting.
    virtual std::size_t chunk() const = 0;
    virtual std::unique_ptr<scalesim::ProtocolEngine> newEngine() const = 0;
    // A transport is made for the link: false when the scale refuses the
    // connection, so that the link fails to open.
    virtual bool opens() { return true; }
    // Appends the answers to the frames the engine cut from what was sent;
    // false: the link breaks.
    virtual bool answer(scalesim::ProtocolEngine& engine, std::string_view sent, std::string& out) = 0;
};

// The scale: its memory, handlers and the script of one input.
class ScriptedScale final : public TransportScale {
public:
    ScriptedScale(scalesim::Generation generation, platform::ManualClock& clock)
        : generation_(generation), clock_(clock)
    {
        scalesim::installDefaultHandlers(handlers_);
    }

    // A new input: the memory as given, no frame taken yet; refusedOpen: the
    // connection (from 1) the scale refuses, 0 none.
    void start(std::string_view script, const scalesim::ScaleMemory& memory, std::size_t chunk,
               int refusedOpen = 0)
    {
        script_ = ReplyScript(script);
        memory_ = memory;
        exchanges.clear();
        frames.clear();
        chunk_ = std::max<std::size_t>(chunk, 1);
        refusedOpen_ = refusedOpen;
        opens_ = 0;
        connections_ = 0;
    }

    // Called with the number of each frame the program sends (from 0), right
    // after it went out.
    std::function<void(std::size_t)> onFrame;

    scalesim::Generation generation() const { return generation_; }
    platform::ManualClock& clock() override { return clock_; }
    scalesim::ScaleMemory& memory() { return memory_; }
    std::size_t chunk() const override { return chunk_; }
    std::unique_ptr<scalesim::ProtocolEngine> newEngine() const override
    {
        return scalesim::makeEngine(generation_);
    }

    bool opens() override
    {
        if (++opens_ == refusedOpen_)
            return false;
        ++connections_;
        return true;
    }
    // How many times the link tried to open, and how many of them opened.
    int openAttempts() const { return opens_; }
    std::size_t connections() const { return connections_; }

    bool answer(scalesim::ProtocolEngine& engine, std::string_view sent, std::string& out) override
    {
        frames.emplace_back(sent);
        std::vector<scalesim::SimExchange> taken;
        scalesim::SimContext context{handlers_, memory_, 1};
        engine.feed(sent, context, taken);
        bool linkHolds = true;
        for (auto& exchange : taken) {
            ScriptedExchange& e = exchanges.emplace_back();
            e.request = std::move(exchange.request);
            e.genuine = std::move(exchange.reply);
            const ReplyScript::Step step = script_.next();
            e.kind = step.kind;
            e.connection = connections_;
            e.opening = static_cast<std::size_t>(opens_);
            e.given = scriptedAnswer(generation_, e, step);
            if (e.kind == ReplyKind::Broken)
                linkHolds = false;
            if (linkHolds)
                out += e.given;
        }
        if (onFrame)
            onFrame(frames.size() - 1);
        return linkHolds;
    }

    std::vector<ScriptedExchange> exchanges;
    std::vector<std::string> frames; // as the program sent them

private:
    scalesim::Generation generation_;
    platform::ManualClock& clock_;
    scalesim::HandlerTables handlers_;
    scalesim::ScaleMemory memory_;
    ReplyScript script_;
    std::size_t chunk_ = 4096;
    int refusedOpen_ = 0;
    int opens_ = 0;
    std::size_t connections_ = 0;
};

// One connection to the scripted scale: what the link opens each time. A
// wait without bytes moves the clock on by the whole wait at once.
class ScriptedTransport final : public scale::LinkTransport {
public:
    explicit ScriptedTransport(TransportScale& scale)
        : scale_(scale), engine_(scale.newEngine()), open_(scale.opens())
    {
        if (!open_)
            failure_ = "Ошибка! Весы сценария не приняли соединение.";
    }

    bool sendAll(std::string_view bytes) override
    {
        if (!open_ || broken_)
            return false;
        // The scale forgets a half-taken frame after a quiet moment, as the
        // simulated one does.
        const std::int64_t now = scale_.clock().monotonicMs();
        if (now - lastInputMs_ > kFrameResetMs)
            engine_->reset();
        lastInputMs_ = now;
        broken_ = !scale_.answer(*engine_, bytes, pending_);
        return true;
    }
    ReadOutcome receiveSome(std::string& into, std::size_t maxBytes, int waitMs) override
    {
        if (!open_)
            return ReadOutcome::Failed;
        if (!pending_.empty()) {
            const std::size_t n = std::min({maxBytes, pending_.size(), scale_.chunk()});
            into.append(pending_, 0, n);
            pending_.erase(0, n);
            return ReadOutcome::Data;
        }
        if (broken_) {
            failure_ = "связь разорвана";
            shutDown();
            return ReadOutcome::Failed;
        }
        scale_.clock().advanceMs(std::max(waitMs, 1));
        return ReadOutcome::Nothing;
    }
    void discardInput() override { pending_.clear(); }
    bool inputWaiting(int waitMs) override
    {
        if (!pending_.empty())
            return true;
        scale_.clock().advanceMs(std::max(waitMs, 0));
        return false;
    }
    bool usable() const override { return open_; }
    bool isOpen() const override { return open_; }
    void shutDown() override
    {
        open_ = false;
        pending_.clear();
    }
    std::string closedText() const override { return "закрыто соединение со сценарием весов"; }
    std::string failureText() const override { return failure_; }
    std::size_t readChunk() const override { return 4096; }

private:
    static constexpr std::int64_t kFrameResetMs = 250;

    TransportScale& scale_;
    std::unique_ptr<scalesim::ProtocolEngine> engine_;
    std::string pending_;
    std::string failure_;
    bool open_ = true;
    bool broken_ = false;
    std::int64_t lastInputMs_ = 0;
};

// The link's waits between attempts, spent on the manual clock; the link is
// asked once whether to go on, so a stop raised meanwhile is seen.
class ClockPause final : public scale::LinkPause {
public:
    explicit ClockPause(platform::ManualClock& clock) : clock_(clock) {}
    void pause(int ms, const std::function<bool()>& keepWaiting) override
    {
        clock_.advanceMs(std::max(ms, 0));
        if (duringWait)
            duringWait();
        if (keepWaiting)
            keepWaiting();
    }

    // Runs in every wait, before the link asks whether to go on: where a
    // script raises the stop.
    std::function<void()> duringWait;

private:
    platform::ManualClock& clock_;
};

} // namespace vendrok::fuzz
