// The scale commands over the program's serial port: the simulated scale of
// the model's generation on a pseudo-terminal, its every answer scripted by
// the input as the reply targets script it (harness/reply_commands.h), here
// through real time-outs, the port's own reads and its settings. Any model,
// no repeats, so that an answer the protocol does not allow must end the
// command as a failure; the checks are the reply targets'.
//
// Input: as the reply targets', but byte 0 bits 0-3 choose among all six
// models, and the piece, repeats and time-out bits are not used.
#include "harness/reply_commands.h"
#include "support/sim_fixture.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <thread>

using namespace vendrok;

namespace {

// The script of the input in hand and what it gave; the scale's handlers use
// it under the simulator's lock.
struct SerialScript {
    scalesim::Generation generation = scalesim::Generation::LP16;
    // The input's script, kept here: an answer may come after the command
    // gave up on it.
    std::string input;
    fuzz::ReplyScript script;
    std::vector<fuzz::ScriptedExchange> exchanges;
    int stopAt = -1;
    scale::StopFlag* stop = nullptr;

    std::string answer(std::string request, std::string genuine)
    {
        fuzz::ScriptedExchange& e = exchanges.emplace_back();
        e.request = std::move(request);
        e.genuine = std::move(genuine);
        const fuzz::ReplyScript::Step step = script.next();
        e.kind = step.kind;
        // A broken line is a silent one on a port.
        e.given =
            step.kind == fuzz::ReplyKind::Broken ? std::string() : fuzz::scriptedAnswer(generation, e, step);
        if (stop != nullptr && static_cast<int>(exchanges.size()) - 1 == stopAt)
            *stop = 1;
        return e.given;
    }
};
SerialScript current;

// An LP 1.5 dialogue whose every step's answer is scripted.
class ScriptedDialogue final : public scalesim::Lp15Dialogue {
public:
    ScriptedDialogue(std::unique_ptr<scalesim::Lp15Dialogue> inner, std::string name)
        : inner_(std::move(inner)), name_(std::move(name))
    {
    }
    std::size_t nextLength() const override { return inner_->nextLength(); }
    std::string step(std::string_view input, scalesim::ScaleMemory& memory) override
    {
        return current.answer(name_ + std::string(input), inner_->step(input, memory));
    }

private:
    std::unique_ptr<scalesim::Lp15Dialogue> inner_;
    std::string name_;
};

void scriptHandlers(scalesim::HandlerTables& t)
{
    for (auto& [op, handler] : t.lp15)
        handler = [inner = handler, name = std::string(1, static_cast<char>(op))](scalesim::ScaleMemory& m) {
            scalesim::Lp15Start start = inner(m);
            start.reply = current.answer(name, std::move(start.reply));
            if (start.rest)
                start.rest = std::make_unique<ScriptedDialogue>(std::move(start.rest), name);
            return start;
        };
    for (auto& [op, command] : t.lp16)
        command.handler = [inner = command.handler](const scalesim::Lp16Request& r,
                                                    scalesim::ScaleMemory& m) {
            return current.answer(static_cast<char>(r.opcode) + r.payload, inner(r, m));
        };
    for (auto& [head, handler] : t.cl5000)
        handler = [inner = handler](const scalesim::ClRequest& r, scalesim::ScaleMemory& m) {
            return current.answer(r.head + "|" + r.body, inner(r, m));
        };
    for (auto& [letters, handler] : t.cl5000j)
        handler = [inner = handler](const scalesim::CljRequest& r, scalesim::ScaleMemory& m) {
            return current.answer(r.letters + std::to_string(r.id) + "|" + r.data, inner(r, m));
        };
}

// The reply time-out: the CL readers wait 70 ms whatever it says.
constexpr int kTimeOutMs = 30;
// Longer than any pause inside a command's dialogue, so that a dialogue the
// last input left half done is forgotten before the next input.
constexpr int kFrameResetMs = 20;

std::map<scale::ScaleModel, std::unique_ptr<test::SimFixture>> fixtures;

test::SimFixture& fixtureFor(scale::ScaleModel model)
{
    auto& fixture = fixtures[model];
    if (!fixture) {
        fixture = std::make_unique<test::SimFixture>(model, test::SimFixture::Over::Pty, kTimeOutMs, 0);
        fixture->windows().calls.recording = false;
        fixture->windows().prompts.defaultAnswer = {true, scale::DialogResultCode::Yes};
        fixture->ctx().Log.setSink(std::make_unique<fuzz::CountingLogSink>());
        fixture->sim.setFrameResetMs(kFrameResetMs);
        fixture->sim.withState([](scalesim::HandlerTables& t, scalesim::ScaleMemory&) { scriptHandlers(t); });
    }
    return *fixture;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The scales' threads and program folders end with the process.
    std::atexit([] { fixtures.clear(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3)
        return 0;
    static constexpr scale::ScaleModel kModels[] = {scale::ScaleModel::LP15,     scale::ScaleModel::LP16,
                                                    scale::ScaleModel::CL5000,   scale::ScaleModel::CL5000J,
                                                    scale::ScaleModel::CL5000JR, scale::ScaleModel::CL3000};
    const scale::ScaleModel model = kModels[(data[0] & 0x0F) % 6];
    const auto generation = test::simGeneration(model);
    fuzz::RunOptions o = fuzz::readOptions(generation, data);
    o.model = model;
    o.repeats = 0;
    o.timeOutMs = kTimeOutMs;

    test::SimFixture& f = fixtureFor(model);
    std::this_thread::sleep_for(std::chrono::milliseconds(2 * kFrameResetMs));
    f.pause.waits.clear();
    f.ctx().AbortFlag = 0;
    fuzz::fillProgramSets(f.ctx());
    fuzz::Outcome before;
    before.goods = fuzz::recordsOf(f.ctx().Records.goods());
    before.messages = fuzz::recordsOf(f.ctx().Records.messages());
    f.sim.withState([&](scalesim::HandlerTables&, scalesim::ScaleMemory& memory) {
        memory = fuzz::startingScaleMemory();
        current.generation = generation;
        current.input.assign(reinterpret_cast<const char*>(data) + 3, size - 3);
        current.script = fuzz::ReplyScript(current.input);
        current.exchanges.clear();
        current.stopAt = o.stopAtFrame;
        current.stop = &f.ctx().AbortFlag;
    });
    scale::ScaleSession session(f.ctx());
    const fuzz::Outcome after = fuzz::runCommand(session, o);
    std::vector<fuzz::ScriptedExchange> exchanges;
    f.sim.withState([&](scalesim::HandlerTables&, scalesim::ScaleMemory&) {
        exchanges = std::move(current.exchanges);
        current.exchanges.clear();
        current.script = {};
        current.stop = nullptr;
    });
    fuzz::traceExchanges(o, exchanges, after.ok);
    fuzz::checkExchanges(exchanges, after, exchanges.size(), o.stopAtFrame);
    fuzz::checkSets(o, before, after);
    return 0;
}
