// The real `vendrok` program in a temporary program folder.
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using namespace std::chrono_literals;

// One run of the program with VENDROK_HOME set to the folder.
class ProgramRun {
public:
    explicit ProgramRun(const std::filesystem::path& home)
    {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            const std::string entry(*e);
            if (entry.rfind("VENDROK_HOME=", 0) != 0 && entry.rfind("QT_QPA_PLATFORM=", 0) != 0)
                env.push_back(entry);
        }
        env.push_back("VENDROK_HOME=" + home.string());
        env.push_back("QT_QPA_PLATFORM=offscreen");
        std::vector<char*> envp;
        for (auto& entry : env)
            envp.push_back(entry.data());
        envp.push_back(nullptr);
        std::string binary = VENDROK_BINARY;
        char* argv[] = {binary.data(), nullptr};
        started_ = posix_spawn(&pid_, binary.c_str(), nullptr, nullptr, argv, envp.data()) == 0;
    }
    ~ProgramRun()
    {
        if (running()) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

    bool started() const { return started_; }
    bool running()
    {
        if (!started_ || exitCode_)
            return false;
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return false;
        }
        return true;
    }
    // The exit code once the process ended within the time, else nothing.
    std::optional<int> waitExit(std::chrono::milliseconds limit)
    {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (running() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(10ms);
        return exitCode_;
    }
    void terminate() { kill(pid_, SIGTERM); }

private:
    pid_t pid_ = 0;
    bool started_ = false;
    std::optional<int> exitCode_;
};

bool waitForFile(const std::filesystem::path& file, std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!std::filesystem::exists(file) && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(10ms);
    return std::filesystem::exists(file);
}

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
