#pragma once

#include "exchange/server/server_check.h"
#include "scale/context/window_roles.h"

#include <cstdint>
#include <string>

namespace vendrok::scale {
struct ScaleContext;
}

namespace vendrok::app {

// What the main window does around the scale server's checks, on two of its
// timers (both 1 s): MainTimer::ServerStartStop starts or stops the server as
// the option CB_ScalesServer says (the options window arms it when its
// settings are restored and when the option changes; it stops itself once
// it has acted), and MainTimer::ServerTick counts down to the next check in
// the caption, the application title and the tray, then runs the check.
// Everything runs on the GUI thread; a check holds the tick's timer stopped
// while it runs. Both timers may also fire from the event pump of a running
// command (an upload from the menu, a command-line job): they hold back
// until it has ended.
class ScaleServerRunner {
public:
    struct Windows {
        scale::OptionsSource& options;
        scale::OperatorPrompts& prompts;
        scale::TableWindows& windows;
        scale::StatusPresentation& status;
        scale::TrayPresentation& tray;
        scale::MainWindowControl& mainWindow;
    };

    ScaleServerRunner(scale::ScaleContext& ctx, Windows windows);
    ScaleServerRunner(scale::ScaleContext& ctx, const scale::WindowRoles& roles)
        : ScaleServerRunner(ctx, Windows{roles.optionsSource, roles.prompts, roles.tables, roles.status,
                                         roles.tray, roles.mainWindow})
    {
    }
    ScaleServerRunner(const ScaleServerRunner&) = delete;
    ScaleServerRunner& operator=(const ScaleServerRunner&) = delete;

    // Starts or stops the server as the option CB_ScalesServer says, unless
    // the options window is showing, a check runs or another command runs
    // (then it comes again a second later). A start without an existing
    // scales folder or with an empty mask switches the option off and says
    // why.
    void Timer_StartStopSSTimer();

    // One second of the server: counts down to the next check in the main
    // window's caption, the application title and the tray icon, and checks
    // the scales folder when the count is through. While one of the
    // program's other windows is showing, or a command runs, the count
    // stands still and the caption blinks.
    void Timer_SSTimer();

    // Seconds counted since the last check; kept while the server is stopped.
    std::int32_t ServerSeconds() const { return serverSeconds_; }

private:
    void check();
    bool commandRunning() const;
    void showRemaining(const std::string& text);
    bool checkOptionsAtStart();

    scale::ScaleContext& ctx_;
    Windows windows_;
    exchange::ServerCheck check_;
    std::int32_t serverSeconds_ = 0;
    bool checking_ = false;
};

// The remaining time as minutes and seconds: 75 gives "1:15", 36000 gives
// "600:00"; a negative count shows as "0:00".
std::string RemainingTimeText(std::int32_t seconds);

} // namespace vendrok::app
