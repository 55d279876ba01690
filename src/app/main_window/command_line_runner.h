#pragma once

#include "exchange/command_line/command_line_job.h"
#include "scale/context/window_roles.h"

#include <cstdint>
#include <span>
#include <string>

namespace vendrok::scale {
struct ScaleContext;
}

namespace vendrok::app {

// What the main window does around a command-line job: the job is examined
// when the window first shows, runs a second later on the job timer
// (MainTimer::CommandLineJob) with the scale it names chosen from the scale
// list, and is followed by the close countdown on MainTimer::CloseCountdown,
// which closes the program. The job itself is exchange::runLoadJob or
// exchange::runRangeJob.
class CommandLineRunner {
public:
    struct Windows {
        const scale::OptionsSource& options;
        scale::ScaleList& scales;
        scale::TrayPresentation& tray;
        scale::JobProgress& progress;
        scale::MainWindowControl& mainWindow;
        const scale::TableWindows& tables;
    };

    CommandLineRunner(scale::ScaleContext& ctx, Windows windows);
    CommandLineRunner(scale::ScaleContext& ctx, const scale::WindowRoles& roles)
        : CommandLineRunner(ctx, Windows{roles.optionsSource, roles.scales, roles.tray, roles.progress,
                                         roles.mainWindow, roles.tables})
    {
    }

    // Examines the program's parameters (after its name) and arms the job
    // timer when they are a job.
    void ParseCommandLine(std::span<const std::string> params);

    // Runs the job once, as one running command; while another command runs,
    // or the operator is in a modal window of the program (a question, an
    // editor, a file dialog), it waits for its end (the timer comes again a
    // second later).
    void Timer1Timer();

    // One second of the close countdown: "Закрыть 3", 2, 1 on the close
    // button, then the main window closes, once no command runs and no
    // modal window of the program is open.
    void CloseTimerTimer();

    // The program closes: a job still waiting for its second never runs,
    // and its caller is told so.
    void programCloses();

private:
    // A command runs, or the operator is in a modal window: the job's
    // second, or the close, comes from its event loop and waits.
    bool operatorBusy() const;
    // The scale the job names, selected; none (and why, logged) when the
    // list has no such position or a scale file the job brought could not
    // be taken.
    exchange::JobScale selectJobScale();
    exchange::JobScale noScale(std::string why);
    void startCloseCountdown();

    scale::ScaleContext& ctx_;
    Windows windows_;
    exchange::T_Param state_;
    // Why the job may talk to no scale: a scale file its folder brought was
    // not taken. Empty when none failed.
    std::string scaleFileFailure_;
    // Armed, and its second has not yet come.
    bool waiting_ = false;
    std::int32_t closeCountdown_ = 0;
};

} // namespace vendrok::app
