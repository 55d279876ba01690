// The unattended load job of the real program: 10,000 PLUs in a data file,
// uploaded with "<file> 1 /L" by the `vendrok` binary (offscreen) to the
// simulated scale on loopback TCP, on an LP 1.6(II) and on a CL5000J. The
// job's fixed start-up (process start, windows, the job timer's second) is
// the same job with one PLU; what the 10,000-PLU job takes beyond it is the
// figure.
//
// It is compared in the same run with two others, each in a process of its
// own as the program is one:
// - a bare client (a socket, each frame sent whole, each answer read to its
//   length) replaying the very frames the job sent, to the same simulated
//   scale: the wire's own time, from the first frame to the last answer;
// - the goods commands' own write of the same records, after their own load
//   of the same data file, beside it.
// A thread of the process that holds the simulated scale talks to it faster
// than any other process can (no switch between address spaces on each
// answer), so neither the bare client nor the write runs in that process.
//
// The job is judged in two parts, each against the work like it, so that
// the verdict does not tell how fast the machine runs code against how fast
// its loopback answers: the job's time on the wire against the bare replay
// (a wait or work added per exchange), and what the large file adds to the
// job off the wire against the file's own load (a pass or a copy over the
// records added before the first frame or after the last answer). The
// job's time beyond its start-up over the bare replay is printed too, but
// judges nothing: there the file's load, about 4 us of code per line, weighs
// as much as the loopback is quick, and a quiet virtual machine here read
// 1.15 and 1.21 on the same code within the hour.
//
// The simulated scale keeps a CPU of its own, and everything that talks to it
// (the job, the bare client, the write) runs on another, the same for all
// (scale_cpu.h).
//
// Each round runs them one after another, with the bare replay before and
// after the rest, so a change in the machine's load hits them alike; each
// part is judged by the median of its rounds' ratios. A job's time runs from
// the program's start to its result file; the program is then asked to end
// instead of waiting out its close countdown. The job's time is also cut at
// its first frame and its last answer, to show what it spends before, on and
// after the wire.

#include "bench_goods.h"
#include "e2e/program_run.h"
#include "judged_ratios.h"
#include "scale_cpu.h"
#include "support/bare_tcp_client.h"
#include "support/scale_harness.h"
#include "support/sim_fixture.h"
#include "support/sim_port.h"
#include "support/temp_dir.h"

#include "exchange/data_loader/data_file_loader.h"
#include "exchange/data_writers/data_line_format.h"
#include "platform/atomic_file.h"
#include "platform/code_page.h"
#include "scale/commands/bulk_transfer_guard.h"
#include "scale/commands/cmd_write_plu.h"
#include "scale/context/busy_state.h"
#include "scale/context/scale_context.h"
#include "scale/store/record_store.h"
#include "scalesim/simulator.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace vendrok;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

constexpr int kPlus = 10000;
constexpr auto kJobLimit = 120s;
// The job on the wire over the bare replay, at most. Per round trip the job
// does what the bare client does not (callgrind, CL5000J; LP 1.6(II) in
// brackets): 17,400 (16,900) instructions (the next frames built while the
// answer travels, the answer checked, the two log lines, the gauge and an
// event pump); the system calls per frame are the bare client's (a send, a
// poll, a read). On quiet runs the median round read 1.00 to 1.06 on both
// models; a wait of 20 us per exchange reads well over.
constexpr double kMostWireOverBare = 1.15;
// What the large file adds to the job off the wire (before its first frame
// and after its last answer, beyond the start-up job's) over the file's own
// load by the goods commands, at most. The load is that addition: about
// 26,000 (23,900) instructions a line (its fields, the name wrapped and
// checked against its written form). Quiet runs read 0.91 to 1.12: each
// round's figure is a difference of two process runs, each started by the
// job timer's 10 ms second. Work added off the wire shows as its share of
// the load: a copy of every record before the first frame, about a third
// of it, read 1.25 and 1.39, under the limit; a pass that costs half the
// load or more is over it.
constexpr double kMostOffWireOverLoad = 1.50;

void writeDataFile(const std::filesystem::path& path, int count)
{
    const exchange::DataLineStyle style;
    std::string text;
    for (int plu = 1; plu <= count; ++plu)
        text += exchange::goodsLine(benchGoods(plu), style) + "\r\n";
    test::writeCp1251(path, text);
}

// Where a job's time went: before its first frame, on the wire (the first
// frame to the last answer), after its last answer.
struct JobParts {
    double beforeWire = 0;
    double wire = 0;
    double afterWire = 0;
};

// One model's simulated scale, the program folder with it as the only scale,
// and a job folder with the two data files.
struct Bench {
    Bench(const char* name, scale::ScaleModel model)
        : name(name), model(model), sim(test::simGeneration(model))
    {
        test::listenOnWindowPort(sim);
        test::writeScaleFile(home.path(), "Весы", model, sim.tcpPort());
        writeDataFile(small, 1);
        writeDataFile(large, kPlus);
    }

    const char* name;
    scale::ScaleModel model;
    scalesim::Simulator sim;
    test::TempDir home;
    test::TempDir jobs;
    std::filesystem::path small = jobs.path() / "one.txt";
    std::filesystem::path large = jobs.path() / "all.txt";
    std::filesystem::path result = jobs.path() / "CAS_Result.txt";

    JobParts lastJobParts;
    // The frames of the last job as the scale saw them: each request with the
    // length of the answer it got.
    std::vector<std::pair<std::string, std::size_t>> lastJobExchanges;
    // How long the last load of the large file took before its write.
    Seconds lastLoad{};
};

Bench& lp16()
{
    static auto* b = new Bench("LP 1.6(II)", scale::ScaleModel::LP16);
    return *b;
}

Bench& cl5000j()
{
    static auto* b = new Bench("CL5000J", scale::ScaleModel::CL5000J);
    return *b;
}

void noteJobParts(Bench& b, Clock::time_point start, Clock::time_point end)
{
    const auto frames = b.sim.frames().all();
    b.lastJobExchanges.clear();
    b.lastJobParts = {};
    if (frames.empty())
        return;
    for (const auto& frame : frames) {
        if (frame.direction == scalesim::FrameRecord::Direction::Received)
            b.lastJobExchanges.emplace_back(frame.bytes, 0);
        else if (!b.lastJobExchanges.empty())
            b.lastJobExchanges.back().second += frame.bytes.size();
    }
    const auto first = frames.front().time;
    const auto last = frames.back().time;
    b.lastJobParts = {Seconds(first - start).count(), Seconds(last - first).count(),
                      Seconds(end - last).count()};
}

// Runs the measurement in a child process and hands its figures back through
// a pipe. Only the forking thread lives on in the child: it touches nothing of
// the simulator's, and leaves without the parent's exit handlers.
std::optional<std::pair<Seconds, Seconds>>
inChildProcess(const std::function<std::optional<std::pair<Seconds, Seconds>>()>& measure)
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return std::nullopt;
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        const auto took = measure();
        const double figures[2] = {took ? took->first.count() : -1.0, took ? took->second.count() : 0.0};
        const bool sent = ::write(pipeEnds[1], figures, sizeof figures) == sizeof figures;
        ::_exit(sent ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    double figures[2] = {-1.0, 0.0};
    const bool received = child > 0 && ::read(pipeEnds[0], figures, sizeof figures) == sizeof figures;
    ::close(pipeEnds[0]);
    if (child > 0)
        ::waitpid(child, nullptr, 0);
    if (!received || figures[0] < 0)
        return std::nullopt;
    return std::pair{Seconds(figures[0]), Seconds(figures[1])};
}

// The bare client's replay of the last job's frames; its time from the first
// frame to the last answer.
std::optional<Seconds> replayBare(Bench& b)
{
    if (b.lastJobExchanges.empty())
        return std::nullopt;
    // The scale keeps its record of frames from an empty start, as for the job.
    b.sim.frames().clear();
    const auto took = inChildProcess([&]() -> std::optional<std::pair<Seconds, Seconds>> {
        test::BareTcpClient client(b.sim.tcpPort());
        if (!client.ok())
            return std::nullopt;
        std::string reply;
        const auto start = Clock::now();
        for (const auto& [request, answer] : b.lastJobExchanges)
            if (!client.exchange(request, answer, reply))
                return std::nullopt;
        return std::pair{Seconds(Clock::now() - start), Seconds{}};
    });
    if (!took)
        return std::nullopt;
    return took->first;
}

// One load job of the real program; its time, or nothing when it failed.
std::optional<Seconds> runJob(Bench& b, const std::filesystem::path& file)
{
    std::filesystem::remove(b.result);
    b.sim.frames().clear();
    const auto start = Clock::now();
    test::ProgramRun run(b.home.path(), {file.string(), "1", "/L"});
    if (!run.started() || !test::waitForFile(b.result, kJobLimit))
        return std::nullopt;
    const auto end = Clock::now();
    const Seconds took = end - start;
    noteJobParts(b, start, end);
    run.terminate();
    run.waitExit(kJobLimit);
    const auto bytes = platform::readFile(b.result.string());
    if (!bytes || !platform::fromCp1251(*bytes).starts_with("0 // "))
        return std::nullopt;
    return took;
}

// The goods commands' own write of the large file's records: every PLU in one
// busy state, the log kept open, the set sorted once at the end. Its time and
// the time of the file's load before it.
std::optional<std::pair<Seconds, Seconds>> writeRangeHere(Bench& b)
{
    test::ScaleHarness h;
    h.connectionSettings.connectionParams = test::loopbackTcpScale(b.model, b.sim.tcpPort(), 1000);
    h.calls.recording = false;
    const auto loadStart = Clock::now();
    exchange::LoadDataFile(h.ctx, b.large.string(), exchange::kOpenFileLoad);
    const Seconds load = Clock::now() - loadStart;
    const std::vector<scale::GoodsRecord> records(h.ctx.Records.goods().begin(), h.ctx.Records.goods().end());
    if (records.size() != kPlus)
        return std::nullopt;
    const auto start = Clock::now();
    {
        scale::BusyGuard busy(h.ctx);
        scale::BulkTransferScope bulk(h.ctx);
        scale::RecordStore::Batch refresh(h.ctx.Records);
        scale::GoodsRecord result;
        for (const auto& record : records) {
            scale::CmdWritePLU(h.session(), scale::WriteMode::ScaleAndMemory, record, result);
            if (result.Result.Error != 0)
                return std::nullopt;
        }
    }
    return std::pair{Seconds(Clock::now() - start), load};
}

std::optional<Seconds> writeRange(Bench& b)
{
    b.sim.frames().clear();
    const auto took = inChildProcess([&] { return writeRangeHere(b); });
    if (!took)
        return std::nullopt;
    b.lastLoad = took->second;
    return took->first;
}

template <class Run> void timed(benchmark::State& state, Run run)
{
    for (auto _ : state) {
        const auto took = run();
        if (!took) {
            state.SkipWithError("the run failed");
            return;
        }
        state.SetIterationTime(took->count());
    }
}

void registerBenchmarks(Bench& (*bench)(), const std::string& model)
{
    const auto add = [&](const std::string& name, auto run) {
        benchmark::RegisterBenchmark(
            ("BM_" + name + "/" + model).c_str(),
            [=](benchmark::State& state) { timed(state, [&] { return run(bench()); }); })
            ->Iterations(1)
            ->Repetitions(3)
            ->ReportAggregatesOnly(true)
            ->UseManualTime();
    };
    add("RangeWrite", [](Bench& b) { return writeRange(b); });
    add("LoadJobOnePlu", [](Bench& b) { return runJob(b, b.small); });
    add("LoadJob10000Plus", [](Bench& b) { return runJob(b, b.large); });
}

struct Round {
    double startUp;
    double write;
    double load;
    double job;
    double bare;
    JobParts startUpParts;
    JobParts parts;
    double ratio() const { return (job - startUp) / write; }
    double bareRatio() const { return (job - startUp) / bare; }
    double wireRatio() const { return parts.wire / bare; }
    // What the large file adds off the wire, beyond the start-up job.
    double offWire() const
    {
        return parts.beforeWire - startUpParts.beforeWire + parts.afterWire - startUpParts.afterWire;
    }
    double offWireRatio() const { return offWire() / load; }
};

double medianOf(std::vector<double> values)
{
    std::ranges::sort(values);
    return values[values.size() / 2];
}

// Many rounds of one model; false when a run failed or the job's figure is
// over its limit.
bool printRounds(Bench& b)
{
    // A whole run takes seconds, and another process on the machine can take
    // a tenth of them from either side: many rounds, and medians. The bare
    // client replays the job's frames once before the round and once after
    // it, and the job is compared with the mean of the two, so that a drift
    // of the machine's pace during the round hits both sides alike.
    constexpr int kRounds = 21;
    // The frames of a first large job, for the first round's replay before it.
    if (!runJob(b, b.large)) {
        std::printf("%s: a run failed: no ratio\n", b.name);
        return false;
    }
    std::vector<Round> rounds;
    for (int i = 0; i < kRounds; ++i) {
        const auto bareBefore = replayBare(b);
        const auto frames = b.lastJobExchanges;
        const auto startUp = runJob(b, b.small);
        const JobParts startUpParts = b.lastJobParts;
        const auto write = writeRange(b);
        const auto job = runJob(b, b.large);
        const JobParts parts = b.lastJobParts;
        const auto bareAfter = replayBare(b);
        // Both replays must have sent what this round's job sent.
        if (!startUp || !write || !job || !bareBefore || !bareAfter || b.lastJobExchanges != frames) {
            std::printf("%s: a run failed: no ratio\n", b.name);
            return false;
        }
        const Seconds bare = (*bareBefore + *bareAfter) / 2;
        rounds.push_back({startUp->count(), write->count(), b.lastLoad.count(), job->count(), bare.count(),
                          startUpParts, parts});
        const Round& r = rounds.back();
        std::printf(
            "%s round %d: start-up job %.3f s, range write %.3f s (the file's load before it %.3f s), "
            "job of %d PLUs %.3f s (before the wire %.3f, wire %.3f, after %.3f), bare replay %.3f s "
            "(%.3f before, %.3f after): "
            "(job - start-up) / write = %.3f, (job - start-up) / bare = %.3f, wire / bare = %.3f, "
            "off the wire beyond the start-up / load = %.3f\n",
            b.name, i + 1, r.startUp, r.write, b.lastLoad.count(), kPlus, r.job, r.parts.beforeWire,
            r.parts.wire, r.parts.afterWire, r.bare, bareBefore->count(), bareAfter->count(), r.ratio(),
            r.bareRatio(), r.wireRatio(), r.offWireRatio());
    }
    const auto all = [&](auto part) {
        std::vector<double> values;
        for (const Round& round : rounds)
            values.push_back(part(round));
        return values;
    };
    const double startUp = medianOf(all([](const Round& r) { return r.startUp; }));
    const double write = medianOf(all([](const Round& r) { return r.write; }));
    const double job = medianOf(all([](const Round& r) { return r.job; }));
    const double bare = medianOf(all([](const Round& r) { return r.bare; }));
    const double wire = medianOf(all([](const Round& r) { return r.parts.wire; }));
    const double overBare = (job - startUp) / bare;
    std::printf("%s medians: job before the wire %.3f s, on the wire %.3f s, after it %.3f s; bare replay "
                "%.3f s; (job - start-up) / bare = %.3f, median round %.3f; wire / bare = %.3f\n",
                b.name, medianOf(all([](const Round& r) { return r.parts.beforeWire; })), wire,
                medianOf(all([](const Round& r) { return r.parts.afterWire; })), bare, overBare,
                medianOf(all([](const Round& r) { return r.bareRatio(); })), wire / bare);
    // The job beyond its start-up, part by part: what the large file adds
    // before the first frame, the wire, and what it adds after the last answer.
    std::printf("%s medians beyond the start-up job: before the wire %+.3f s, after it %+.3f s\n", b.name,
                medianOf(all([](const Round& r) { return r.parts.beforeWire - r.startUpParts.beforeWire; })),
                medianOf(all([](const Round& r) { return r.parts.afterWire - r.startUpParts.afterWire; })));
    std::printf("%s medians: start-up job %.3f s, range write %.3f s (%.1f us per PLU), job %.3f s; "
                "(job - start-up) / write = %.3f; median round %.3f\n",
                b.name, startUp, write, write / kPlus * 1e6, job, (job - startUp) / write,
                medianOf(all([](const Round& r) { return r.ratio(); })));
    const double wireRatio = medianOf(all([](const Round& r) { return r.wireRatio(); }));
    const double offWireRatio = medianOf(all([](const Round& r) { return r.offWireRatio(); }));
    std::printf("%s medians: the file's load %.3f s, the job off the wire beyond the start-up %.3f s\n",
                b.name, medianOf(all([](const Round& r) { return r.load; })),
                medianOf(all([](const Round& r) { return r.offWire(); })));
    const bool wireWithin = wireRatio <= kMostWireOverBare;
    const bool offWireWithin = offWireRatio <= kMostOffWireOverLoad;
    std::printf("ratio %s job on the wire / bare replay, median round: %.3f, limit %.2f: %s\n", b.name,
                wireRatio, kMostWireOverBare, wireWithin ? "ok" : "OVER");
    std::printf("ratio %s job off the wire beyond the start-up / the file's load, median round: %.3f, "
                "limit %.2f: %s\n",
                b.name, offWireRatio, kMostOffWireOverLoad, offWireWithin ? "ok" : "OVER");
    return wireWithin && offWireWithin;
}

} // namespace

int main(int argc, char** argv)
{
    // Both scales serve from here on, so their threads are there to be placed.
    lp16();
    cl5000j();
    bench::keepTheScaleOnACpuOfItsOwn();
    registerBenchmarks(lp16, "LP16");
    registerBenchmarks(cl5000j, "CL5000J");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Both models are measured even when the first is over its limit.
    const bool lp = printRounds(lp16());
    const bool cl = printRounds(cl5000j());
    return judgedExitCode(lp && cl);
}
