#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace vendrok::test {

// One run of the real program on the offscreen platform, with VENDROK_HOME
// set to the folder and the given parameters after its name. Killed if it
// still runs when the object goes.
class ProgramRun {
public:
    explicit ProgramRun(const std::filesystem::path& home, std::vector<std::string> params = {})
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
        std::vector<char*> argv{binary.data()};
        for (auto& param : params)
            argv.push_back(param.data());
        argv.push_back(nullptr);
        started_ = posix_spawn(&pid_, binary.c_str(), nullptr, nullptr, argv.data(), envp.data()) == 0;
    }
    ~ProgramRun()
    {
        if (running()) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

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
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return exitCode_;
    }
    void terminate() { kill(pid_, SIGTERM); }

private:
    pid_t pid_ = 0;
    bool started_ = false;
    std::optional<int> exitCode_;
};

inline bool waitForFile(const std::filesystem::path& file, std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!std::filesystem::exists(file) && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return std::filesystem::exists(file);
}

} // namespace vendrok::test
