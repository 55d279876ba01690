#include "app/main_window/scale_server_runner.h"

#include "exchange/server/server_texts.h"
#include "platform/text_utils.h"
#include "scale/context/program_identity.h"
#include "scale/context/scale_context.h"
#include "scale/log/log_level.h"

#include <algorithm>

namespace vendrok::app {
namespace {

using scale::AppWindow;
using scale::MainTimer;

constexpr std::string_view kCannotRun = "Работа программы как сервера весов не возможна!";
constexpr std::string_view kTrayHint = " Сервер для весов CAS LP";
constexpr std::string_view kBlinkText = " -:- ";

// The windows whose showing holds the count (and a start or a stop) back.
constexpr AppWindow kDeferringWindows[] = {
    AppWindow::ProgramOptions, AppWindow::ConnectionParams, AppWindow::HotKeys,
    AppWindow::ReadMessages,   AppWindow::ReadGoods,        AppWindow::DeleteGoods,
    AppWindow::ScaleSettings,  AppWindow::Dialog,           AppWindow::MessageEditor,
    AppWindow::GoodsEditor,    AppWindow::GoodsTable,       AppWindow::MessagesTable,
};

// The seconds between two checks.
std::int32_t checkInterval(const scale::ProgramOptions& options)
{
    return std::clamp(options.RS_Timer, scale::ProgramOptions::kRS_TimerBounds.min,
                      scale::ProgramOptions::kRS_TimerBounds.max) *
           60;
}

} // namespace

std::string RemainingTimeText(std::int32_t seconds)
{
    seconds = std::max(seconds, 0);
    const std::int32_t rest = seconds % 60;
    return std::to_string(seconds / 60) + ":" + (rest < 10 ? "0" : "") + std::to_string(rest);
}

ScaleServerRunner::ScaleServerRunner(scale::ScaleContext& ctx, Windows windows)
    : ctx_(ctx), windows_(windows), check_(ctx, windows.options, windows.prompts)
{
}

void ScaleServerRunner::Timer_StartStopSSTimer()
{
    auto& [options, prompts, windows, status, tray, mainWindow] = windows_;
    // A command runs (this comes from its event pump): its scale and its
    // sets are not to be taken from under it, nor is its log to be mixed
    // with the server's. The timer comes again a second later.
    if (checking_ || commandRunning() || windows.isWindowShowing(AppWindow::ProgramOptions))
        return;
    mainWindow.setTimerActive(MainTimer::ServerStartStop, false);
    const auto now = options.options();
    const bool running = mainWindow.timerActive(MainTimer::ServerTick);
    if (!running && now.CB_ScalesServer) {
        if (!checkOptionsAtStart())
            return;
        ctx_.Log.LogLine(scale::LogSuccess, "Сервер Весов Активирован!");
        tray.HideToTray();
        tray.showTrayIcon();
        tray.setTrayPicture(scale::kTrayServerPicture);
    }
    if (running && !now.CB_ScalesServer) {
        ctx_.Log.LogLine(scale::LogError, "Сервер Весов отключен!");
        tray.hideTrayIcon();
    }
    mainWindow.setTimerActive(MainTimer::ServerTick, now.CB_ScalesServer);
    const std::string_view title = now.CB_ScalesServer ? exchange::kServerTitle : scale::kProgramTitle;
    status.setMainCaption(title);
    status.setApplicationTitle(title);
}

// A start needs an existing scales folder and a mask; without them the
// option goes off again (and is stored so).
bool ScaleServerRunner::checkOptionsAtStart()
{
    const auto obstacle = exchange::scalesFolderObstacle(windows_.options.options());
    if (!obstacle)
        return true;
    exchange::reportServerObstacle(ctx_, windows_.prompts, *obstacle, kCannotRun);
    windows_.options.switchOffScaleServer();
    return false;
}

bool ScaleServerRunner::commandRunning() const
{
    return ctx_.BusyDepth > 0;
}

void ScaleServerRunner::showRemaining(const std::string& text)
{
    const std::string caption = text + platform::trim(exchange::kServerTitle);
    windows_.status.setMainCaption(caption);
    windows_.status.setApplicationTitle(caption);
    windows_.tray.setTrayHint(text + std::string(kTrayHint));
}

void ScaleServerRunner::Timer_SSTimer()
{
    const std::int32_t interval = checkInterval(windows_.options.options());
    // While a command runs (the tick comes from its event pump) the check
    // would take the link between two of its frames and replace the sets
    // it works on: the count stands still as for a window, and the check
    // comes with the first tick after the command.
    const bool deferred = commandRunning() || std::any_of(std::begin(kDeferringWindows),
                                                          std::end(kDeferringWindows), [&](AppWindow window) {
                                                              return windows_.windows.isWindowShowing(window);
                                                          });
    if (deferred) {
        // The caption blinks between the frozen time and " -:- ".
        const bool blinkShown = windows_.status.mainCaption().find("-:-") != std::string::npos;
        showRemaining(blinkShown ? " " + RemainingTimeText(interval - serverSeconds_) + " "
                                 : std::string(kBlinkText));
        return;
    }
    ++serverSeconds_;
    const std::int32_t remaining = interval - serverSeconds_;
    windows_.tray.setTrayCountdownText(platform::trim(RemainingTimeText(remaining)));
    showRemaining(" " + RemainingTimeText(remaining) + " ");
    if (serverSeconds_ < interval)
        return;
    check();
}

void ScaleServerRunner::check()
{
    windows_.mainWindow.setTimerActive(MainTimer::ServerTick, false);
    serverSeconds_ = 0;
    // However the check ends, the next one comes a whole interval after it.
    struct Resume {
        ScaleServerRunner& runner;
        ~Resume()
        {
            runner.checking_ = false;
            runner.windows_.mainWindow.setTimerActive(MainTimer::ServerTick, true);
        }
    } resume{*this};
    checking_ = true;
    check_.CheckScalesFolder();
}

} // namespace vendrok::app
