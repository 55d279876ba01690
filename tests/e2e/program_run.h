#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/child_exit.h"

#include "platform/atomic_file.h"
#include "platform/code_page.h"
#include "scale/models/scale_model.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

namespace vendrok::test {

// One run of the real program on the offscreen platform, with VENDROK_HOME
// set to the folder and the given parameters after its name. Killed if it
// still runs when the object goes. The seconds of its unattended modes (the
// job's start and countdown, the scale server's minute) last 10 ms, so no
// test spends real minutes.
class ProgramRun {
public:
    explicit ProgramRun(const std::filesystem::path& home, std::vector<std::string> params = {})
    {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            const std::string entry(*e);
            if (entry.rfind("VENDROK_HOME=", 0) != 0 && entry.rfind("QT_QPA_PLATFORM=", 0) != 0 &&
                entry.rfind("VENDROK_TIMER_SECOND_MS=", 0) != 0)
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
            expectNoSanitizerReport(*exitCode_, "The program");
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

// Writes a text file in the Windows code page, as the program's files are.
inline bool writeCp1251(const std::filesystem::path& path, const std::string& text)
{
    return platform::writeFileAtomically(path.string(), platform::toCp1251(text));
}

// A scale entry of the program folder ("CAS_NAME_<name>.ini") that reaches a
// simulated scale listening on the loopback port.
inline bool writeScaleFile(const std::filesystem::path& home, const std::string& name,
                           scale::ScaleModel model, int port, int timeOutMs = 1000, int repeats = 1)
{
    std::string ini = "[TF_Param]\r\nFormVersion=0\r\nCAS_IP_or_COM_Text=127.0.0.1\r\nCAS_Port_Value=" +
                      std::to_string(port) + "\r\nCAS_Ethernet_Checked=True\r\nCAS_COM_Checked=False\r\n" +
                      "CAS_TimeOut_Value=" + std::to_string(timeOutMs) +
                      "\r\nCAS_Rep_Value=" + std::to_string(repeats) + "\r\n";
    const std::pair<const char*, scale::ScaleModel> models[] = {
        {"CAS_V15", scale::ScaleModel::LP15},          {"CAS_V16", scale::ScaleModel::LP16},
        {"CAS_CL5000", scale::ScaleModel::CL5000},     {"CAS_CL5000J", scale::ScaleModel::CL5000J},
        {"CAS_CL5000JR", scale::ScaleModel::CL5000JR}, {"CAS_CL3000", scale::ScaleModel::CL3000}};
    for (const auto& [key, m] : models)
        ini += std::string(key) + "_Checked=" + (m == model ? "True" : "False") + "\r\n";
    return writeCp1251(home / ("CAS_NAME_" + name + ".ini"), ini);
}

} // namespace vendrok::test
