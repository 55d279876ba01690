// The link's own cost: 10,000 LP 1.6(II) exchanges over loopback TCP with the
// link kept open, against a bare client that replays the same frames to the
// same simulated scale. The ratios of the two, on the wall clock and on the
// client thread's CPU clock, are printed at the end; the link must stay within
// 10 per cent of the bare client on each.

#include "judged_ratios.h"
#include "scale_cpu.h"
#include "support/bare_tcp_client.h"
#include "support/scale_harness.h"
#include "support/sim_fixture.h"

#include "scale/context/scale_context.h"
#include "scalesim/reply_builders.h"
#include "scalesim/simulator.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <string>

namespace {

using namespace vendrok;

constexpr int kExchanges = 10000;
// The exchanges of one timed block of the ratios, and the blocks of each side:
// on a busy machine 100 blocks each left the least ones 3 to 8 per cent apart
// from run to run, where the link costs 4 to 5 per cent more.
constexpr int kBlock = 100;
constexpr int kBlocks = 300;
const std::string kStatusData(15, 's');

scalesim::Simulator& simulator()
{
    static auto* sim = [] {
        auto* s = new scalesim::Simulator(scalesim::Generation::LP16);
        s->withState([](auto& handlers, auto&) {
            handlers.lp16[0x89] = {0, [](const auto&, auto&) { return scalesim::lp16Reply(kStatusData); }};
        });
        s->listenTcp();
        return s;
    }();
    return *sim;
}

// The program's side: a scale context whose link stays open to the simulator.
struct LinkSession {
    LinkSession()
    {
        harness.connectionSettings.connectionParams =
            test::loopbackTcpScale(scale::ScaleModel::LP16, simulator().tcpPort(), 1000);
        harness.calls.recording = false;
        session = &harness.session();
        scale::CmdResult status;
        ok = !session->OpenLink(status);
    }
    bool exchange()
    {
        const scale::Bytes reply = session->Exchange(frame, 15, true);
        return harness.ctx.CmdOK && reply.size() == 16;
    }
    test::ScaleHarness harness;
    // One session for every exchange, as a command holds one for all of its
    // frames: a session made per exchange copied the parameters each time.
    scale::ScaleSession* session = nullptr;
    const scale::Bytes frame{0x89};
    bool ok = false;
};

void BM_LinkExchange(benchmark::State& state)
{
    LinkSession link;
    if (!link.ok) {
        state.SkipWithError("the link did not open");
        return;
    }
    for (auto _ : state) {
        if (!link.exchange()) {
            state.SkipWithError("exchange failed");
            return;
        }
    }
}

using BareClient = test::BareTcpClient;

bool bareExchange(BareClient& client, std::string& reply)
{
    static const std::string address(1, '\x01'), frame(1, '\x89');
    return client.exchange(address, 2, reply) && client.exchange(frame, 16, reply);
}

void BM_BareClient(benchmark::State& state)
{
    BareClient client(simulator().tcpPort());
    if (!client.ok()) {
        state.SkipWithError("connect failed");
        return;
    }
    std::string reply;
    for (auto _ : state) {
        if (!bareExchange(client, reply)) {
            state.SkipWithError("exchange failed");
            return;
        }
    }
}

// The least block of each side, on the wall clock and on this thread's CPU
// clock.
struct Least {
    double wall = std::numeric_limits<double>::infinity();
    double cpu = std::numeric_limits<double>::infinity();
};

template <class Exchange> bool timeBlock(Least& least, Exchange&& exchange)
{
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = threadCpuSeconds();
    for (int i = 0; i < kBlock; ++i)
        if (!exchange())
            return false;
    least.cpu = std::min(least.cpu, threadCpuSeconds() - cpuStart);
    least.wall = std::min(least.wall,
                          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    return true;
}

// The ratios are taken in alternating blocks of 100 exchanges, 300 blocks
// on each side. Another program on the machine only ever slows a block, so the
// least block of each side counts: the link's over the bare client's. On the
// wall clock most of an exchange is the wait for the simulated scale's
// thread, which catches a wait the link adds; on this thread's CPU clock
// only the client's own work and system calls count, which catches work the
// link adds, whatever the wake-ups of the machine's CPUs cost.
bool interleaved(Least& link, Least& bare)
{
    LinkSession session;
    BareClient client(simulator().tcpPort());
    if (!session.ok || !client.ok())
        return false;
    std::string reply;
    for (int block = 0; block < kBlocks; ++block)
        if (!timeBlock(link, [&] { return session.exchange(); }) ||
            !timeBlock(bare, [&] { return bareExchange(client, reply); }))
            return false;
    return true;
}

BENCHMARK(BM_BareClient)->Iterations(kExchanges)->Repetitions(3)->ReportAggregatesOnly(true)->UseRealTime();
BENCHMARK(BM_LinkExchange)->Iterations(kExchanges)->Repetitions(3)->ReportAggregatesOnly(true)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    vendrok::bench::keepEverythingOnOneCpu();
    simulator();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Least link, bare;
    const bool measured = interleaved(link, bare);
    bool within = measured;
    const auto judge = [&](const char* what, double linkSeconds, double bareSeconds, double limit) {
        const double ratio = measured ? linkSeconds / bareSeconds : 0;
        const bool ok = measured && ratio < limit;
        std::printf("link / bare client %s, least of %d interleaved blocks each: %.3f (%.1f against %.1f us "
                    "per exchange; must stay under %.2f): %s\n",
                    what, kBlocks, ratio, linkSeconds / kBlock * 1e6, bareSeconds / kBlock * 1e6,
                    limit, ok ? "ok" : "OVER");
        within = within && ok;
    };
    judge("time", link.wall, bare.wall, 1.10);
    judge("CPU time", link.cpu, bare.cpu, 1.10);
    return judgedExitCode(within);
}
