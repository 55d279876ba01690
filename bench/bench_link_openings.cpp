// Memory over many openings of the link. The scale server opens the link for
// every file it sends, for months on end, so nothing may stay behind per
// opening. Each link kind is opened, used for one exchange and closed 10,000
// times as the server does it (a session of its own each time, the real
// operation log in a program folder), against the simulated scale: a serial
// port on the scale's pseudo-terminal, and TCP over loopback.
//
// Judged by: the heap in use (malloc's figure, every arena) after 10,000
// openings within 1.05x of after 1,000; and the open descriptors, of which
// there may be one more (the scale's end of the last connection, which it
// closes in its own time). The resident memory is printed beside them but
// not judged: malloc keeps the room of the log cut's read and rewrite
// (1.3 MB here) wherever it was last freed, so in this small process the
// resident figure rose by a quarter between two points of the same heap in
// use.
#include "support/scale_harness.h"
#include "support/sim_fixture.h"

#include "scale/context/scale_context.h"
#include "scale/log/log_level.h"
#include "scalesim/reply_builders.h"
#include "scalesim/simulator.h"

#include "judged_ratios.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>

namespace {

using namespace vendrok;

constexpr int kFirst = 1'000;
constexpr int kLast = 10'000;
constexpr double kLimit = 1.05;
// A line of the log's earlier days, of a common length.
const std::string kEarlierLine = "Соединение с весами: " + std::string(80, 'x');

struct Memory {
    double heapBytes = 0;
    double residentBytes = 0;
    double descriptors = 0;
};

Memory memoryNow()
{
    Memory m;
    // Every arena, and the blocks malloc mapped on their own.
    const struct mallinfo2 info = ::mallinfo2();
    m.heapBytes = static_cast<double>(info.uordblks + info.hblkhd);
    long pages = 0;
    long resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    m.residentBytes = static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE));
    std::error_code error;
    m.descriptors = static_cast<double>(std::distance(
        std::filesystem::directory_iterator("/proc/self/fd", error), std::filesystem::directory_iterator()));
    return m;
}

// An LP 1.6(II) scale and the program's context that talks to it.
class Openings {
public:
    explicit Openings(test::SimFixture::Over over) : fixture_(scale::ScaleModel::LP16, over)
    {
        // The fakes' record of calls and the scale's record of frames are
        // the bench's own memory, not the program's.
        fixture_.windows().calls.recording = false;
        fixture_.sim.withState([](auto& handlers, auto&) {
            handlers.lp16[0x89] = {
                0, [](const auto&, auto&) { return scalesim::lp16Reply(std::string(15, 's')); }};
        });
        // A server that has run for months finds its log at its limit, cut
        // now and then, and what the log keeps to cut it (the ends of the
        // lines kept, the code page's tables) at its full size. Left to grow
        // there within the openings measured, those bounded parts would count
        // as kept per opening.
        const auto& log = fixture_.ctx().Log;
        std::error_code error;
        for (int cuts = 0; cuts < 2 && !error;) {
            const std::uintmax_t before = std::filesystem::file_size(log.LogFilePath(), error);
            fixture_.ctx().Log.LogLine(scale::LogPlain, kEarlierLine);
            cuts += std::filesystem::file_size(log.LogFilePath(), error) < before;
        }
    }

    // Opens, exchanges and closes `count` times; false at the first failure.
    bool run(int count)
    {
        for (int i = 0; i < count; ++i) {
            scale::ScaleSession& session = fixture_.session();
            scale::CmdResult status;
            if (session.OpenLink(status))
                return false;
            const scale::Bytes reply = session.Exchange(frame_, 15, true);
            const bool answered = fixture_.ctx().CmdOK && reply.size() == 16;
            session.CloseLink();
            if (!answered || fixture_.ctx().Link.isOpen())
                return false;
            fixture_.sim.frames().clear();
        }
        return true;
    }

private:
    test::SimFixture fixture_;
    const scale::Bytes frame_{0x89};
};

void measure(benchmark::State& state, test::SimFixture::Over over)
{
    for (auto _ : state) {
        // The gauge's own first use (the C library's and the file system
        // library's) keeps a few kilobytes: taken once before, it is in both
        // readings rather than counted as the openings'.
        memoryNow();
        Openings openings(over);
        if (!openings.run(kFirst)) {
            state.SkipWithError("an opening or its exchange failed");
            return;
        }
        const Memory first = memoryNow();
        if (!openings.run(kLast - kFirst)) {
            state.SkipWithError("an opening or its exchange failed");
            return;
        }
        const Memory last = memoryNow();
        constexpr double kMb = 1 << 20;
        state.counters["heap_mb_1000"] = first.heapBytes / kMb;
        state.counters["heap_mb_10000"] = last.heapBytes / kMb;
        state.counters["heap_ratio"] = last.heapBytes / first.heapBytes;
        // What each opening past the first thousand kept, on average.
        state.counters["heap_bytes_per_opening"] = (last.heapBytes - first.heapBytes) / (kLast - kFirst);
        state.counters["descriptors_added"] = std::max(0.0, last.descriptors - first.descriptors);
        state.counters["resident_mb_1000"] = first.residentBytes / kMb;
        state.counters["resident_mb_10000"] = last.residentBytes / kMb;
    }
}

void BM_SerialOpenings(benchmark::State& state)
{
    measure(state, test::SimFixture::Over::Pty);
}
void BM_TcpOpenings(benchmark::State& state)
{
    measure(state, test::SimFixture::Over::Tcp);
}

BENCHMARK(BM_SerialOpenings)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TcpOpenings)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runJudgedBenchmarks(argc, argv,
                               {{"serial port, heap in use after 10,000 openings over after 1,000",
                                 "BM_SerialOpenings", "", kLimit, "heap_ratio"},
                                {"serial port, open descriptors added from 1,000 to 10,000 openings",
                                 "BM_SerialOpenings", "", 1, "descriptors_added"},
                                {"TCP, heap in use after 10,000 openings over after 1,000", "BM_TcpOpenings",
                                 "", kLimit, "heap_ratio"},
                                {"TCP, open descriptors added from 1,000 to 10,000 openings",
                                 "BM_TcpOpenings", "", 1, "descriptors_added"}});
}
