// The real program's peak memory on its command-line jobs against the
// simulated scale (loopback TCP, offscreen), on an LP 1.6(II) and on a
// CL5000J: the range job "1 /DG 1 N <file>" reading N goods into a file, and
// beside it the load job "<file> 1 /L" uploading N goods, for N = 1,000,
// 22,500, 45,000 and 90,000. Each job is a process of its own; its peak resident
// memory is the kernel's figure for it (/usr/bin/time). Per record is what a job of
// N goods peaks at beyond the same job of ten goods, over N.
//
// Judged by: what each further goods record adds to the range job's peak
// from 1,000 to 90,000 goods, within 2 KB, and flat (from 45,000 to 90,000
// within 1.2x of from 22,500 to 45,000: both came to 0.96 KB on an
// LP 1.6(II) and 0.82-0.83 KB on a CL5000J, 1.00x and 0.99x); and the
// program ending within its close countdown once the file is written (here
// a second lasts 10 ms: the countdown is 40 ms; a program that still lays
// out its log takes seconds).
//
// Where the peak lies (massif, CL5000J): up to 10,000 goods at least, it is
// where the info window lays out the log's end (bounded), beside the goods
// read so far, about 0.55 KB each; at 90,000 goods it is the file's write,
// where each record is held with its line of text, the file's encoded bytes
// and the two indexes' slots, about 1.05 KB each. So a span from 1,000 or
// 10,000 goods mixed the two and came out 1.45-1.5x the span above it
// without any record costing more (from 1,000 to 22,500 goods it is still
// 0.56-0.63 KB). The set's array grows by doubling, so the spans compared
// are a doubling apart: each holds one step of the array's growth.
#include "bench_goods.h"
#include "support/scale_harness.h"
#include "support/sim_fixture.h"
#include "support/sim_port.h"
#include "support/temp_dir.h"

#include "exchange/data_writers/data_line_format.h"
#include "platform/atomic_file.h"
#include "platform/code_page.h"
#include "scalesim/simulator.h"

#include "e2e/program_run.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

namespace {

using namespace vendrok;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The smallest job is the fixed part every job has (a range needs two goods).
constexpr int kSizes[] = {10, 1'000, 22'500, 45'000, 90'000};
// The sizes the flatness compares: all past the info window's part of the peak.
constexpr std::size_t kFlatFrom = 2;
constexpr auto kJobLimit = 300s;
constexpr double kMostKbPerRecord = 2.0;
constexpr double kFlatLimit = 1.2;
// Four seconds of 10 ms each, with room for the process to go.
constexpr auto kCountdown = 40ms;
constexpr auto kExitRoom = 1000ms; // the program's own ending (windows, settings files) on a busy machine

struct JobRun {
    long peakKb = 0;
    double exitAfterFileMs = 0;
    bool ok = false;
};

// Starts the program as the e2e tests do; waits for `file`, then for the
// program's own end; its peak memory from the kernel.
JobRun runProgram(const std::filesystem::path& home, std::vector<std::string> params,
                  const std::filesystem::path& file)
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        if (!entry.starts_with("VENDROK_HOME=") && !entry.starts_with("QT_QPA_PLATFORM=") &&
            !entry.starts_with("VENDROK_TIMER_SECOND_MS="))
            env.push_back(entry);
    }
    env.push_back("VENDROK_HOME=" + home.string());
    env.push_back("VENDROK_TIMER_SECOND_MS=10");
    env.push_back("QT_QPA_PLATFORM=offscreen");
    std::vector<char*> envp;
    for (auto& entry : env)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    // The program runs under /usr/bin/time: a process started from this one
    // counts this one's memory as its own until it execs the program, and
    // this one holds the simulated scale's goods.
    std::string time = "/usr/bin/time";
    std::string format = "-f";
    std::string peak = "%M";
    std::string output = "-o";
    std::string peakFile = (home / "peak.txt").string();
    std::string binary = VENDROK_BINARY;
    std::vector<char*> argv{time.data(),   format.data(),   peak.data(),
                            output.data(), peakFile.data(), binary.data()};
    for (auto& param : params)
        argv.push_back(param.data());
    argv.push_back(nullptr);
    std::filesystem::remove(file);
    pid_t pid = 0;
    JobRun run;
    if (posix_spawn(&pid, time.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0)
        return run;
    const bool written = test::waitForFile(file, kJobLimit);
    const auto fileSeen = Clock::now();
    int status = 0;
    if (!written)
        kill(pid, SIGKILL);
    if (waitpid(pid, &status, 0) != pid)
        return run;
    run.exitAfterFileMs = std::chrono::duration<double, std::milli>(Clock::now() - fileSeen).count();
    const std::string peakKb = platform::readFile(peakFile).value_or("0");
    run.peakKb = std::atol(peakKb.c_str());
    run.ok = written && WIFEXITED(status) && WEXITSTATUS(status) == 0 && run.peakKb > 0;
    return run;
}

// The same goods as the scale holds them.
scalesim::SimGoods simGoods(int plu)
{
    const scale::GoodsRecord r = benchGoods(plu);
    scalesim::SimGoods g;
    g.plu = r.PLU;
    g.code = r.Code;
    g.nameLine1 = r.NameLine1;
    g.nameLine2 = r.NameLine2;
    g.price = r.Price;
    g.lifeDays = r.LifeDays;
    g.tare = r.Tare;
    g.groupCode = r.GroupCode;
    return g;
}

void writeGoodsFile(const std::filesystem::path& path, int count)
{
    const exchange::DataLineStyle style;
    std::string text;
    for (int plu = 1; plu <= count; ++plu)
        text += exchange::goodsLine(benchGoods(plu), style) + "\r\n";
    test::writeCp1251(path, text);
}

bool measureModel(const char* name, scale::ScaleModel model)
{
    scalesim::Simulator sim(test::simGeneration(model));
    test::listenOnWindowPort(sim);
    test::TempDir home;
    test::TempDir jobs;
    test::writeScaleFile(home.path(), "Весы", model, sim.tcpPort());
    bool within = true;

    struct Figures {
        JobRun range;
        JobRun load;
    };
    std::vector<Figures> figures;
    for (const int n : kSizes) {
        // The scale holds exactly the goods the range asks for.
        sim.withState([&](auto&, scalesim::ScaleMemory& memory) {
            memory.goods.clear();
            for (int plu = 1; plu <= n; ++plu)
                memory.goods.emplace(plu, simGoods(plu));
        });
        std::filesystem::remove(home.path() / "CAS_Log.html");
        const auto out = jobs.path() / "из весов.txt";
        Figures f;
        f.range = runProgram(home.path(), {"1", "/DG", "1", std::to_string(n), out.string()}, out);
        const auto lines = platform::readFile(out.string()).value_or("");
        if (f.range.ok && std::count(lines.begin(), lines.end(), '\n') < n)
            f.range.ok = false;
        std::filesystem::remove(home.path() / "CAS_Log.html");
        const auto data = jobs.path() / ("goods-" + std::to_string(n) + ".txt");
        writeGoodsFile(data, n);
        f.load = runProgram(home.path(), {data.string(), "1", "/L"}, jobs.path() / "CAS_Result.txt");
        figures.push_back(f);
        if (!f.range.ok || !f.load.ok) {
            std::printf("%s, %d goods: a job failed\n", name, n);
            return false;
        }
    }
    // Per record: beyond the ten-goods job, and between one size and the
    // next (what each further goods record adds, the issue's own measure).
    const auto kbPerRecord = [](long peakKb, long baseKb, int records) {
        return static_cast<double>(peakKb - baseKb) / records;
    };
    for (std::size_t i = 1; i < figures.size(); ++i) {
        const int n = kSizes[i];
        const Figures& f = figures[i];
        const Figures& before = figures[i - 1];
        const int added = n - kSizes[i - 1];
        std::printf(
            "%s, %6d goods: range job peak %7.1f MB, %5.2f KB per record (%5.2f from %d goods); "
            "load job peak %7.1f MB, %5.2f KB per record (%5.2f from %d goods); range job ends %.0f ms "
            "after its file\n",
            name, n, f.range.peakKb / 1024.0, kbPerRecord(f.range.peakKb, figures[0].range.peakKb, n),
            kbPerRecord(f.range.peakKb, before.range.peakKb, added), kSizes[i - 1], f.load.peakKb / 1024.0,
            kbPerRecord(f.load.peakKb, figures[0].load.peakKb, n),
            kbPerRecord(f.load.peakKb, before.load.peakKb, added), kSizes[i - 1], f.range.exitAfterFileMs);
        within = within && f.range.exitAfterFileMs <=
                               std::chrono::duration<double, std::milli>(kCountdown + kExitRoom).count();
    }
    std::printf("%s, ten goods: range job peak %.1f MB, load job peak %.1f MB\n", name,
                figures[0].range.peakKb / 1024.0, figures[0].load.peakKb / 1024.0);
    const auto span = [&](std::size_t from, std::size_t to) {
        return kbPerRecord(figures[to].range.peakKb, figures[from].range.peakKb, kSizes[to] - kSizes[from]);
    };
    const std::size_t last = figures.size() - 1;
    const double early = span(kFlatFrom, kFlatFrom + 1);
    const double late = span(kFlatFrom + 1, last);
    const double whole = span(1, last);
    const double flat = late / std::max(early, 0.01);
    std::printf(
        "ratio %s range job KB per further record, 1,000 to 90,000 goods, over 2 KB: %.3f, limit 1.00: %s\n",
        name, whole / kMostKbPerRecord, whole <= kMostKbPerRecord ? "ok" : "OVER");
    std::printf(
        "ratio %s range job KB per further record, 45,000-90,000 over 22,500-45,000: %.3f, limit %.2f: %s\n",
        name, flat, kFlatLimit, flat <= kFlatLimit ? "ok" : "OVER");
    within = within && whole <= kMostKbPerRecord && flat <= kFlatLimit;
    return within;
}

} // namespace

int main()
{
    const bool lp = measureModel("LP 1.6(II)", scale::ScaleModel::LP16);
    const bool cl = measureModel("CL5000J", scale::ScaleModel::CL5000J);
    std::printf("job memory: %s\n", lp && cl ? "within its limits" : "OVER a limit");
    return lp && cl ? 0 : 1;
}
