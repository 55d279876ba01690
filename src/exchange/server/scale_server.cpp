/*
 * Counts the seconds between checks of the scales folder and runs a check when the interval is
 * through. Timer_StartStopSSTimer compares the option with whether the tick timer is active, and
 * that timer serves as the mark of a running server. Timer_SSTimer advances serverSeconds_ and
 * calls check, which stops the tick, runs CheckScalesFolder and starts the tick again. Meanwhile
 * checking_ keeps the start/stop handler from acting on a tick timer that is stopped only for the
 * check.
 */
#include "exchange/server/scale_server.h"

#include "exchange/server/server_input_run.h"
#include "exchange/server/server_scan.h"
#include "exchange/server/server_texts.h"
#include "platform/text_utils.h"
#include "scale/context/main_window_control.h"
#include "scale/context/operator_prompts.h"
#include "scale/context/options_source.h"
#include "scale/context/program_identity.h"
#include "scale/context/scale_context.h"
#include "scale/context/status_presentation.h"
#include "scale/context/table_windows.h"
#include "scale/context/tray_presentation.h"
#include "scale/log/log_level.h"

#include <algorithm>
#include <filesystem>

namespace vendrok::exchange {
namespace {

using scale::AppWindow;
using scale::LogError;
using scale::LogPlain;
using scale::LogSuccess;
using scale::MainTimer;

constexpr std::string_view kNoMask = "Маска файлов для загрузки данных весов не задана!";
constexpr std::string_view kCannotRun = "Работа программы как сервера весов не возможна!";
constexpr std::string_view kWaiting = "Сервер Весов, ожидание следующей проверки каталога весов...";
constexpr std::string_view kTrayHint = " Сервер для весов CAS LP";
// Timer_SSTimer searches the caption for the "-:-" in this text to tell which half of the blink is
// showing, so the two must change together.
constexpr std::string_view kBlinkText = " -:- ";

// The windows whose showing holds the count (and a start or a stop) back.
constexpr AppWindow kDeferringWindows[] = {
    AppWindow::ProgramOptions, AppWindow::ConnectionParams, AppWindow::HotKeys,
    AppWindow::ReadMessages,   AppWindow::ReadGoods,        AppWindow::DeleteGoods,
    AppWindow::ScaleSettings,  AppWindow::Dialog,           AppWindow::MessageEditor,
    AppWindow::GoodsEditor,    AppWindow::GoodsTable,       AppWindow::MessagesTable,
};

// The error_code overload reports a path that cannot be examined as no folder instead of throwing;
// an empty path is also no folder.
bool isFolder(const std::string& path)
{
    std::error_code ec;
    return !path.empty() && std::filesystem::is_directory(path, ec);
}

std::string folderNotFound(std::string_view text)
{
    return "Каталог " + quotedName(text) + " не найден!";
}

// Two red lines and the warning dialog: what stands in the server's way.
void reportObstacle(scale::ScaleContext& ctx, const std::string& reason, std::string_view consequence)
{
    ctx.Log.LogLine(LogError, reason);
    ctx.Log.LogLine(LogError, consequence);
    // The dialog puts the consequence first and the reason under it, the reverse of the two log
    // lines.
    ctx.prompts.ShowDialog("Внимание", std::string(consequence) + std::string(kDialogLineBreak) + reason,
                           scale::DialogIcon::Warning, scale::DialogButtons::Ok, true, AppWindow::Main);
}

// The seconds between two checks.
std::int32_t checkInterval(const scale::ProgramOptions& options)
{
    // The option counts minutes. It is clamped before the multiplication, so a stored value out of
    // range falls to the nearer bound; 5, when within the bounds, gives 300 seconds.
    return std::clamp(options.RS_Timer, scale::ProgramOptions::kRS_TimerBounds.min,
                      scale::ProgramOptions::kRS_TimerBounds.max) *
           60;
}

} // namespace

std::string RemainingTimeText(std::int32_t seconds)
{
    // The remainder can go below zero when the interval is shortened under a running count: 400
    // seconds counted against a new interval of 300 gives -100.
    seconds = std::max(seconds, 0);
    const std::int32_t rest = seconds % 60;
    // A single-digit rest gets a leading zero, so 65 gives "1:05".
    return std::to_string(seconds / 60) + ":" + (rest < 10 ? "0" : "") + std::to_string(rest);
}

ScaleServer::ScaleServer(scale::ScaleContext& ctx) : ctx_(ctx), errorBox_(ctx) {}

void ScaleServer::Timer_StartStopSSTimer()
{
    // Returning before the timer is switched off is what brings the retry: it stays active and
    // fires again.
    if (checking_ || ctx_.tables.isWindowShowing(AppWindow::ProgramOptions))
        return;
    // From here the call acts, so the timer stops; even a refused start is not tried again until
    // the timer is armed anew.
    ctx_.mainWindow.setTimerActive(MainTimer::ServerStartStop, false);
    const auto options = ctx_.optionsSource.options();
    const bool running = ctx_.mainWindow.timerActive(MainTimer::ServerTick);
    if (!running && options.CB_ScalesServer) {
        // A refused start leaves before the tick timer, the tray and the captions are touched.
        if (!checkOptionsAtStart())
            return;
        ctx_.Log.LogLine(LogSuccess, "Сервер Весов Активирован!");
        ctx_.tray.HideToTray();
        ctx_.tray.showTrayIcon();
        ctx_.tray.setTrayPicture(scale::kTrayServerPicture);
    }
    if (running && !options.CB_ScalesServer) {
        ctx_.Log.LogLine(LogError, "Сервер Весов отключен!");
        ctx_.tray.hideTrayIcon();
    }
    // serverSeconds_ is not reset here. A server stopped at 100 of 300 seconds makes its first
    // check 200 seconds after it starts again.
    ctx_.mainWindow.setTimerActive(MainTimer::ServerTick, options.CB_ScalesServer);
    const std::string_view title = options.CB_ScalesServer ? kServerTitle : scale::kProgramTitle;
    ctx_.status.setMainCaption(title);
    ctx_.status.setApplicationTitle(title);
}

// A start needs an existing scales folder and a mask; without them the
// option goes off again (and is stored so).
bool ScaleServer::checkOptionsAtStart()
{
    const auto options = ctx_.optionsSource.options();
    std::string reason;
    // The folder is tested first, so when both settings are missing only the folder is named.
    if (!isFolder(platform::trim(options.DE_ScalesDir)))
        reason = folderNotFound(options.DE_ScalesDir);
    else if (platform::trimView(options.SS_Mask).empty())
        reason = kNoMask;
    else
        return true;
    reportObstacle(ctx_, reason, kCannotRun);
    ctx_.optionsSource.switchOffScaleServer();
    return false;
}

void ScaleServer::showRemaining(const std::string& text)
{
    // The text brings its own spaces at both ends, so the title is trimmed to add none.
    const std::string caption = text + platform::trim(kServerTitle);
    ctx_.status.setMainCaption(caption);
    ctx_.status.setApplicationTitle(caption);
    ctx_.tray.setTrayHint(text + std::string(kTrayHint));
}

void ScaleServer::Timer_SSTimer()
{
    // The options are read at each tick, so a changed interval applies to the count under way.
    // With 200 seconds counted, a change from 10 minutes to 3, if the bounds allow it, makes the
    // next counted tick start a check.
    const std::int32_t interval = checkInterval(ctx_.optionsSource.options());
    const bool deferred = std::any_of(std::begin(kDeferringWindows), std::end(kDeferringWindows),
                                      [&](AppWindow window) { return ctx_.tables.isWindowShowing(window); });
    if (deferred) {
        // The caption blinks between the frozen time and " -:- ".
        const bool blinkShown = ctx_.status.mainCaption().find("-:-") != std::string::npos;
        // The caption itself holds the blink state, so no extra field is needed. serverSeconds_
        // stays as it is, and the countdown goes on from the same second once the windows are
        // gone.
        showRemaining(blinkShown ? " " + RemainingTimeText(interval - serverSeconds_) + " "
                                 : std::string(kBlinkText));
        return;
    }
    ++serverSeconds_;
    // With an interval of 300, the tick that raises the count to 300 leaves 0, shows "0:00" and
    // goes on to the check.
    const std::int32_t remaining = interval - serverSeconds_;
    ctx_.tray.setTrayCountdownText(platform::trim(RemainingTimeText(remaining)));
    showRemaining(" " + RemainingTimeText(remaining) + " ");
    if (serverSeconds_ < interval)
        return;
    check();
}

void ScaleServer::check()
{
    // A check pumps events, so a tick left active could start a second check inside the first.
    ctx_.mainWindow.setTimerActive(MainTimer::ServerTick, false);
    serverSeconds_ = 0;
    // However the check ends, the next one comes a whole interval after it.
    struct Resume {
        ScaleServer& server;
        ~Resume()
        {
            // The destructor runs on a normal return and on an exception alike. Without it an
            // exception would leave the start/stop handler shut out and the tick stopped.
            server.checking_ = false;
            server.ctx_.mainWindow.setTimerActive(MainTimer::ServerTick, true);
        }
    } resume{*this};
    checking_ = true;
    CheckScalesFolder();
}

void ScaleServer::CheckScalesFolder()
{
    const auto options = ctx_.optionsSource.options();
    const std::string folder = platform::trim(options.DE_ScalesDir);
    // The folder can vanish and the mask can be cleared while the server runs, so both are tested
    // at each check. Unlike at a start, the option stays on and the next check tries again.
    if (!isFolder(folder)) {
        reportObstacle(ctx_, folderNotFound(options.DE_ScalesDir), kWaiting);
        return;
    }
    if (platform::trimView(options.SS_Mask).empty()) {
        reportObstacle(ctx_, std::string(kNoMask), kWaiting);
        return;
    }
    const auto files = listInputFiles(folder, options.SS_Mask, [this] { return ctx_.AbortFlag != 0; });
    // Leaving here keeps the log of the last check that had files; it is cleared only when there
    // is new work.
    if (files.empty())
        return;

    // The operation log starts empty for this check.
    ctx_.Report.clear();
    ctx_.Log.DeleteLogFile();
    ctx_.Report.SaveAndShowReport();
    ctx_.Log.LogLine(LogPlain, "");
    ctx_.Log.LogLine(LogSuccess, std::string(kServerPrefix) + "Найден(о) " + std::to_string(files.size()) +
                                     " файл(ов) для обработки...");
    for (const auto& path : files) {
        // EndCheck leaves the remaining files for a later check; after any other outcome the next
        // file runs.
        if (InputFileRun(ctx_, errorBox_, path).run() == FileOutcome::EndCheck)
            break;
    }
}

} // namespace vendrok::exchange
