/*
 * Checks how the windows and the tray icon follow a running command. BeginCommand and EndCommand,
 * or a BusyGuard that pairs them by scope, may be nested, and BusyDepth in the context decides
 * which pair is the outermost. That pair switches the busy look and clears the stop request, while
 * ShowProgress moves the gauge and the tray picture in between. Options are set before the guard
 * is made, and results of leaving are read after its scope has closed.
 */
#include "support/scale_harness.h"

#include "scale/context/busy_state.h"
#include "scale/context/scale_context.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace vendrok;
using test::ScaleHarness;

TEST(BusyState, OnlyTheOutermostPairChangesTheWindows)
{
    ScaleHarness h;
    h.ctx.CmdOK = 1;
    // Three begins bring the depth to 3, so two ends take it to 1 and change nothing in the
    // windows. The third reaches 0 and restores them.
    for (int i = 0; i < 3; ++i)
        scale::BeginCommand(h.ctx);
    // Cleared at the start, so a success left by an earlier command is not taken for this one's.
    EXPECT_EQ(h.ctx.CmdOK, 0);
    EXPECT_EQ(h.calls.countOf("enterBusyLook"), 1u);
    EXPECT_TRUE(h.progress.progressLabelShown);
    h.ctx.AbortFlag = 1;
    scale::EndCommand(h.ctx);
    scale::EndCommand(h.ctx);
    EXPECT_EQ(h.calls.countOf("leaveBusyLook"), 0u);
    // A stop request must outlive the inner ends, or the outer command would run on after the user
    // has stopped it.
    EXPECT_EQ(h.ctx.AbortFlag, 1);
    scale::EndCommand(h.ctx);
    EXPECT_EQ(h.calls.countOf("leaveBusyLook"), 1u);
    EXPECT_EQ(h.ctx.AbortFlag, 0);
    EXPECT_FALSE(h.progress.progressLabelShown);
    EXPECT_TRUE(h.progress.closePortEnabled);
    // An unmatched end leaves the depth at 0 and restores the windows again.
    scale::EndCommand(h.ctx);
    EXPECT_EQ(h.ctx.BusyDepth, 0);
    EXPECT_EQ(h.calls.countOf("leaveBusyLook"), 2u);
}

TEST(BusyState, StopButtonFollowsTheBreakOption)
{
    for (bool hideStop : {false, true}) {
        ScaleHarness h;
        // The option works in reverse: when it is set, the Stop button is disabled.
        h.optionsSource.programOptions.CB_Break = hideStop;
        scale::BusyGuard busy(h.ctx);
        EXPECT_EQ(h.progress.stopButtonEnabled, !hideStop);
    }
}

TEST(BusyState, LeftAlsoWhenTheCommandThrows)
{
    ScaleHarness h;
    try {
        // Unwinding destroys the guard before the handler is entered, so the depth is back at 0
        // without any call to EndCommand here.
        scale::BusyGuard busy(h.ctx);
        throw std::runtime_error("x");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(h.ctx.BusyDepth, 0);
    EXPECT_FALSE(h.progress.busyLook);
}

TEST(BusyState, TrayShowsProgressAndTheLastCommand)
{
    ScaleHarness h;
    h.connectionSettings.connectionParams.Model = scale::ScaleModel::CL5000JR;
    h.ctx.LastCommandText = "команда";
    scale::BusyGuard busy(h.ctx);
    EXPECT_TRUE(h.tray.trayIconShown);
    EXPECT_EQ(h.tray.trayPicture, 0);
    h.progress.SetGaugeRange(0, 100);
    scale::ShowProgress(h.ctx, 37, h.connectionSettings.connectionParams.effectiveModel());
    // The picture advances by one for each 5 percent: 37 / 5 gives 7, and 100 / 5 gives 20.
    EXPECT_EQ(h.tray.trayPicture, 7);
    // The hint has two lines, the model and then LastCommandText.
    EXPECT_EQ(h.tray.trayHint, "CAS LP CL5000JR\r\nкоманда");
    scale::ShowProgress(h.ctx, 100, h.connectionSettings.connectionParams.effectiveModel());
    EXPECT_EQ(h.tray.trayPicture, 20);
}

TEST(BusyState, WithoutTheTrayOptionOnlyTheGaugeMoves)
{
    ScaleHarness h;
    h.optionsSource.programOptions.CB_TrayIcon = false;
    scale::BusyGuard busy(h.ctx);
    h.progress.SetGaugeRange(0, 100);
    scale::ShowProgress(h.ctx, 50, h.connectionSettings.connectionParams.effectiveModel());
    // The gauge has to move even though the tray part of ShowProgress is skipped.
    EXPECT_EQ(h.progress.gauge().position(), 50);
    EXPECT_FALSE(h.tray.trayIconShown);
    EXPECT_EQ(h.calls.countOf("setTrayPicture"), 0u);
}

TEST(BusyState, ScaleServerKeepsItsTrayPictureAndStaysInTheBackground)
{
    ScaleHarness h;
    h.optionsSource.programOptions.CB_ScalesServer = true;
    {
        scale::BusyGuard busy(h.ctx);
    }
    EXPECT_TRUE(h.tray.trayIconShown);
    // The server's own picture is back once the command has ended, and the window is not brought
    // forward.
    EXPECT_EQ(h.tray.trayPicture, scale::kTrayServerPicture);
    EXPECT_EQ(h.calls.countOf("bringToFront"), 0u);
}

TEST(BusyState, ATableBuildWithMessagesKeepsTheStopRequest)
{
    ScaleHarness h;
    // Made before the guard and still alive when it ends. Without it the outermost end would set
    // AbortFlag back to 0, and the work around the command would not learn that it was stopped.
    scale::StopRequestKept kept(h.ctx);
    h.ctx.AbortFlag = 1;
    {
        scale::BusyGuard busy(h.ctx);
    }
    EXPECT_EQ(h.ctx.AbortFlag, 1);
}

TEST(BusyState, HiddenProgramComesBackAfterACommand)
{
    ScaleHarness h;
    h.tray.trayIsHidden = true;
    {
        scale::BusyGuard busy(h.ctx);
    }
    // Both calls come from leaving the command: the window is restored and then also brought to
    // the front.
    EXPECT_EQ(h.calls.countOf("RestoreFromTray"), 1u);
    EXPECT_EQ(h.calls.countOf("bringToFront"), 1u);
}

// Also with no tray icon in use (the option off, no job), and only outside
// the scale server and the command-line jobs, which keep it hidden.
TEST(BusyState, HiddenProgramComesBackWithoutTheTrayIconOutsideTheUnattendedModes)
{
    struct Case {
        bool trayIcon;
        bool server;
        bool job;
        std::size_t restores;
    };
    // Either unattended mode is enough to keep the program hidden. The last case shows that the
    // tray option does not outweigh a running job.
    for (const Case& c : {Case{false, false, false, 1}, Case{false, true, false, 0},
                          Case{false, false, true, 0}, Case{true, false, true, 0}}) {
        ScaleHarness h;
        h.optionsSource.programOptions.CB_TrayIcon = c.trayIcon;
        h.optionsSource.programOptions.CB_ScalesServer = c.server;
        h.ctx.CmdLineJobActive = c.job;
        h.tray.trayIsHidden = true;
        {
            scale::BusyGuard busy(h.ctx);
        }
        EXPECT_EQ(h.calls.countOf("RestoreFromTray"), c.restores) << c.trayIcon << c.server << c.job;
    }
}

} // namespace
