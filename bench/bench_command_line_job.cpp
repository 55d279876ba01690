// The unattended load job of the real program: 10,000 PLUs in a data file,
// uploaded with "<file> 1 /L" by the `vendrok` binary (offscreen) to the
// simulated scale on loopback TCP, compared in the same run with the goods
// commands' own write of the same records in a process of its own. The job's fixed
// start-up (process start, windows, the job timer's second) is the same job
// with one PLU; what the 10,000-PLU job takes beyond it must stay within 10 %
// of the commands' write. Each round runs the three one after another, so a
// change in the machine's load hits them alike; the median round counts, and
// the ratio of the three medians is printed beside it.
//
// A job's time runs from the program's start to its result file; the program
// is then asked to end instead of waiting out its close countdown.
//
// The job is also compared with a bare client (a socket, each frame sent
// whole, each answer read to its length) replaying the very frames the job
// sent to the same simulated scale: that is the wire's own time. The job's
// time is cut at its first frame and its last answer, to show what it spends
// before and after the wire.

#include "e2e/program_run.h"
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
#include "scale/context/row_refresh.h"
#include "scale/context/scale_context.h"
#include "scalesim/simulator.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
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

scalesim::Simulator& simulator()
{
    static auto* sim = [] {
        auto* s = new scalesim::Simulator(scalesim::Generation::LP16);
        test::listenOnWindowPort(*s);
        return s;
    }();
    return *sim;
}

scale::GoodsRecord goods(int plu)
{
    scale::GoodsRecord r;
    r.PLU = plu;
    r.Code = 100000 + plu;
    r.Name = "Товар весовой | номер " + std::to_string(plu);
    r.Price = 1000 + plu;
    r.LifeDays = 30;
    r.Tare = 5;
    r.GroupCode = plu % 50;
    return r;
}

// The program folder with the simulated scale as its only scale, and a job
// folder with the two data files.
struct Folders {
    Folders()
    {
        test::writeScaleFile(home.path(), "Весы", scale::ScaleModel::LP16, simulator().tcpPort());
        writeDataFile(small, 1);
        writeDataFile(large, kPlus);
    }
    static void writeDataFile(const std::filesystem::path& path, int count)
    {
        const exchange::DataLineStyle style;
        std::string text;
        for (int plu = 1; plu <= count; ++plu)
            text += exchange::goodsLine(goods(plu), style) + "\r\n";
        test::writeCp1251(path, text);
    }

    test::TempDir home;
    test::TempDir jobs;
    std::filesystem::path small = jobs.path() / "one.txt";
    std::filesystem::path large = jobs.path() / "all.txt";
    std::filesystem::path result = jobs.path() / "CAS_Result.txt";
};

Folders& folders()
{
    static auto* f = new Folders;
    return *f;
}

// Where the last job's time went: before its first frame, on the wire (the
// first frame to the last answer), after its last answer.
struct JobParts {
    double beforeWire = 0;
    double wire = 0;
    double afterWire = 0;
};
JobParts lastJobParts;

// The frames of the last job as the scale saw them: each request with the
// length of the answer it got.
std::vector<std::pair<std::string, std::size_t>> lastJobExchanges;

void noteJobParts(Clock::time_point start, Clock::time_point end)
{
    const auto frames = simulator().frames().all();
    lastJobExchanges.clear();
    lastJobParts = {};
    if (frames.empty())
        return;
    for (const auto& frame : frames) {
        if (frame.direction == scalesim::FrameRecord::Direction::Received)
            lastJobExchanges.emplace_back(frame.bytes, 0);
        else if (!lastJobExchanges.empty())
            lastJobExchanges.back().second += frame.bytes.size();
    }
    const auto first = frames.front().time;
    const auto last = frames.back().time;
    lastJobParts = {Seconds(first - start).count(), Seconds(last - first).count(),
                    Seconds(end - last).count()};
}

// The bare client's replay of the last job's frames; its time from the first
// frame to the last answer.
std::optional<Seconds> replayBare()
{
    test::BareTcpClient client(simulator().tcpPort());
    if (!client.ok() || lastJobExchanges.empty())
        return std::nullopt;
    std::string reply;
    const auto start = Clock::now();
    for (const auto& [request, answer] : lastJobExchanges)
        if (!client.exchange(request, answer, reply))
            return std::nullopt;
    return Seconds(Clock::now() - start);
}

// One load job of the real program; its time, or nothing when it failed.
std::optional<Seconds> runJob(const std::filesystem::path& file)
{
    auto& f = folders();
    std::filesystem::remove(f.result);
    simulator().frames().clear();
    const auto start = Clock::now();
    test::ProgramRun run(f.home.path(), {file.string(), "1", "/L"});
    if (!run.started() || !test::waitForFile(f.result, kJobLimit))
        return std::nullopt;
    const auto end = Clock::now();
    const Seconds took = end - start;
    noteJobParts(start, end);
    run.terminate();
    run.waitExit(kJobLimit);
    const auto bytes = platform::readFile(f.result.string());
    if (!bytes || !platform::fromCp1251(*bytes).starts_with("0 // "))
        return std::nullopt;
    return took;
}

// How long the last load of the large file took before its write.
Seconds lastLoad{};

// The goods commands' own write of the large file's records: every PLU in one
// busy state, the log kept open, the set sorted once at the end. Its time and
// the time of the file's load before it.
std::optional<std::pair<Seconds, Seconds>> writeRangeHere()
{
    test::ScaleHarness h;
    h.services.connectionParams =
        test::loopbackTcpScale(scale::ScaleModel::LP16, simulator().tcpPort(), 1000);
    h.services.recordCalls = false;
    const auto loadStart = Clock::now();
    exchange::LoadDataFile(h.ctx, folders().large.string(), exchange::kOpenFileLoad);
    const Seconds load = Clock::now() - loadStart;
    const std::vector<scale::GoodsRecord> records(h.ctx.GoodsSet.begin(), h.ctx.GoodsSet.end());
    if (records.size() != kPlus)
        return std::nullopt;
    const auto start = Clock::now();
    {
        scale::BusyGuard busy(h.ctx);
        scale::BulkTransferScope bulk(h.ctx);
        scale::RowRefreshBatch refresh(h.ctx);
        scale::GoodsRecord result;
        for (const auto& record : records) {
            scale::CmdWritePLU(h.ctx, record, result);
            if (result.Result.Error != 0)
                return std::nullopt;
        }
    }
    return std::pair{Seconds(Clock::now() - start), load};
}

// The same write in a process of its own, as the program's job runs in one:
// in this process, which also holds the simulated scale, the write would be
// measured under conditions no separate program can have (the same code runs
// here markedly faster than in a fresh process).
std::optional<Seconds> writeRange()
{
    simulator().frames().clear();
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return std::nullopt;
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        // Only this thread lives on in the child: it touches nothing of the
        // simulator's, and leaves without the parent's exit handlers.
        const auto took = writeRangeHere();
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
    lastLoad = Seconds(figures[1]);
    return Seconds(figures[0]);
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

void BM_RangeWrite(benchmark::State& state)
{
    timed(state, writeRange);
}

void BM_LoadJobOnePlu(benchmark::State& state)
{
    timed(state, [] { return runJob(folders().small); });
}

void BM_LoadJob10000Plus(benchmark::State& state)
{
    timed(state, [] { return runJob(folders().large); });
}

BENCHMARK(BM_RangeWrite)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true)->UseManualTime();
BENCHMARK(BM_LoadJobOnePlu)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true)->UseManualTime();
BENCHMARK(BM_LoadJob10000Plus)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true)->UseManualTime();

struct Round {
    double startUp;
    double write;
    double job;
    double bare;
    JobParts parts;
    double ratio() const { return (job - startUp) / write; }
    double bareRatio() const { return (job - startUp) / bare; }
    double wireRatio() const { return parts.wire / bare; }
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // A whole run takes seconds, and another process on the machine can take
    // a tenth of them from either side: many rounds, and medians.
    constexpr int kRounds = 15;
    std::vector<Round> rounds;
    for (int i = 0; i < kRounds; ++i) {
        const auto startUp = runJob(folders().small);
        const auto write = writeRange();
        const auto job = runJob(folders().large);
        const JobParts parts = lastJobParts;
        const auto bare = replayBare();
        if (!startUp || !write || !job || !bare) {
            std::printf("a run failed: no ratio\n");
            return 1;
        }
        rounds.push_back({startUp->count(), write->count(), job->count(), bare->count(), parts});
        const Round& r = rounds.back();
        std::printf(
            "round %d: start-up job %.3f s, range write %.3f s (the file's load before it %.3f s), "
            "job of %d PLUs %.3f s (before the wire %.3f, wire %.3f, after %.3f), bare replay %.3f s: "
            "(job - start-up) / write = %.3f, (job - start-up) / bare = %.3f, wire / bare = %.3f\n",
            i + 1, r.startUp, r.write, lastLoad.count(), kPlus, r.job, r.parts.beforeWire, r.parts.wire,
            r.parts.afterWire, r.bare, r.ratio(), r.bareRatio(), r.wireRatio());
    }
    const auto medianOf = [&](double Round::*part) {
        std::vector<double> values;
        for (const Round& round : rounds)
            values.push_back(round.*part);
        std::ranges::sort(values);
        return values[values.size() / 2];
    };
    const double startUp = medianOf(&Round::startUp);
    const double write = medianOf(&Round::write);
    const double job = medianOf(&Round::job);
    const double bare = medianOf(&Round::bare);
    std::vector<double> before, wire, after;
    for (const Round& round : rounds) {
        before.push_back(round.parts.beforeWire);
        wire.push_back(round.parts.wire);
        after.push_back(round.parts.afterWire);
    }
    for (auto* values : {&before, &wire, &after})
        std::ranges::sort(*values);
    std::printf(
        "medians: job before the wire %.3f s, on the wire %.3f s, after it %.3f s; bare replay %.3f s; "
        "(job - start-up) / bare = %.3f; wire / bare = %.3f\n",
        before[kRounds / 2], wire[kRounds / 2], after[kRounds / 2], bare, (job - startUp) / bare,
        wire[kRounds / 2] / bare);
    std::ranges::sort(rounds, {}, &Round::ratio);
    std::printf("medians: start-up job %.3f s, range write %.3f s (%.1f us per PLU), job %.3f s; "
                "(job - start-up) / write = %.3f; median round %.3f (must stay under 1.10)\n",
                startUp, write, write / kPlus * 1e6, job, (job - startUp) / write,
                rounds[kRounds / 2].ratio());
    return 0;
}
