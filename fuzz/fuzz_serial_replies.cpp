// The scale commands over the program's serial port: the simulated scale of
// the model's generation on a pseudo-terminal, its every answer scripted by
// the input as the reply targets script it (harness/reply_commands.h), here
// through real time-outs, the port's own reads and its settings. Any model,
// no repeats, so that an answer the protocol does not allow must end the
// command as a failure; the checks are the reply targets'. What the scale
// takes as a frame rests on events, never on the clock: every input gets a
// fresh device, and the scale forgets a frame's beginning only where the
// program dropped the line (its wait before a repeat, after which it opens the
// port again), so that a loaded machine, which runs the scale's thread and the
// pseudo-terminal's delivery late, cannot join or split the program's frames.
//
// The port's failures too: the other end hangs up (the pseudo-terminal's
// master closed) before the command or in the middle of it, and the port
// goes away with it; or the port named does not exist. The program opens the
// port by a name in the target's folder that links to the pseudo-terminal, so
// that the device can go away and come back under the same name, as a USB
// adapter pulled out and put back. Judged:
// - nothing comes from the port once the other end hung up;
// - a command that used the port after the hang-up (wrote a frame, or read
//   with too few of the bytes that came before it, so that the read went to
//   the port) failed, and let the port go (it is closed afterwards);
// - a read answered from bytes already received is no use of the port (the
//   LP 1.5 steps keep what came beyond one reply for the next): the command
//   may complete from them, and the port it never touched again may stay
//   open until a command needs it;
// - a repeat's reopen of the gone port fails with the line
//   "СОМ-порт: "<name>" не найден.";
// - a port that does not exist fails the command with that line, and
//   nothing reaches the scale;
// - once the device is back, the next command opens the port again (its
//   "открыт" line) and succeeds.
//
// Input: as the reply targets', but byte 0 bits 0-3 choose among all six
// models, bits 4-5 the port's failure (none; the other end hangs up before
// the command; hangs up in it; the port does not exist), and the piece, the
// repeats and the time-out bits are not used. With a failure, byte 2 says
// instead: bits 0-4 at which of the command's reads (bit 6 clear) or event
// pumps (bit 6 set) the other end hangs up, bit 5 two repeats (else none);
// there is no stop.
#include "harness/reply_commands.h"
#include "scale/log/info_window.h"
#include "scale/link/link_pause.h"
#include "scale/log/log_level.h"
#include "support/sim_fixture.h"
#include "support/temp_dir.h"

#include "platform/code_page.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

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

// The time-out of the command that follows a failure, with every answer
// genuine: long beside the time the scale takes to answer.
constexpr int kAnsweredTimeOutMs = 2000;
// An input's script where the port fails: short, so that what the scale
// writes always fits the line's buffer and it never blocks on it.
constexpr std::size_t kFailureScriptBytes = 256;

enum class PortFailure : std::uint8_t { None, HangUpBefore, HangUpInside, NoSuchPort };

// Written into the log where the other end hung up, in order with the
// program's own lines (some of which wait for the next frame).
constexpr const char* kHungUpMark = "[the other end hung up here]";

// The waits between attempts, not spent (as the fixture's), each marking
// the line dropped: the program closes and opens its port again after it, or
// sends again where the scale answered, so the scale forgets what it took of
// a frame before the next one goes out. The scale never forgets by the clock:
// on a busy machine its thread, the program's and the pseudo-terminal's own
// delivery run late by more than any quiet time, so a frame could come in
// two parts a quiet time apart, or two frames' parts with none between.
class LineDropPause final : public scale::LinkPause {
public:
    void pause(int, const std::function<bool()>& keepWaiting) override
    {
        if (keepWaiting)
            keepWaiting();
        dropped = true;
    }
    // Set after the wait: the first event pump after it is the next frame's,
    // once the port was opened again and its buffers cleared.
    bool dropped = false;
};

// The folder of the names the program opens its ports by.
test::TempDir& portFolder()
{
    static test::TempDir folder;
    return folder;
}

// One model's scale and the context that talks to it over the port named
// `port`, a link to the scale's pseudo-terminal while the device is there.
struct SerialScale {
    explicit SerialScale(scale::ScaleModel model)
        : fixture(model, test::SimFixture::Over::Pty, kTimeOutMs, 0),
          port(portFolder() / ("port-" + std::to_string(static_cast<int>(model))))
    {
        fixture.windows().calls.recording = false;
        fixture.windows().prompts.defaultAnswer = {true, scale::DialogResultCode::Yes};
        fixture.ctx().Log.WireTrace = true;
        fixture.harness.ctx.Link.setPause(pause);
        fixture.sim.withState([](scalesim::HandlerTables& t, scalesim::ScaleMemory&) { scriptHandlers(t); });
        plugIn();
    }

    // The other end hangs up: the device goes, and its name with it.
    void hangUp()
    {
        fixture.sim.stop();
        std::filesystem::remove(port);
        present = false;
    }
    // A fresh device under the port's name.
    void plugIn()
    {
        fixture.sim.stop();
        fixture.sim.openPty();
        std::filesystem::remove(port);
        std::filesystem::create_symlink(fixture.sim.ptyPath(), port);
        present = true;
    }

    std::string log() const
    {
        return static_cast<const scale::MemoryLogSink*>(fixture.harness.ctx.Log.sink())->text();
    }
    // The bytes of every frame the program wrote, by its own TX lines.
    std::uint64_t bytesWritten()
    {
        fixture.ctx().Log.flush();
        std::uint64_t n = 0;
        for (const std::string& line : test::logTextLines(log()))
            if (line.starts_with("TX:"))
                n += (line.size() - 3) / 3; // " XX" a byte
        return n;
    }

    test::SimFixture fixture;
    std::filesystem::path port;
    bool present = false;
    LineDropPause pause;
};

std::map<scale::ScaleModel, std::unique_ptr<SerialScale>> scales;

SerialScale& scaleFor(scale::ScaleModel model)
{
    auto& s = scales[model];
    if (!s)
        s = std::make_unique<SerialScale>(model);
    return *s;
}

bool holdsLine(const std::vector<std::string>& lines, const std::string& line)
{
    return std::ranges::find(lines, line) != lines.end();
}

// Where the other end hangs up in the middle of the command: at the k-th read
// of an answer to a frame that went out, or at the k-th event pump (before a
// frame goes out, or between attempts).
struct HangUpPlan {
    bool atPump = false;
    int k = -1;
};

} // namespace

namespace {

// Seeds of the port's failures: each generation's PLU read, range read and
// PLU write with the other end hanging up before, at a read or at an event
// pump, with and without repeats, and over a port that does not exist; every
// answer genuine.
void writeFailureSeeds(const std::string& folder)
{
    struct Seed {
        const char* name;
        PortFailure failure;
        fuzz::Command command;
        std::uint8_t byte2;
    };
    using C = fuzz::Command;
    constexpr std::uint8_t kRepeats = 0x20, kPump = 0x40;
    const Seed seeds[] = {
        {"hangup-before", PortFailure::HangUpBefore, C::ReadPlu, 0},
        {"hangup-before-repeats", PortFailure::HangUpBefore, C::ReadPlu, kRepeats},
        {"hangup-read-0", PortFailure::HangUpInside, C::ReadPlu, 0},
        {"hangup-read-0-repeats", PortFailure::HangUpInside, C::WritePlu, kRepeats},
        {"hangup-read-1-repeats", PortFailure::HangUpInside, C::ReadPluRange, 1 | kRepeats},
        {"hangup-pump-2", PortFailure::HangUpInside, C::ReadPluRange, 2 | kPump},
        {"no-such-port", PortFailure::NoSuchPort, C::ReadPlu, 0},
    };
    static constexpr const char* kGenerations[] = {"lp15", "lp16", "cl5000", "cl5000j"};
    for (int model = 0; model < 4; ++model)
        for (const Seed& s : seeds) {
            const char bytes[] = {static_cast<char>(model | static_cast<int>(s.failure) << 4),
                                  static_cast<char>(s.command), static_cast<char>(s.byte2)};
            const std::string name = folder + "/" + kGenerations[model] + "-" + s.name;
            if (FILE* f = std::fopen(name.c_str(), "wb")) {
                std::fwrite(bytes, 1, sizeof bytes, f);
                std::fclose(f);
            }
        }
}

} // namespace

// VENDROK_FUZZ_WRITE_SEEDS=<folder> writes the port failures' seeds at the
// start.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The scales' threads and program folders end with the process.
    std::atexit([] { scales.clear(); });
    if (const char* folder = std::getenv("VENDROK_FUZZ_WRITE_SEEDS"))
        writeFailureSeeds(folder);
    return 0;
}

namespace {

// The judgement of a failure of the port.
void checkPortFailure(PortFailure failure, SerialScale& s, const fuzz::Outcome& after, bool hungUp,
                      bool readFromPort)
{
    test::SimFixture& f = s.fixture;
    const std::string notFound = "СОМ-порт: \"" + s.port.string() + "\" не найден.";
    if (failure == PortFailure::NoSuchPort) {
        const auto lines = test::logTextLines(s.log());
        if (holdsLine(lines, notFound) && after.ok)
            fuzz::fail("a command over a port that does not exist succeeded");
        if (std::ranges::any_of(lines, [](const std::string& l) { return l.starts_with("TX:"); }))
            fuzz::fail("a frame went out over a port that does not exist");
        return;
    }
    if (!hungUp)
        return;
    // What the program logged once the other end hung up.
    auto lines = test::logTextLines(s.log());
    lines.erase(lines.begin(), std::ranges::find(lines, kHungUpMark));
    const bool wrote = std::ranges::any_of(lines, [](const std::string& l) { return l.starts_with("TX:"); });
    if (std::ranges::any_of(lines, [](const std::string& l) { return l.starts_with("RX:"); }))
        fuzz::fail("bytes came from a port whose other end hung up");
    if (!wrote && !readFromPort)
        return;
    if (after.ok)
        fuzz::fail("a command that needed a port whose other end hung up succeeded");
    if (f.ctx().Link.isOpen())
        fuzz::fail("the port whose other end hung up stayed open");
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == " Открываем порт " && (i + 1 == lines.size() || lines[i + 1] != notFound))
            fuzz::fail("a repeat's reopen of a port that went away is not in the log as failed");
}

// Once the device is back, the next command opens the port again and
// succeeds.
void checkNextCommand(SerialScale& s, const fuzz::RunOptions& o)
{
    test::SimFixture& f = s.fixture;
    // Still open only when nothing was tried after the hang-up, so the
    // program could not know: the operator closes the port (F8).
    if (f.ctx().Link.isOpen())
        f.session().CloseLink();
    s.plugIn();
    f.ctx().Log.setSink(std::make_unique<scale::MemoryLogSink>());
    auto& params = f.windows().connectionSettings.connectionParams;
    params.CAS_IP_or_COM = s.port.string();
    params.CAS_TimeOut = kAnsweredTimeOutMs;
    params.CAS_Rep = 0;
    f.sim.withState([&](scalesim::HandlerTables&, scalesim::ScaleMemory& memory) {
        memory = fuzz::startingScaleMemory();
        current.script = {};
        current.exchanges.clear();
    });
    fuzz::RunOptions next;
    next.model = o.model;
    next.command = fuzz::Command::ReadPlu;
    scale::ScaleSession session(f.ctx());
    const fuzz::Outcome outcome = fuzz::runCommand(session, next);
    f.sim.withState([&](scalesim::HandlerTables&, scalesim::ScaleMemory&) { current.exchanges.clear(); });
    const auto lines = test::logTextLines(s.log());
    if (!outcome.ok)
        fuzz::fail("the command after the port came back failed");
    if (!holdsLine(lines, "открыт \"" + s.port.string() + "\""))
        fuzz::fail("the command after the port came back did not open it again");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3)
        return 0;
    static constexpr scale::ScaleModel kModels[] = {scale::ScaleModel::LP15,     scale::ScaleModel::LP16,
                                                    scale::ScaleModel::CL5000,   scale::ScaleModel::CL5000J,
                                                    scale::ScaleModel::CL5000JR, scale::ScaleModel::CL3000};
    const scale::ScaleModel model = kModels[(data[0] & 0x0F) % 6];
    const auto generation = test::simGeneration(model);
    const auto failure = static_cast<PortFailure>((data[0] >> 4) & 3);
    fuzz::RunOptions o = fuzz::readOptions(generation, data);
    o.model = model;
    o.repeats = 0;
    o.timeOutMs = kTimeOutMs;
    HangUpPlan hang;
    std::size_t scriptSize = size - 3;
    if (failure != PortFailure::None) {
        o.stopAtFrame = -1;
        o.repeats = (data[2] & 0x20) ? 2 : 0;
        hang.atPump = (data[2] & 0x40) != 0;
        hang.k = failure == PortFailure::HangUpInside ? data[2] & 0x1F : -1;
        scriptSize = std::min(scriptSize, kFailureScriptBytes);
    }

    SerialScale& s = scaleFor(model);
    test::SimFixture& f = s.fixture;
    // A fresh device for every input: it holds nothing of a frame or a
    // dialogue the last input left half done, nor a frame of it the scale's
    // thread had not yet got to, however late that thread runs.
    if (f.ctx().Link.isOpen())
        f.session().CloseLink();
    s.plugIn();
    s.pause.dropped = false;
    // The scale's record of frames and the fakes' of gauges and dialogs are
    // the harness's, and no check reads an earlier input's: kept, they grew
    // with every input of a campaign.
    f.sim.frames().clear();
    f.windows().progress.gaugeHistory.clear();
    f.windows().prompts.dialogs.clear();
    f.ctx().AbortFlag = 0;
    f.ctx().Log.setSink(std::make_unique<scale::MemoryLogSink>());
    auto& params = f.windows().connectionSettings.connectionParams;
    params.CAS_IP_or_COM = s.port.string();
    params.CAS_Rep = o.repeats;
    params.CAS_TimeOut = kTimeOutMs;
    fuzz::fillProgramSets(f.ctx());
    fuzz::Outcome before;
    before.goods = fuzz::recordsOf(f.ctx().Records.goods());
    before.messages = fuzz::recordsOf(f.ctx().Records.messages());
    f.sim.withState([&](scalesim::HandlerTables&, scalesim::ScaleMemory& memory) {
        memory = fuzz::startingScaleMemory();
        current.generation = generation;
        current.input.assign(reinterpret_cast<const char*>(data) + 3, scriptSize);
        current.script = fuzz::ReplyScript(current.input);
        current.exchanges.clear();
        current.stopAt = o.stopAtFrame;
        current.stop = &f.ctx().AbortFlag;
    });

    bool hungUp = false;
    // A read after the hang-up that did not complete: it went to the port.
    bool readFromPort = false;
    const auto hangUpNow = [&] {
        s.hangUp();
        hungUp = true;
        f.ctx().Log.LogLine(scale::LogNote, kHungUpMark);
    };
    if (failure == PortFailure::HangUpBefore) {
        // The port was opened by an earlier command and is still held.
        f.open();
        hangUpNow();
    } else if (failure == PortFailure::NoSuchPort) {
        f.session().CloseLink();
        params.CAS_IP_or_COM = (portFolder() / "absent").string();
        f.ctx().Log.setSink(std::make_unique<scale::MemoryLogSink>());
    }
    int reads = 0, pumps = 0;
    // What the scale's reads since its last forgetInput are measured from.
    std::uint64_t writtenBeforeForget = 0;
    f.windows().progress.onPump = [&] {
        // The line was dropped in the wait: the scale forgets before the
        // next frame, which goes out right after this pump.
        if (std::exchange(s.pause.dropped, false) && s.present) {
            f.sim.forgetInput();
            writtenBeforeForget = s.bytesWritten();
        }
        if (hang.k >= 0 && hang.atPump && !hungUp && pumps++ == hang.k)
            hangUpNow();
    };
    if (hang.k >= 0 && !hang.atPump)
        // A command's start repaints too, but with CmdOK cleared; a read
        // starts right after its frame went out (CmdOK set).
        f.windows().progress.onRepaint = [&] {
            if (!hungUp && f.ctx().CmdOK == 1 && reads++ == hang.k)
                hangUpNow();
        };
    // A read ends with CmdOK set only when it got its bytes, and after the
    // hang-up none can come from the port (that is judged apart), so those
    // came before it; a read that ended without them went to the port. The
    // command's own end (out of the busy state) is no read.
    f.windows().progress.onClearActivityLabel = [&] {
        if (hungUp && f.ctx().BusyDepth > 0 && f.ctx().CmdOK == 0)
            readFromPort = true;
    };

    fuzz::Outcome after;
    {
        scale::ScaleSession session(f.ctx());
        after = fuzz::runCommand(session, o);
    }
    f.windows().progress.onPump = nullptr;
    f.windows().progress.onRepaint = nullptr;
    f.windows().progress.onClearActivityLabel = nullptr;
    if (f.ctx().BusyDepth != 0)
        fuzz::fail("the busy state outlived the command");
    // The scale's thread may not yet have read the program's last frame (a
    // repeat, say, after which the program completed from bytes it held): its
    // exchanges are judged once it took every byte written to it, not after
    // some time. A scale that never takes them is the harness's fault. A port
    // the program closed at the end purged what the scale had not yet read,
    // so nothing more will come: there the record stands as it is.
    if (s.present && !hungUp && f.ctx().Link.isOpen()) {
        const std::uint64_t written = s.bytesWritten() - writtenBeforeForget;
        if (!f.sim.waitTaken(written, std::chrono::seconds(10)))
            fuzz::fail(("harness fault: the simulated scale did not take the program's " + std::to_string(written) +
                        " bytes within 10 s (it took " + std::to_string(f.sim.bytesTaken()) + ")")
                           .c_str());
    }
    std::vector<fuzz::ScriptedExchange> exchanges;
    f.sim.withState([&](scalesim::HandlerTables&, scalesim::ScaleMemory&) {
        exchanges = std::move(current.exchanges);
        current.exchanges.clear();
        current.script = {};
        current.stop = nullptr;
    });
    fuzz::traceExchanges(o, exchanges, after.ok);
    static const bool tracing = std::getenv("VENDROK_FUZZ_TRACE") != nullptr;
    for (const auto& line : tracing ? test::logTextLines(s.log()) : std::vector<std::string>())
        std::fprintf(stderr, "  log: %s\n", line.c_str());
    fuzz::checkExchanges(exchanges, after, exchanges.size(), o.stopAtFrame);
    fuzz::checkSets(o, before, after);
    if (failure == PortFailure::None)
        return 0;
    if (failure == PortFailure::NoSuchPort && !exchanges.empty())
        fuzz::fail("a frame reached the scale over a port that does not exist");
    checkPortFailure(failure, s, after, hungUp, readFromPort);
    checkNextCommand(s, o);
    params.CAS_TimeOut = kTimeOutMs;
    return 0;
}
