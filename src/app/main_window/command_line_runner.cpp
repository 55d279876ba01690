#include "app/main_window/command_line_runner.h"

#include "scale/context/busy_state.h"
#include "scale/context/scale_context.h"
#include "scale/context/table_windows.h"
#include "scale/log/log_level.h"

#include <optional>
#include <utility>

namespace vendrok::app {
namespace {

constexpr std::int32_t kCloseSeconds = 3;

} // namespace

CommandLineRunner::CommandLineRunner(scale::ScaleContext& ctx, Windows windows) : ctx_(ctx), windows_(windows)
{
}

void CommandLineRunner::ParseCommandLine(std::span<const std::string> params)
{
    ctx_.CmdLineJobActive = 0;
    exchange::PreparedJob prepared =
        exchange::prepareCommandLineJob(ctx_, windows_.options, windows_.scales, params);
    state_ = std::move(prepared.params);
    scaleFileFailure_ = std::move(prepared.scaleFileFailure);
    if (!state_.Active)
        return;
    ctx_.CmdLineJobActive = 1;
    waiting_ = true;
    windows_.mainWindow.setTimerActive(scale::MainTimer::CommandLineJob, true);
}

exchange::JobScale CommandLineRunner::selectJobScale()
{
    auto& scales = windows_.scales;
    scales.restoreMainWindowSettings();
    // The list's parameters for a scale whose file the job brought in vain
    // are not the ones the job was sent for: it talks to none.
    if (!scaleFileFailure_.empty())
        return noScale(scaleFileFailure_);
    if (state_.ScaleIndex < 0)
        return {}; // none named: the scale used last stays selected
    const auto names = scales.scaleNames();
    if (static_cast<std::size_t>(state_.ScaleIndex) >= names.size())
        return noScale(exchange::noSuchScaleText(state_.ScaleIndex));
    scales.selectScale(state_.ScaleIndex);
    scales.LoadScaleSettings();
    ctx_.Log.LogLine(scale::LogCommand,
                     "Выбрали весы \"" + names[static_cast<std::size_t>(state_.ScaleIndex)] + "\"");
    return {};
}

exchange::JobScale CommandLineRunner::noScale(std::string why)
{
    ctx_.Log.LogLine(scale::LogError, why);
    return {.missing = std::move(why)};
}

bool CommandLineRunner::operatorBusy() const
{
    return ctx_.BusyDepth > 0 || windows_.tables.modalWindowShowing();
}

void CommandLineRunner::Timer1Timer()
{
    auto& mainWindow = windows_.mainWindow;
    // The second came from the event pump of a command that runs (the
    // operator's, started before it), or from the loop of a window the
    // operator works in or a question being answered: the job would load
    // its file over the goods the window shows or the question counted,
    // and close the program under it. It waits for its end, the timer
    // coming again a second later.
    if (operatorBusy())
        return;
    mainWindow.setTimerActive(scale::MainTimer::CommandLineJob, false);
    waiting_ = false;
    if (!state_.Active)
        return;
    std::optional<int> scaleBeforeFile;
    {
        // From the scale's choice to the result file the job is one running
        // command: between its loading and its uploads, as inside them,
        // nothing that its waits let run (the scale server's second among
        // them) may take the scale or the sets from it.
        scale::BusyGuard busy(ctx_);
        // Held from the scale's choice on: its line belongs to the job.
        exchange::HeldLogCut hold(ctx_.Log);
        const exchange::JobScale scale = selectJobScale();
        if (state_.Mode == exchange::JobMode::Load) {
            if (windows_.options.options().CB_HideAutoLoad)
                windows_.tray.HideToTray();
            windows_.progress.pumpEvents();
            scaleBeforeFile = exchange::runLoadJob(ctx_, state_.FileName, scale).scaleBeforeFile;
        } else {
            windows_.progress.pumpEvents();
            exchange::runRangeJob(ctx_, state_, scale);
        }
        startCloseCountdown();
    }
    // The file's connection parameters were for this job only.
    if (scaleBeforeFile) {
        windows_.scales.LoadScaleList();
        windows_.scales.selectScale(*scaleBeforeFile);
        windows_.scales.applyScaleSelection();
    }
    mainWindow.setTimerActive(scale::MainTimer::CommandLineJob, false);
}

void CommandLineRunner::startCloseCountdown()
{
    closeCountdown_ = kCloseSeconds;
    windows_.mainWindow.setTimerActive(scale::MainTimer::CloseCountdown, true);
}

void CommandLineRunner::programCloses()
{
    if (!std::exchange(waiting_, false))
        return;
    windows_.mainWindow.setTimerActive(scale::MainTimer::CommandLineJob, false);
    exchange::abandonCommandLineJob(state_);
}

void CommandLineRunner::CloseTimerTimer()
{
    auto& mainWindow = windows_.mainWindow;
    if (closeCountdown_ <= 0) {
        // A command runs (the operator's, the program being on show), or the
        // operator answers a question or works in a window of the program:
        // neither is cut short; the program closes with the first second
        // after it.
        if (operatorBusy())
            return;
        mainWindow.setTimerActive(scale::MainTimer::CloseCountdown, false);
        mainWindow.closeMainWindow();
        return;
    }
    mainWindow.setCloseButtonCaption("Закрыть " + std::to_string(closeCountdown_));
    --closeCountdown_;
}

} // namespace vendrok::app
