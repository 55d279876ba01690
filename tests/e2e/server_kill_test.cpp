// The scale server killed while it works through its input files, after each
// of its changes to a file in turn: every input line is in its scale's
// database or still in an input file, every database reads back whole, and
// a server started again afterwards works everything off.

#include "scale_database.h"

#include "platform/atomic_file.h"
#include "platform/code_page.h"
#include "platform/date_time.h"
#include "platform/unix_time.h"
#include "scalesim/scale_memory.h"
#include "scalesim/simulator.h"
#include "support/child_exit.h"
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
    // stopAt: it kills itself after that many changes to files (0: never).
    Driver(const fs::path& programDir, const fs::path& scales, int port, bool untilEmpty, long stopAt = 0)
    {
        std::vector<std::string> args{VENDROK_SERVER_DRIVER, programDir.string(), scales.string(),
                                      std::to_string(port)};
        if (untilEmpty)
            args.push_back("--until-empty");
        if (stopAt > 0) {
            args.push_back("--stop-at");
            args.push_back(std::to_string(stopAt));
        }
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
    enum class End { Done, Killed, Other, StillRunning };
    // How it ended, waiting for it at most the time given (a limit for a
    // hung driver only; a sound one ends far sooner).
    End waitEnd(std::chrono::milliseconds limit)
    {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                reaped_ = true;
                if (WIFEXITED(status))
                    test::expectNoSanitizerReport(WEXITSTATUS(status), "The server driver");
                if (WIFEXITED(status))
                    return WEXITSTATUS(status) == 0 ? End::Done : End::Other;
                return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL ? End::Killed : End::Other;
            }
            std::this_thread::sleep_for(5ms);
        }
        return End::StillRunning;
    }
    // True when it ended by itself with code 0 within the time.
    bool endsWithin(std::chrono::milliseconds limit) { return waitEnd(limit) == End::Done; }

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

// A scales folder tree with its scale and the lines expected to reach it.
struct Scene {
    Scene()
    {
        for (const auto& folder : {programDir, scales / "A", scales / "B"})
            fs::create_directories(folder);
    }

    // Files arrive for both folders: `files` of them, `lines` goods each.
    void arrive(int round, int files, int lines)
    {
        for (int k = 0; k < files; ++k) {
            const std::string folder = k % 2 == 0 ? "A" : "B";
            std::vector<std::string> text;
            for (int j = 0; j < lines; ++j) {
                const std::int32_t plu = 1 + static_cast<std::int32_t>(expected.size());
                const std::int32_t price = 100 + plu * 3 + round;
                text.push_back(goodsLine(plu, price));
                expected.push_back({folder, text.back(), price});
            }
            writeInput(scales / folder /
                           ("Vygruzka_" + std::to_string(round) + "_" + std::to_string(k) + ".txt"),
                       text);
        }
    }

    // Every line is in its database or still waits in an input file.
    void expectNothingLost() const
    {
        const std::map<std::string, std::map<std::int32_t, std::int32_t>> databases{
            {"A", test::databaseOf(scales / "A")}, {"B", test::databaseOf(scales / "B")}};
        const std::map<std::string, std::vector<std::string>> pending{{"A", pendingLines(scales / "A")},
                                                                      {"B", pendingLines(scales / "B")}};
        for (const auto& e : expected) {
            const auto& db = databases.at(e.folder);
            const std::int32_t plu = std::stoi(e.line.substr(2));
            const bool inDatabase = db.contains(plu) && db.at(plu) == e.price;
            const auto& lines = pending.at(e.folder);
            const bool stillPending = std::find(lines.begin(), lines.end(), e.line) != lines.end();
            EXPECT_TRUE(inDatabase || stillPending) << e.folder << ": " << e.line;
        }
    }

    // Every line is in its database and on the scale, and no input is left.
    void expectAllDone(scalesim::Simulator& sim) const
    {
        const auto a = test::databaseOf(scales / "A");
        const auto b = test::databaseOf(scales / "B");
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

    test::TempDir dir;
    fs::path programDir = dir / "program";
    fs::path scales = dir / "scales";
    std::vector<Expected> expected;
};

// The server is killed right after its first change to a file, then in a
// fresh tree right after its second, and so on until it works its files off
// before the step comes: every moment between two changes is covered, in
// the same order on every run. After each kill more files arrive, and a
// server started again must leave every line in its database and on the
// scale.
TEST(ServerKill, EveryInputLineSurvivesAKillAfterAnyFileChange)
{
    constexpr long kMostSteps = 2000; // far beyond what the work takes
    long kills = 0;
    bool workedOff = false;
    for (long step = 1; step <= kMostSteps && !workedOff && !testing::Test::HasFailure(); ++step) {
        SCOPED_TRACE("killed after file change " + std::to_string(step));
        Scene scene;
        scalesim::Simulator sim(scalesim::Generation::LP16);
        const int port = test::listenOnWindowPort(sim);
        scene.arrive(0, 3, 4);
        {
            Driver driver(scene.programDir, scene.scales, port, true, step);
            ASSERT_TRUE(driver.started());
            const Driver::End end = driver.waitEnd(60s);
            ASSERT_TRUE(end == Driver::End::Killed || end == Driver::End::Done) << static_cast<int>(end);
            if (end == Driver::End::Killed)
                ++kills;
            else
                workedOff = true;
        }
        scene.expectNothingLost();

        scene.arrive(1, 2, 4);
        Driver again(scene.programDir, scene.scales, port, true);
        ASSERT_TRUE(again.started());
        ASSERT_TRUE(again.endsWithin(60s));
        scene.expectAllDone(sim);
    }
    EXPECT_TRUE(workedOff);
    // Each file taken, saved, backed up and removed makes several changes.
    EXPECT_GE(kills, 10);
}

} // namespace
