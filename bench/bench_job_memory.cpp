// The real program's peak memory on its command-line jobs against the
// simulated scale (loopback TCP, offscreen), on an LP 1.6(II) and on a
// CL5000J: the range job "1 /DG 1 N <file>" reading N goods into a file, and
// beside it the load job "<file> 1 /L" uploading N goods, for N = 1,000,
// 10,000 and 90,000. Each job is a process of its own; its peak resident
// memory is the kernel's figure for it (wait4). Per record is what a job of
// N goods peaks at beyond the same job of one goods, over N.
//
// Judged by: the range job's memory per record within 2 KB at every N, and
// flat (90,000 over 1,000 within 1.5x, where the fixed part weighs least);
// and the program ending within its close countdown once the file is
// written (here a second lasts 10 ms: the countdown is 40 ms; a program that
// still lays out its log takes seconds).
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

constexpr int kSizes[] = {1, 1'000, 10'000, 90'000};
constexpr auto kJobLimit = 600s;
constexpr double kMostKbPerRecord = 2.0;
constexpr double kFlatLimit = 1.5;
// Four seconds of 10 ms each, with room for the process to go.
constexpr auto kCountdown = 40ms;
constexpr auto kExitRoom = 500ms;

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
    std::string binary = VENDROK_BINARY;
    std::vector<char*> argv{binary.data()};
    for (auto& param : params)
        argv.push_back(param.data());
    argv.push_back(nullptr);
    std::filesystem::remove(file);
    pid_t pid = 0;
    JobRun run;
    if (posix_spawn(&pid, binary.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0)
        return run;
    const bool written = test::waitForFile(file, kJobLimit);
    const auto fileSeen = Clock::now();
    int status = 0;
    rusage usage{};
    if (!written)
        kill(pid, SIGKILL);
    if (wait4(pid, &status, 0, &usage) != pid)
        return run;
    run.exitAfterFileMs = std::chrono::duration<double, std::milli>(Clock::now() - fileSeen).count();
    run.peakKb = usage.ru_maxrss;
    run.ok = written && WIFEXITED(status);
    return run;
}

scale::GoodsRecord goodsRecord(int plu)
{
    scale::GoodsRecord r;
    r.PLU = plu;
    r.Code = 100000 + plu;
    r.NameLine1 = "Товар весовой";
    r.NameLine2 = "номер " + std::to_string(plu);
    r.Price = 1000 + plu;
    r.LifeDays = 30;
    r.Tare = 5;
    r.GroupCode = plu % 50;
    return r;
}

// The same goods as the scale holds them.
scalesim::SimGoods simGoods(int plu)
{
    const scale::GoodsRecord r = goodsRecord(plu);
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
        text += exchange::goodsLine(goodsRecord(plu), style) + "\r\n";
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
    const auto perRecordKb = [&](long peakKb, long baseKb, int n) {
        return static_cast<double>(peakKb - baseKb) / n;
    };
    std::vector<double> rangePerRecord;
    for (std::size_t i = 1; i < figures.size(); ++i) {
        const int n = kSizes[i];
        const Figures& f = figures[i];
        const double range = perRecordKb(f.range.peakKb, figures[0].range.peakKb, n);
        const double load = perRecordKb(f.load.peakKb, figures[0].load.peakKb, n);
        rangePerRecord.push_back(range);
        std::printf("%s, %6d goods: range job peak %7.1f MB, %5.2f KB per record; load job peak %7.1f MB, "
                    "%5.2f KB per record; range job ends %.0f ms after its file\n",
                    name, n, f.range.peakKb / 1024.0, range, f.load.peakKb / 1024.0, load,
                    f.range.exitAfterFileMs);
        within = within && range <= kMostKbPerRecord &&
                 f.range.exitAfterFileMs <=
                     std::chrono::duration<double, std::milli>(kCountdown + kExitRoom).count();
    }
    std::printf("%s, one goods: range job peak %.1f MB, load job peak %.1f MB\n", name,
                figures[0].range.peakKb / 1024.0, figures[0].load.peakKb / 1024.0);
    const double flat = rangePerRecord.back() / std::max(rangePerRecord.front(), 0.01);
    std::printf("ratio %s range job per record, 90,000 over 1,000 goods: %.3f, limit %.2f: %s\n", name, flat,
                kFlatLimit, flat <= kFlatLimit ? "ok" : "OVER");
    std::printf("ratio %s range job per record at 90,000 goods over 2 KB: %.3f, limit 1.00: %s\n", name,
                rangePerRecord.back() / kMostKbPerRecord,
                rangePerRecord.back() <= kMostKbPerRecord ? "ok" : "OVER");
    return within;
}

} // namespace

int main()
{
    const bool lp = measureModel("LP 1.6(II)", scale::ScaleModel::LP16);
    const bool cl = measureModel("CL5000J", scale::ScaleModel::CL5000J);
    std::printf("job memory: %s\n", lp && cl ? "within its limits" : "OVER a limit");
    return 0;
}
