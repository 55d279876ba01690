// The real `vendrok` program in a temporary program folder.
#include "program_run.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

using namespace std::chrono_literals;
using vendrok::test::ProgramRun;
using vendrok::test::waitForFile;

// The program deletes the last run's log while it starts: once the log is
// gone, it handles signals.
void leaveOldLog(const std::filesystem::path& home)
{
    std::ofstream(home / "CAS_Log.html") << "old";
}

bool waitForStart(const std::filesystem::path& home, std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::filesystem::exists(home / "CAS_Log.html") && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(10ms);
    return !std::filesystem::exists(home / "CAS_Log.html");
}

TEST(Program, StartsInAFreshFolderRefusesASecondCopyAndClosesWhenAsked)
{
    vendrok::test::TempDir home;
    ProgramRun first(home.path());
    ASSERT_TRUE(first.started());
    // The first scale's file is written when the main window first shows.
    ASSERT_TRUE(waitForFile(home.path() / "CAS_NAME_Весы №1.ini", 20s));
    ASSERT_TRUE(first.running());

    ProgramRun second(home.path());
    ASSERT_TRUE(second.started());
    EXPECT_EQ(second.waitExit(10s), 0);
    EXPECT_TRUE(first.running());

    first.terminate();
    EXPECT_EQ(first.waitExit(20s), 0);
    // Closing wrote the settings before the lock went.
    EXPECT_TRUE(std::filesystem::exists(home.path() / "FormINI" / "Vendrok.INI"));
    EXPECT_TRUE(std::filesystem::exists(home.path() / "FormINI" / "F_ProgParam.INI"));

    // The lock went with the process: the next start runs.
    leaveOldLog(home.path());
    ProgramRun third(home.path());
    ASSERT_TRUE(third.started());
    ASSERT_TRUE(waitForStart(home.path(), 20s));
    EXPECT_TRUE(third.running());
    third.terminate();
    EXPECT_EQ(third.waitExit(20s), 0);
}

TEST(Program, ACrashedCopyDoesNotBlockTheNextStart)
{
    vendrok::test::TempDir home;
    {
        ProgramRun crashed(home.path());
        ASSERT_TRUE(crashed.started());
        ASSERT_TRUE(waitForFile(home.path() / "CAS_NAME_Весы №1.ini", 20s));
    } // killed without a chance to clean up
    leaveOldLog(home.path());
    ProgramRun next(home.path());
    ASSERT_TRUE(next.started());
    ASSERT_TRUE(waitForStart(home.path(), 20s));
    EXPECT_TRUE(next.running());
    next.terminate();
    EXPECT_EQ(next.waitExit(20s), 0);
}

} // namespace
