// The link's own cost: 10,000 LP 1.6(II) exchanges over loopback TCP with the
// link kept open, against a bare client that replays the same frames to the
// same simulated scale. The ratio of the two is printed at the end; the link
// must stay within 10 per cent of the bare client.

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
#include <string>

namespace {

using namespace vendrok;

constexpr int kExchanges = 10000;
// The exchanges of one timed block of the ratio.
constexpr int kBlock = 100;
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
        scale::CmdResult status;
        ok = !harness.session().OpenLink(status);
    }
    bool exchange()
    {
        const scale::Bytes reply = harness.session().Exchange(frame, 15, true);
        return harness.ctx.CmdOK && reply.size() == 16;
    }
    test::ScaleHarness harness;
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

// The ratio itself is taken in alternating blocks of 100 exchanges, 10,000
// on each side, on the wall clock: most of an exchange is the wait for the
// simulated scale's thread, which this thread's CPU clock does not count.
// Another program on the machine only ever slows a block, so the least block
// of each side counts: the link's over the bare client's.
double interleavedRatio()
{
    LinkSession link;
    BareClient client(simulator().tcpPort());
    if (!link.ok || !client.ok())
        return 0;
    using Clock = std::chrono::steady_clock;
    Clock::duration linkLeast = Clock::duration::max();
    Clock::duration bareLeast = Clock::duration::max();
    std::string reply;
    for (int done = 0; done < kExchanges; done += kBlock) {
        auto start = Clock::now();
        for (int i = 0; i < kBlock; ++i)
            if (!link.exchange())
                return 0;
        linkLeast = std::min(linkLeast, Clock::now() - start);
        start = Clock::now();
        for (int i = 0; i < kBlock; ++i)
            if (!bareExchange(client, reply))
                return 0;
        bareLeast = std::min(bareLeast, Clock::now() - start);
    }
    return std::chrono::duration<double>(linkLeast).count() /
           std::chrono::duration<double>(bareLeast).count();
}

BENCHMARK(BM_BareClient)->Iterations(kExchanges)->Repetitions(3)->ReportAggregatesOnly(true)->UseRealTime();
BENCHMARK(BM_LinkExchange)->Iterations(kExchanges)->Repetitions(3)->ReportAggregatesOnly(true)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const double ratio = interleavedRatio();
    const bool within = ratio > 0 && ratio < 1.10;
    std::printf(
        "link / bare client time, least of %d interleaved blocks each: %.3f (must stay under 1.10): %s\n",
        kExchanges / kBlock, ratio, within ? "ok" : "OVER");
    return within ? 0 : 1;
}
