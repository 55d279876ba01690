// The scale server killed at random moments while it works through its input
// files: every input line is in its scale's database or still in an input
// file, and every database reads back whole.

#include "exchange/data_loader/data_file_loader.h"
#include "platform/atomic_file.h"
#include "platform/code_page.h"
#include "platform/date_time.h"
#include "platform/unix_time.h"
#include "scale/context/scale_context.h"
#include "scalesim/scale_memory.h"
#include "scalesim/simulator.h"
#include "support/scale_harness.h"
#include "support/sim_port.h"
#include "support/temp_dir.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using namespace vendrok;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

// The driver process: started at once, killed when the object goes.
class Driver {
public:
    Driver(const fs::path& programDir, const fs::path& scales, int port, bool untilEmpty)
    {
        std::vector<std::string> args{VENDROK_SERVER_DRIVER, programDir.string(), scales.string(),
                                      std::to_string(port)};
        if (untilEmpty)
            args.push_back("--until-empty");
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        started_ = posix_spawn(&pid_, argv[0], nullptr, nullptr, argv.data(), environ) == 0;
    }
    ~Driver() { killNow(); }
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    bool started() const { return started_; }
    void killNow()
    {
        if (started_ && !reaped_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
            reaped_ = true;
        }
    }
    // True when it ended by itself with code 0 within the time.
    bool endsWithin(std::chrono::milliseconds limit)
    {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                reaped_ = true;
                return WIFEXITED(status) && WEXITSTATUS(status) == 0;
            }
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }

private:
    pid_t pid_ = 0;
    bool started_ = false;
    bool reaped_ = false;
};

struct Expected {
    std::string folder; // "A" or "B"
    std::string line;   // the goods line as written
    std::int32_t price = 0;
};

std::string goodsLine(std::int32_t plu, std::int32_t price)
{
    return "1;" + std::to_string(plu) + ";" + std::to_string(plu) + ";;Товар " + std::to_string(plu) + ";;;" +
           std::to_string(price) + ";;;;;;;";
}

// An input file, changed a minute ago so that the server does not wait for it.
void writeInput(const fs::path& path, const std::vector<std::string>& lines)
{
    std::string text;
    for (const auto& line : lines)
        text += line + "\r\n";
    ASSERT_TRUE(platform::writeFileAtomically(path.string(), platform::toCp1251(text)));
    const std::int64_t past =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count() -
        60;
    const timespec times[2] = {{past, 0}, {past, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// PLU -> price of a scale folder's database, which must read back whole.
std::map<std::int32_t, std::int32_t> databaseOf(const fs::path& folder)
{
    test::ScaleHarness h;
    h.services.programOptions.CB_ScalesServer = true;
    const auto result =
        exchange::LoadDataFile(h.ctx, (folder / "ScalesBD.dat").string(), exchange::kServerDatabaseLoad);
    EXPECT_TRUE(result.status == exchange::LoadStatus::Loaded ||
                result.status == exchange::LoadStatus::Missing)
        << folder;
    EXPECT_EQ(result.rejectedLines, 0u) << folder;
    std::map<std::int32_t, std::int32_t> prices;
    for (const auto& r : h.ctx.GoodsSet)
        prices[r.PLU] = r.Price;
    return prices;
}

// The lines of the input files still in a folder (not its backups).
std::vector<std::string> pendingLines(const fs::path& folder)
{
    std::vector<std::string> lines;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file() || !name.starts_with("Vygruzka"))
            continue;
        const std::string text = platform::fromCp1251(platform::readFile(entry.path().string()).value_or(""));
        for (std::size_t from = 0; from < text.size();) {
            const std::size_t end = text.find("\r\n", from);
            lines.push_back(text.substr(from, end - from));
            from = end == std::string::npos ? text.size() : end + 2;
        }
    }
    return lines;
}

TEST(ServerKill, EveryInputLineSurvivesAKillAtAnyMoment)
{
    test::TempDir dir;
    const fs::path programDir = dir / "program";
    const fs::path scales = dir / "scales";
    for (const auto& folder : {programDir, scales / "A", scales / "B"})
        fs::create_directories(folder);
    scalesim::Simulator sim(scalesim::Generation::LP16);
    const int port = test::listenOnWindowPort(sim);

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::vector<Expected> expected;
    constexpr int kRounds = 12;
    constexpr int kFilesPerRound = 3;
    constexpr int kLinesPerFile = 25;

    for (int round = 0; round < kRounds; ++round) {
        // New files arrive, some while an earlier round's files still wait.
        for (int k = 0; k < kFilesPerRound; ++k) {
            const std::string folder = k % 2 == 0 ? "A" : "B";
            std::vector<std::string> lines;
            for (int j = 0; j < kLinesPerFile; ++j) {
                const std::int32_t plu = 1 + (round * kFilesPerRound + k) * kLinesPerFile + j;
                const std::int32_t price = 100 + plu * 3 + round;
                lines.push_back(goodsLine(plu, price));
                expected.push_back({folder, lines.back(), price});
            }
            writeInput(scales / folder /
                           ("Vygruzka_" + std::to_string(round) + "_" + std::to_string(k) + ".txt"),
                       lines);
        }
        {
            Driver driver(programDir, scales, port, false);
            ASSERT_TRUE(driver.started());
            // Mostly early, while it loads, merges, saves and sends; now and
            // then late enough for a few files to be done.
            std::this_thread::sleep_for(std::chrono::milliseconds(
                std::uniform_int_distribution<int>(1, round % 4 == 3 ? 400 : 100)(random)));
            driver.killNow();
        }
        SCOPED_TRACE("round " + std::to_string(round));
        const std::map<std::string, std::map<std::int32_t, std::int32_t>> databases{
            {"A", databaseOf(scales / "A")}, {"B", databaseOf(scales / "B")}};
        const std::map<std::string, std::vector<std::string>> pending{{"A", pendingLines(scales / "A")},
                                                                      {"B", pendingLines(scales / "B")}};
        for (const auto& e : expected) {
            const auto& db = databases.at(e.folder);
            const std::int32_t plu = std::stoi(e.line.substr(2));
            const bool inDatabase = db.contains(plu) && db.at(plu) == e.price;
            const auto& lines = pending.at(e.folder);
            const bool stillPending = std::find(lines.begin(), lines.end(), e.line) != lines.end();
            ASSERT_TRUE(inDatabase || stillPending) << e.folder << ": " << e.line;
        }
    }

    // Left alone, the server works every file off; each line then is in its
    // database and on the scale.
    Driver last(programDir, scales, port, true);
    ASSERT_TRUE(last.started());
    ASSERT_TRUE(last.endsWithin(60s));
    const auto a = databaseOf(scales / "A");
    const auto b = databaseOf(scales / "B");
    std::map<std::int32_t, std::int32_t> onScale;
    sim.withState([&](auto&, scalesim::ScaleMemory& memory) {
        for (const auto& [plu, goods] : memory.goods)
            onScale[plu] = goods.price;
    });
    for (const auto& e : expected) {
        const std::int32_t plu = std::stoi(e.line.substr(2));
        const auto& db = e.folder == "A" ? a : b;
        ASSERT_TRUE(db.contains(plu)) << e.line;
        EXPECT_EQ(db.at(plu), e.price);
        EXPECT_EQ(onScale[plu], e.price);
    }
    EXPECT_TRUE(pendingLines(scales / "A").empty());
    EXPECT_TRUE(pendingLines(scales / "B").empty());
}

} // namespace
