/*
 * Starts child processes, collects their output and exit codes, and builds a desktop session on
 * them. The session's constructor starts Xvfb and learns its display number through a pipe; that
 * number goes into the environment of the program and of the xdotool and xwd runs. Window ids
 * found by searches then steer focus, keys and pictures. Waiting is polling against a steady
 * clock, so startProgram must come before anything that uses the main window's id.
 */
#include "desktop_session.h"

#include "platform/atomic_file.h"
#include "support/child_exit.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <thread>

// POSIX leaves this declaration to the program; no header has to supply it.
extern char** environ;

namespace vendrok::test {

namespace {

using namespace std::chrono_literals;

// The limit a wait of the suite gives up after: only reached when the
// program is stuck, however loaded the machine is.
constexpr auto kStuck = 60s;

// Reads until end of file, an error or the limit, and returns what came so far in each case. End
// of file needs every write end closed, so callers close their own copy first.
std::string readAll(int fd, std::chrono::seconds limit)
{
    std::string out;
    char buffer[4096];
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        // A negative timeout would make poll wait without end.
        if (left.count() <= 0)
            break;
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0)
            break;
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0)
            break;
        out.append(buffer, static_cast<std::size_t>(n));
    }
    return out;
}

} // namespace

// Needs a non-empty argv. A failed start doesn't throw: pid_ stays -1, running() is false and
// waitExit gives nothing at once.
ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv,
                           int stdoutFd, bool mergeStderr)
    : name_(argv.front())
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        bool replaced = false;
        // Names are compared with their "=", so an extra "HOME=/x" replaces "HOME=/root" but
        // leaves "HOMEPAGE=y" alone.
        for (const std::string& extra : extraEnv)
            replaced =
                replaced || entry.substr(0, entry.find('=') + 1) == extra.substr(0, extra.find('=') + 1);
        if (!replaced)
            env.push_back(entry);
    }
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    // These pointers lead into the strings of env, which must not change until the spawn is done.
    std::vector<char*> envp;
    for (auto& entry : env)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::vector<std::string> args = argv;
    std::vector<char*> argp;
    for (auto& arg : args)
        argp.push_back(arg.data());
    argp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (stdoutFd >= 0) {
        posix_spawn_file_actions_adddup2(&actions, stdoutFd, 1);
        if (mergeStderr)
            posix_spawn_file_actions_adddup2(&actions, stdoutFd, 2);
    }
    // posix_spawnp returns an error number, not -1. The pid is unspecified after a failure, and
    // the reset keeps later calls from signalling or awaiting a stranger.
    if (posix_spawnp(&pid_, argp[0], &actions, nullptr, argp.data(), envp.data()) != 0)
        pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
}

// Asked to end first, so the X server removes its lock and socket.
ChildProcess::~ChildProcess()
{
    if (!running())
        return;
    ::kill(pid_, SIGTERM);
    if (!waitExit(std::chrono::seconds(10))) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
}

// Also reaps the process: the first call after its end stores the exit code and checks it for a
// sanitizer report.
bool ChildProcess::running()
{
    // A reaped pid may be given to another process, so it is not asked about again.
    if (pid_ < 0 || exitCode_)
        return false;
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        // Death by a signal is told as shells do: SIGTERM, 15, gives 143.
        exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        expectNoSanitizerReport(*exitCode_, name_);
        return false;
    }
    return true;
}

// Nothing at the limit means the process still runs; it is not ended here.
std::optional<int> ChildProcess::waitExit(std::chrono::seconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (running() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(10ms);
    return exitCode_;
}

DesktopSession::DesktopSession()
{
    // Xvfb writes the display it took to the descriptor once it accepts
    // clients.
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return;
    // Descriptor 1 is the pipe here, so the display number arrives as a line of text.
    xserver_ =
        std::make_unique<ChildProcess>(std::vector<std::string>{"Xvfb", "-displayfd", "1", "-screen", "0",
                                                                "1280x1024x24", "-nolisten", "tcp"},
                                       std::vector<std::string>{}, pipeFds[1]);
    ::close(pipeFds[1]);
    std::string number;
    char c = 0;
    pollfd p{pipeFds[0], POLLIN, 0};
    // The limit applies to each byte. If Xvfb dies early, read returns 0 and the loop ends.
    while (::poll(&p, 1, static_cast<int>(std::chrono::milliseconds(kStuck).count())) > 0 &&
           ::read(pipeFds[0], &c, 1) == 1 && c != '\n')
        number += c;
    ::close(pipeFds[0]);
    // "99" and a newline become ":99"; with no number display_ stays empty and serverUp() is
    // false.
    if (!number.empty())
        display_ = ":" + number;
}

DesktopSession::~DesktopSession()
{
    // The program is a client of the X server and needs its display while it ends.
    program_.reset();
    xserver_.reset();
}

bool DesktopSession::startProgram(const std::vector<std::string>& extraEnv)
{
    // The program runs in the locale the tests run in, as it would on the
    // operator's desktop.
    std::vector<std::string> env{"DISPLAY=" + display_, "QT_QPA_PLATFORM=xcb",
                                 "VENDROK_HOME=" + home().string(), "QT_ACCESSIBILITY=0"};
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    // On a second call the new program starts before the assignment ends the earlier one.
    program_ = std::make_unique<ChildProcess>(std::vector<std::string>{VENDROK_BINARY}, env);
    mainWindow_ = waitWindow("^Vendrok ");
    return !mainWindow_.empty();
}

void ChildProcess::terminate()
{
    // running() keeps the signal from a pid that was reaped or never started.
    if (running())
        ::kill(pid_, SIGTERM);
}

void DesktopSession::endProgram()
{
    if (program_)
        program_->terminate();
}

std::optional<int> DesktopSession::waitProgramExit()
{
    return program_ ? program_->waitExit(kStuck) : std::nullopt;
}

DesktopSession::Result DesktopSession::xdotool(const std::vector<std::string>& args,
                                               std::chrono::seconds limit)
{
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return {};
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    ChildProcess child(argv, {"DISPLAY=" + display_}, pipeFds[1], true);
    ::close(pipeFds[1]);
    Result result;
    // Output is drained before the wait: a child blocked on a full pipe would never exit. Each of
    // the two steps has the whole limit.
    result.out = readAll(pipeFds[0], limit);
    ::close(pipeFds[0]);
    result.code = child.waitExit(limit).value_or(-1);
    return result;
}

// A search can meet a window that goes away while it looks (a dialog
// closing): xdotool then ends with an X error, and the search is made again.
std::string DesktopSession::waitWindow(const std::string& titlePattern)
{
    std::string window;
    waitUntil([&] {
        // --sync waits for the window to map.
        const Result found = xdotool({"search", "--sync", "--onlyvisible", "--name", titlePattern}, kStuck);
        std::istringstream lines(found.out);
        // Errors share this output, so only a line made of digits counts as an id; the first one
        // wins.
        for (std::string line; window.empty() && std::getline(lines, line);)
            if (!line.empty() && line.find_first_not_of("0123456789") == std::string::npos)
                window = line;
        return !window.empty();
    });
    return window;
}

bool DesktopSession::waitWindowGone(const std::string& titlePattern)
{
    return waitUntil([&] {
        const Result found = xdotool({"search", "--onlyvisible", "--name", titlePattern});
        // A search without a match exits non-zero, but so does one broken by an X error, which
        // proves nothing and is repeated.
        return found.code != 0 && found.out.find("X Error") == std::string::npos;
    });
}

bool DesktopSession::keys(const std::string& window, const std::vector<std::string>& keys)
{
    // The keys below name no window and go to whichever has the focus, so a failed focus must stop
    // them.
    if (const Result focus = xdotool({"windowfocus", "--sync", window}); focus.code != 0) {
        lastError_ = focus.out;
        return false;
    }
    std::vector<std::string> args{"key", "--clearmodifiers"};
    args.insert(args.end(), keys.begin(), keys.end());
    return xdotool(args).code == 0;
}

std::optional<WindowImage> DesktopSession::windowImage(const std::string& window)
{
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return std::nullopt;
    // Errors stay out of the pipe, since text mixed into the binary dump would spoil it.
    ChildProcess child({"xwd", "-silent", "-id", window}, {"DISPLAY=" + display_}, pipeFds[1]);
    ::close(pipeFds[1]);
    const std::string dump = readAll(pipeFds[0], std::chrono::duration_cast<std::chrono::seconds>(kStuck));
    ::close(pipeFds[0]);
    if (child.waitExit(std::chrono::duration_cast<std::chrono::seconds>(kStuck)).value_or(-1) != 0)
        return std::nullopt;
    return decodeXwd(dump);
}

std::optional<std::pair<int, int>> DesktopSession::screenSize()
{
    const Result geometry = xdotool({"getdisplaygeometry"});
    int width = 0;
    int height = 0;
    if (geometry.code != 0 || std::sscanf(geometry.out.c_str(), "%d %d", &width, &height) != 2)
        return std::nullopt;
    return std::pair{width, height};
}

bool DesktopSession::parkMouse()
{
    const auto size = screenSize();
    // On the 1280x1024 screen this is the point 1270, 1010.
    return size &&
           xdotool({"mousemove", std::to_string(size->first - 10), std::to_string(size->second - 14)}).code ==
               0;
}

bool DesktopSession::type(const std::string& window, const std::string& text)
{
    return xdotool({"windowfocus", "--sync", window}).code == 0 && xdotool({"type", text}).code == 0;
}

std::optional<std::string> DesktopSession::file(const std::string& relative) const
{
    return platform::readFile((home() / relative).string());
}

// The file is read anew on each try and may be caught half written, so ready must cope with
// partial content.
bool DesktopSession::waitFile(const std::string& relative,
                              const std::function<bool(const std::string&)>& ready) const
{
    return waitUntil([&] {
        const auto bytes = file(relative);
        return bytes && ready(*bytes);
    });
}

void logRetry(const std::string& step, int attempt)
{
    static const auto start = std::chrono::steady_clock::now();
    const auto since =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    // Null outside a running test, hence the "?" below.
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::fprintf(stderr, "[ retry    ] %s: %s, attempt %d, %lld ms into the run\n", test ? test->name() : "?",
                 step.c_str(), attempt, static_cast<long long>(since.count()));
}

bool waitUntil(const std::function<bool()>& condition)
{
    return waitUntilFor(std::chrono::duration_cast<std::chrono::seconds>(kStuck), condition);
}

// The limit is checked between calls only; a slow condition can overrun it.
bool waitUntilFor(std::chrono::seconds limit, const std::function<bool()>& condition)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (condition())
            return true;
        std::this_thread::sleep_for(20ms);
    }
    // One last look catches a change during the final sleep, and makes a limit of 0 still test
    // once.
    return condition();
}

} // namespace vendrok::test
