// The real `vendrok` program in scale-server mode: started from its stored
// options, it checks the scales folder a minute (of short seconds) later and
// sends an input file to the scale selected in the program, then closes on
// SIGTERM; and two such programs over one scales folder.
#include "program_run.h"
#include "scale_database.h"

#include "support/sim_port.h"
#include "support/temp_dir.h"

#include "platform/atomic_file.h"
#include "platform/code_page.h"
#include "scalesim/scale_memory.h"
#include "scalesim/simulator.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace vendrok::test {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// The server starts a second after start-up and checks a minute later (the
// shortest interval the options allow), seconds being short here; the limit
// only ends a test whose program hangs.
constexpr auto kFirstCheckLimit = 120s;

bool waitUntilGone(const fs::path& file, std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (fs::exists(file) && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(50ms);
    return !fs::exists(file);
}

// A program folder whose stored options run the scale server over the
// scales folder (made, with its folder "shop1", when missing) and whose only
// scale is the simulated one listening on the port.
void serverHome(const fs::path& home, int port, const fs::path& scales)
{
    fs::create_directories(scales / "shop1");
    fs::create_directories(home / "FormINI");
    EXPECT_TRUE(writeScaleFile(home, "Весы", scale::ScaleModel::LP16, port));
    EXPECT_TRUE(writeCp1251(home / "FormINI" / "F_ProgParam.INI",
                            "[TF_ProgParam]\r\nFormVersion=0\r\nCB_ScalesServer_Checked=True\r\n"
                            "DE_ScalesDir_Text=" +
                                scales.string() + "\r\nRS_Timer_Value=1\r\n"));
}

// The same over a "scales" folder in the program folder; the scales folder.
fs::path serverHome(const fs::path& home, scalesim::Simulator& sim)
{
    const fs::path scales = home / "scales";
    serverHome(home, listenOnWindowPort(sim), scales);
    return scales;
}

// An input file (UTF-8 text written as Windows-1251), changed the given
// seconds ago: well before the check, so it is not taken for one still being
// written.
void writeInput(const fs::path& path, const std::string& text, std::time_t secondsAgo)
{
    ASSERT_TRUE(writeCp1251(path, text));
    const timespec changed{std::time(nullptr) - secondsAgo, 0};
    const timespec times[2] = {changed, changed};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// PLU -> price of what the simulated scale holds.
std::map<std::int32_t, std::int32_t> pricesOn(scalesim::Simulator& sim)
{
    std::map<std::int32_t, std::int32_t> onScale;
    sim.withState([&](auto&, scalesim::ScaleMemory& memory) {
        for (const auto& [plu, goods] : memory.goods)
            onScale[plu] = goods.price;
    });
    return onScale;
}

// The bytes of every file in a folder, one after another.
std::string folderBytes(const fs::path& folder)
{
    std::string bytes;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        bytes += platform::readFile(entry.path().string()).value_or("");
    return bytes;
}

TEST(ServerMode, TheProgramSendsAnInputFileToTheSelectedScaleAndClosesOnSigterm)
{
    scalesim::Simulator sim(scalesim::Generation::LP16);
    TempDir home;
    const fs::path scales = serverHome(home.path(), sim);
    const fs::path input = scales / "shop1" / "Vygruzka1.txt";
    writeInput(input, "1;7;107;;Товар 7;;;700;;;;;;;\r\n1;8;108;;Товар 8;;;800;;;;;;;\r\n", 600);
    const std::string inputBytes = platform::readFile(input.string()).value_or("");

    ProgramRun run(home.path());
    ASSERT_TRUE(run.started());
    ASSERT_TRUE(waitUntilGone(input, kFirstCheckLimit));
    EXPECT_TRUE(run.running());

    EXPECT_EQ(pricesOn(sim), (std::map<std::int32_t, std::int32_t>{{7, 700}, {8, 800}}));
    const std::string database =
        platform::readFile((scales / "shop1" / "ScalesBD.dat").string()).value_or("");
    EXPECT_NE(database.find(platform::toCp1251("Товар 8")), std::string::npos);
    std::vector<fs::path> backups;
    for (const auto& entry : fs::directory_iterator(scales / "shop1" / "Backup"))
        backups.push_back(entry.path());
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(backups[0].extension(), ".bkp");
    EXPECT_EQ(platform::readFile(backups[0].string()).value_or(""), inputBytes);

    // Asked to end from outside, it closes without asking and keeps the mode.
    run.terminate();
    EXPECT_EQ(run.waitExit(20s), 0);
    const std::string options =
        platform::readFile((home.path() / "FormINI" / "F_ProgParam.INI").string()).value_or("");
    EXPECT_NE(options.find("CB_ScalesServer_Checked=True"), std::string::npos);
}

// A message of a lone no-break space is refused in the file that brings it,
// so the scale's database never holds a line the server cannot read: the
// next file is merged and sent as usual.
TEST(ServerMode, ABlankMessageIsRefusedAndTheNextFileStillGoesToTheScale)
{
    scalesim::Simulator sim(scalesim::Generation::LP16);
    TempDir home;
    const fs::path scales = serverHome(home.path(), sim);
    const fs::path first = scales / "shop1" / "Vygruzka1.txt";
    const fs::path second = scales / "shop1" / "Vygruzka2.txt";
    writeInput(first, "1;7;107;;Товар 7;;;700;;;;;;;\r\n2;6;\xc2\xa0;\r\n", 600);
    writeInput(second, "1;8;108;;Товар 8;;;800;;;;;;;\r\n", 300);

    ProgramRun run(home.path());
    ASSERT_TRUE(run.started());
    ASSERT_TRUE(waitUntilGone(second, kFirstCheckLimit));
    EXPECT_FALSE(fs::exists(first));

    EXPECT_EQ(pricesOn(sim), (std::map<std::int32_t, std::int32_t>{{7, 700}, {8, 800}}));
    const std::string database =
        platform::readFile((scales / "shop1" / "ScalesBD.dat").string()).value_or("");
    EXPECT_NE(database.find(platform::toCp1251("Товар 8")), std::string::npos);
    EXPECT_EQ(database.find("\r\n2;"), std::string::npos);
    const std::string logs = folderBytes(scales / "shop1" / "Logs");
    EXPECT_NE(logs.find(platform::toCp1251("Строка: 2; \"Нет данных в сообщении\"")), std::string::npos);
    EXPECT_EQ(logs.find(platform::toCp1251("прочитана с ошибками")), std::string::npos);

    run.terminate();
    EXPECT_EQ(run.waitExit(20s), 0);
}

// Two programs in scale-server mode, each from a program folder of its own,
// over one scales folder: a check holds a scale folder for itself, so that
// neither saves the database over the other's lines. Files come for one
// scale, each adding goods and most deleting goods of an earlier file;
// once every file has gone, the database and the scale hold exactly the
// goods added and not deleted, and each file was backed up once.
TEST(ServerMode, TwoProgramsOverOneScalesFolderLoseNothingAndDoNothingTwice)
{
    scalesim::Simulator sim(scalesim::Generation::LP16);
    const int port = listenOnWindowPort(sim);
    sim.setFaults({.kind = scalesim::Faults::Kind::Slow, .delayMs = 15});
    TempDir scalesDir;
    const fs::path scales = scalesDir.path() / "scales";
    TempDir firstHome;
    TempDir secondHome;
    serverHome(firstHome.path(), port, scales);
    serverHome(secondHome.path(), port, scales);

    constexpr int kFiles = 14;
    std::map<std::int32_t, std::int32_t> expected;
    std::vector<fs::path> inputs;
    std::vector<std::string> inputBytes;
    for (int k = 0; k < kFiles; ++k) {
        std::string text;
        for (int j = 1; j <= 8; ++j) {
            const std::int32_t plu = 10 * k + j;
            const std::int32_t price = 1000 * (k + 1) + j;
            text += "1;" + std::to_string(plu) + ";" + std::to_string(plu) + ";;Товар " +
                    std::to_string(plu) + ";;;" + std::to_string(price) + ";;;;;;;\r\n";
            expected[plu] = price;
        }
        if (k >= 2) {
            const std::int32_t gone = 10 * (k - 2) + 1;
            text += "4;1;" + std::to_string(gone) + ";\r\n";
            expected.erase(gone);
        }
        inputs.push_back(scales / "shop1" / ("Vygruzka" + std::to_string(100 + k) + ".txt"));
        // Oldest first, well before the checks.
        writeInput(inputs.back(), text, 600 - 10 * k);
        inputBytes.push_back(platform::readFile(inputs.back().string()).value_or(""));
    }

    // The second starts once the first has done a file, so that its checks
    // come while the first works through the others.
    ProgramRun first(firstHome.path());
    ASSERT_TRUE(first.started());
    ASSERT_TRUE(waitUntilGone(inputs.front(), kFirstCheckLimit));
    ProgramRun second(secondHome.path());
    ASSERT_TRUE(second.started());
    for (const auto& input : inputs)
        ASSERT_TRUE(waitUntilGone(input, kFirstCheckLimit)) << input;
    first.terminate();
    second.terminate();
    EXPECT_EQ(first.waitExit(20s), 0);
    EXPECT_EQ(second.waitExit(20s), 0);

    EXPECT_EQ(databaseOf(scales / "shop1"), expected);
    EXPECT_EQ(pricesOn(sim), expected);
    std::multiset<std::string> backups;
    for (const auto& entry : fs::directory_iterator(scales / "shop1" / "Backup"))
        backups.insert(platform::readFile(entry.path().string()).value_or(""));
    EXPECT_EQ(backups.size(), static_cast<std::size_t>(kFiles));
    for (int k = 0; k < kFiles; ++k)
        EXPECT_EQ(backups.count(inputBytes[k]), 1u) << inputs[k];
}

} // namespace
} // namespace vendrok::test
