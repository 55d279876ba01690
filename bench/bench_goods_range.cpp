// The goods commands' own cost over a range of 10,000 PLUs: writing them with
// the goods upload and reading them back as a range, against the
// simulated scale on loopback TCP, compared in the same run with a bare client
// that replays the very frames the command exchanged. The benchmarks give the
// time per PLU; the ratios, printed at the end, are taken in alternating
// blocks so that a change in the machine's load hits both sides alike, and
// the median block counts. Each ratio must stay under 1.10. The simulated
// scale keeps a CPU of its own, the commands and the bare client share
// another (scale_cpu.h).

#include "bench_goods.h"
#include "scale_cpu.h"
#include "support/bare_tcp_client.h"
#include "support/recording_pause.h"
#include "support/scale_harness.h"
#include "support/sim_fixture.h"

#include "exchange/bulk/bulk_upload.h"
#include "scale/commands/cmd_read_plu_range.h"
#include "scale/context/scale_context.h"
#include "scalesim/frame_log.h"
#include "scalesim/simulator.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace vendrok;

constexpr int kPlus = 10000;

scalesim::Simulator& simulator()
{
    static auto* sim = [] {
        auto* s = new scalesim::Simulator(scalesim::Generation::LP16);
        s->listenTcp();
        return s;
    }();
    return *sim;
}

// A program context pointed at the simulated scale, its link kept open.
struct Program {
    Program()
    {
        h.connectionSettings.connectionParams =
            test::loopbackTcpScale(scale::ScaleModel::LP16, simulator().tcpPort(), 1000);
        h.ctx.Link.setPause(pause);
        h.calls.recording = false;
    }
    test::ScaleHarness h;
    test::RecordingPause pause;
};

// What the command exchanged, to replay: each request and the reply it got.
std::vector<scalesim::FrameRecord> recorded;

// The program's range write: the goods upload of the PLUs first to last, as
// the menus and the load job run it (every PLU in one busy state, the log
// kept open, the next record's frames built while the scale answers, the
// set sorted once at the end). The set is filled first, inside the time,
// which counts a little against the command.
bool writeAll(scale::ScaleContext& ctx, int first, int last)
{
    {
        auto& goods = ctx.Records.goodsToChange();
        goods.clear();
        for (int plu = first; plu <= last; ++plu)
            goods.append(benchGoods(plu));
    }
    scale::CmdResult status;
    return exchange::SaveInCAS_Goods(test::sessionFor(ctx), status) == exchange::UploadEnd::Done;
}

void BM_WriteRange(benchmark::State& state)
{
    Program p;
    for (auto _ : state) {
        simulator().frames().clear();
        p.h.ctx.Records.goodsToChange().clear();
        if (!writeAll(p.h.ctx, 1, kPlus)) {
            state.SkipWithError("write failed");
            return;
        }
    }
    recorded = simulator().frames().all();
    state.counters["per_PLU_us"] = benchmark::Counter(kPlus, benchmark::Counter::kIsIterationInvariantRate |
                                                                 benchmark::Counter::kInvert);
}

void BM_ReadRange(benchmark::State& state)
{
    Program p;
    for (auto _ : state) {
        simulator().frames().clear();
        scale::CmdReadPLURange(p.h.session(), 1, kPlus);
        if (p.h.ctx.Records.goods().size() != kPlus) {
            state.SkipWithError(p.h.ctx.Records.goodsToChange().Result.Msg.c_str());
            return;
        }
    }
    recorded = simulator().frames().all();
    state.counters["per_PLU_us"] = benchmark::Counter(kPlus, benchmark::Counter::kIsIterationInvariantRate |
                                                                 benchmark::Counter::kInvert);
}

// Each request the scale received and the length of its answer, in order.
struct Step {
    std::string request;
    std::size_t replyBytes;
};

std::vector<Step> stepsOf(const std::vector<scalesim::FrameRecord>& frames)
{
    std::vector<Step> steps;
    const std::string* request = nullptr;
    for (const auto& frame : frames) {
        if (frame.direction == scalesim::FrameRecord::Direction::Received) {
            request = &frame.bytes;
        } else if (request) {
            steps.push_back({*request, frame.bytes.size()});
            request = nullptr;
        }
    }
    return steps;
}

// Sends each request and reads back as many bytes as the scale answered.
bool replaySteps(test::BareTcpClient& client, const std::vector<Step>& steps)
{
    std::string reply;
    for (const auto& step : steps)
        if (!client.exchange(step.request, step.replyBytes, reply))
            return false;
    return true;
}

void replay(benchmark::State& state)
{
    test::BareTcpClient client(simulator().tcpPort());
    const auto steps = stepsOf(recorded);
    if (!client.ok() || steps.empty()) {
        state.SkipWithError("nothing to replay");
        return;
    }
    for (auto _ : state) {
        if (!replaySteps(client, steps)) {
            state.SkipWithError("replay failed");
            return;
        }
    }
    state.counters["per_PLU_us"] = benchmark::Counter(kPlus, benchmark::Counter::kIsIterationInvariantRate |
                                                                 benchmark::Counter::kInvert);
}

void BM_WriteRangeBare(benchmark::State& state)
{
    replay(state);
}

void BM_ReadRangeBare(benchmark::State& state)
{
    replay(state);
}

// Each bare run replays the frames of the command benchmark just before it.
BENCHMARK(BM_WriteRange)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true)->UseRealTime();
BENCHMARK(BM_WriteRangeBare)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true)->UseRealTime();
BENCHMARK(BM_ReadRange)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true)->UseRealTime();
BENCHMARK(BM_ReadRangeBare)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true)->UseRealTime();

bool readRange(scale::ScaleContext& ctx, int first, int last)
{
    scale::CmdReadPLURange(test::sessionFor(ctx), first, last);
    return ctx.Records.goods().size() == static_cast<std::size_t>(last - first + 1);
}

// The command on a block of PLUs, then the bare client on the very frames that
// block exchanged, alternating over the 10,000 PLUs, three passes. On a shared
// machine a block now and then loses a time slice to another process, on
// either side: the median of the blocks' ratios is the figure, not thrown by
// such a block; the ratio of the summed times is printed beside it.
// False when the median is over its limit or there is no figure.
template <class Command> bool printRatio(const char* what, Command command)
{
    constexpr int kBlock = 200;
    constexpr int kPasses = 3;
    Program p;
    test::BareTcpClient client(simulator().tcpPort());
    if (!client.ok()) {
        std::printf("%s no connection to the simulated scale\n", what);
        return false;
    }
    using Clock = std::chrono::steady_clock;
    std::vector<double> ratios;
    Clock::duration commandTime{}, bareTime{};
    for (int pass = 0; pass < kPasses; ++pass) {
        for (int first = 1; first <= kPlus; first += kBlock) {
            simulator().frames().clear();
            auto start = Clock::now();
            if (!command(p.h.ctx, first, first + kBlock - 1)) {
                std::printf("%s the command failed\n", what);
                return false;
            }
            const auto commandBlock = Clock::now() - start;
            const auto steps = stepsOf(simulator().frames().all());
            start = Clock::now();
            if (!replaySteps(client, steps)) {
                std::printf("%s the replay failed\n", what);
                return false;
            }
            const auto bareBlock = Clock::now() - start;
            ratios.push_back(std::chrono::duration<double>(commandBlock).count() /
                             std::chrono::duration<double>(bareBlock).count());
            commandTime += commandBlock;
            bareTime += bareBlock;
        }
    }
    std::sort(ratios.begin(), ratios.end());
    const double median = ratios[ratios.size() / 2];
    const double plus = static_cast<double>(kPasses) * kPlus;
    std::printf(
        "%s command / bare client, %zu interleaved blocks of %d PLUs: median %.3f (must stay under "
        "1.10), quartiles %.3f-%.3f, summed %.3f; %.1f us per PLU against %.1f: %s\n",
        what, ratios.size(), kBlock, median, ratios[ratios.size() / 4], ratios[ratios.size() * 3 / 4],
        std::chrono::duration<double>(commandTime).count() / std::chrono::duration<double>(bareTime).count(),
        std::chrono::duration<double, std::micro>(commandTime).count() / plus,
        std::chrono::duration<double, std::micro>(bareTime).count() / plus, median < 1.10 ? "ok" : "OVER");
    return median < 1.10;
}

} // namespace

int main(int argc, char** argv)
{
    // The scale serves from here on, so its thread is there to be placed.
    simulator();
    bench::keepTheScaleOnACpuOfItsOwn();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const bool write = printRatio("write:", writeAll);
    const bool read = printRatio("read: ", readRange);
    return write && read ? 0 : 1;
}
