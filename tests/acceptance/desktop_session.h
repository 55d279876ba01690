#pragma once

#include "support/temp_dir.h"
#include "window_image.h"

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vendrok::test {

// Waits until the condition holds; false only when it never did before the
// limit that ends a stuck test.
bool waitUntil(const std::function<bool()>& condition);
// The same with a limit of the caller's: for a step it retries when the
// event it waits for did not come.
bool waitUntilFor(std::chrono::seconds limit, const std::function<bool()>& condition);
// Writes on the test's output that a step is tried again (its attempt, from
// 2, and the time since the test began), so a slow run can be told from a
// broken one.
void logRetry(const std::string& step, int attempt);

// A child process with its own environment; ended if it still runs when the
// object goes.
class ChildProcess {
public:
    // stdoutFd: where its output goes (with its errors when mergeStderr).
    ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv,
                 int stdoutFd = -1, bool mergeStderr = false);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool running();
    // The exit code once the process ended before the (generous) limit.
    std::optional<int> waitExit(std::chrono::seconds limit);
    void terminate();

private:
    std::string name_;
    pid_t pid_ = -1;
    std::optional<int> exitCode_;
};

// An X server of its own (Xvfb on the display it finds free) and the real
// program in a program folder of its own, driven by keys through xdotool.
// Waits are for windows to map and files to change; the limits only end a
// test that would otherwise hang.
class DesktopSession {
public:
    DesktopSession();
    ~DesktopSession();

    const std::filesystem::path& home() const { return home_.path(); }
    bool serverUp() const { return !display_.empty(); }

    // Starts the program, with the extra environment entries
    // ("NAME=value"); false when its main window did not map.
    bool startProgram(const std::vector<std::string>& extraEnv = {});
    std::optional<int> waitProgramExit();
    // Ends the program as the end of the desktop session does (SIGTERM).
    void endProgram();
    bool programRunning() { return program_ && program_->running(); }

    // xdotool with the session's display: its exit code and output (errors
    // included).
    struct Result {
        int code = -1;
        std::string out;
    };
    Result xdotool(const std::vector<std::string>& args,
                   std::chrono::seconds limit = std::chrono::seconds(60));

    // The id of a visible window whose title matches the pattern, once it
    // has mapped; empty when none did.
    std::string waitWindow(const std::string& titlePattern);
    // Waits until no visible window's title matches the pattern.
    bool waitWindowGone(const std::string& titlePattern);
    // Gives the window the keyboard focus and types the keys (xdotool key
    // names, e.g. "ctrl+r", "Escape").
    bool keys(const std::string& window, const std::vector<std::string>& keys);
    bool type(const std::string& window, const std::string& text);
    // The window's picture as the X server shows it (xwd), or nothing.
    std::optional<WindowImage> windowImage(const std::string& window);
    // The screen's width and height in pixels.
    std::optional<std::pair<int, int>> screenSize();
    // Moves the pointer near the screen's bottom right corner, off every
    // window the program shows.
    bool parkMouse();

    // What xdotool said when a focus or key failed last.
    const std::string& lastError() const { return lastError_; }

    // The main window's id (after startProgram).
    const std::string& mainWindow() const { return mainWindow_; }

    // A program-folder file's bytes, or nothing.
    std::optional<std::string> file(const std::string& relative) const;
    bool waitFile(const std::string& relative, const std::function<bool(const std::string&)>& ready) const;

private:
    TempDir home_;
    std::string display_;
    std::unique_ptr<ChildProcess> xserver_;
    std::unique_ptr<ChildProcess> program_;
    std::string mainWindow_;
    std::string lastError_;
};

} // namespace vendrok::test
