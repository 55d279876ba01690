// Starting and stopping the scale server, and its tick: the countdown in the
// caption, the application title and the tray, the deferral while another
// window shows, and when a check comes.

#include "app/main_window/scale_server_runner.h"
#include "exchange/logged_lines.h"
#include "exchange/server/server_texts.h"
#include "exchange/text_file_support.h"
#include "support/scale_harness.h"

#include "scale/context/busy_state.h"
#include "scale/context/program_identity.h"
#include "scale/log/log_level.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace vendrok;
using scale::AppWindow;
using scale::MainTimer;
using test::LoggedLine;

// Caption and application title are compared whole against this text: a start appends one space to
// it, and a tick puts the remaining time before it, as in " 0:59 " plus the title.
const std::string kTitle = "Сервер Весов для CAS CL5000, LP-II, LP-1.6, LP-1.5 (Ethernet, RS-232)";

// Sets up a runner whose option is on and whose scales folder exists, but does not start it. A
// test starts or stops the server by setting CB_ScalesServer and calling Timer_StartStopSSTimer,
// then moves the count on with ticks() and reads the outcome from the recorded caption, tray, log
// and dialogs.
struct ServerHarness : test::ScaleHarness {
    ServerHarness()
    {
        auto& o = optionsSource.programOptions;
        o.CB_ScalesServer = true;
        o.DE_ScalesDir = (dir / "scales").string();
        std::filesystem::create_directory(dir / "scales");
        // Emptied so that running() can turn true only through the runner itself.
        mainWindow.activeTimers.clear();
    }
    bool running() const { return mainWindow.timerActive(MainTimer::ServerTick); }
    // Calls the tick handler directly, one call for each second counted. No real time passes and
    // the ServerTick timer is not consulted, so a test can tick without having started the server.
    void ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            server.Timer_SSTimer();
    }
    // A marker in the scales folder that a check found: the log starts anew
    // and counts it.
    bool checked() const
    {
        // Matches the whole line, count included, so a test has to leave exactly one marker for
        // the check to find.
        const auto texts = test::loggedTexts(ctx);
        return std::find(texts.begin(), texts.end(),
                         " Сервер Весов: Найден(о) 1 файл(ов) для обработки...") != texts.end();
    }

    // Built before the constructor body sets the options, and tests change them again later, so
    // the runner has to read them at each call and not keep what it saw when it was created.
    app::ScaleServerRunner server{ctx, roles()};
};

// Minutes do not roll over into hours (36000 seconds give 600:00), seconds take two digits, and a
// negative rest counts as zero. The last case arises when the interval is lowered below the count
// already reached.
TEST(RemainingTimeText, MinutesAndSeconds)
{
    EXPECT_EQ(app::RemainingTimeText(75), "1:15");
    EXPECT_EQ(app::RemainingTimeText(600 * 60), "600:00");
    EXPECT_EQ(app::RemainingTimeText(0), "0:00");
    EXPECT_EQ(app::RemainingTimeText(9), "0:09");
    EXPECT_EQ(app::RemainingTimeText(-5), "0:00");
}

TEST(ServerStartStop, AStartHidesTheProgramAndStartsTheTick)
{
    ServerHarness h;
    // Stands for the timer whose firing calls the handler; a start that goes through must turn it
    // off again.
    h.mainWindow.activeTimers.insert(MainTimer::ServerStartStop);
    h.server.Timer_StartStopSSTimer();
    EXPECT_TRUE(h.running());
    EXPECT_FALSE(h.mainWindow.timerActive(MainTimer::ServerStartStop));
    EXPECT_TRUE(h.tray.trayIsHidden);
    EXPECT_TRUE(h.tray.trayIconShown);
    EXPECT_EQ(h.tray.trayPicture, scale::kTrayServerPicture);
    // No remaining time yet: that comes with the first tick.
    EXPECT_EQ(h.status.caption, kTitle + " ");
    EXPECT_EQ(h.status.applicationTitle, kTitle + " ");
    EXPECT_EQ(test::loggedLines(h.ctx),
              (std::vector<LoggedLine>{{scale::LogSuccess, "Сервер Весов Активирован!"}}));

    // Switched off: the tick stops, the tray icon goes, the program stays
    // where it is.
    h.optionsSource.programOptions.CB_ScalesServer = false;
    h.server.Timer_StartStopSSTimer();
    EXPECT_FALSE(h.running());
    EXPECT_FALSE(h.tray.trayIconShown);
    EXPECT_TRUE(h.tray.trayIsHidden);
    EXPECT_EQ(h.status.caption, std::string(scale::kProgramTitle));
    EXPECT_EQ(test::loggedLines(h.ctx).back(), (LoggedLine{scale::LogError, "Сервер Весов отключен!"}));
}

TEST(ServerStartStop, WaitsWhileTheOptionsWindowShows)
{
    ServerHarness h;
    h.mainWindow.activeTimers.insert(MainTimer::ServerStartStop);
    h.tables.showingWindows.insert(AppWindow::ProgramOptions);
    h.server.Timer_StartStopSSTimer();
    EXPECT_FALSE(h.running());
    // The timer stays on when the start is put off, so its next firing tries again; the second
    // call below plays that firing.
    EXPECT_TRUE(h.mainWindow.timerActive(MainTimer::ServerStartStop));
    h.tables.showingWindows.clear();
    h.server.Timer_StartStopSSTimer();
    EXPECT_TRUE(h.running());
}

// Fired from the event pump of a running command (an upload from the menu),
// neither a start nor a stop happens until the command has ended.
TEST(ServerStartStop, WaitsWhileACommandRuns)
{
    ServerHarness h;
    // The order matters: the stop pass needs the server that the start pass left running. Hence
    // the state held during the command is !on, stopped in the first pass and running in the
    // second.
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "start" : "stop");
        h.optionsSource.programOptions.CB_ScalesServer = on;
        h.mainWindow.activeTimers.insert(MainTimer::ServerStartStop);
        const auto linesBefore = test::loggedLines(h.ctx).size();
        {
            scale::BusyGuard command(h.ctx);
            h.server.Timer_StartStopSSTimer();
            EXPECT_EQ(h.running(), !on);
            EXPECT_TRUE(h.mainWindow.timerActive(MainTimer::ServerStartStop));
            EXPECT_EQ(test::loggedLines(h.ctx).size(), linesBefore);
        }
        h.server.Timer_StartStopSSTimer();
        EXPECT_EQ(h.running(), on);
        EXPECT_FALSE(h.mainWindow.timerActive(MainTimer::ServerStartStop));
    }
}

TEST(ServerStartStop, WithoutAFolderOrAMaskTheOptionGoesOff)
{
    struct Case {
        std::string folder;
        std::string mask;
        std::string reason;
    };
    for (const auto& c : {Case{" не задан", "Vygruzka*.txt", "Каталог \" не задан\" не найден!"},
                          Case{"", "  ", "Маска файлов для загрузки данных весов не задана!"}}) {
        ServerHarness h;
        // Only a non-empty folder replaces the harness's existing one, so a case can have the mask
        // alone at fault.
        if (!c.folder.empty())
            h.optionsSource.programOptions.DE_ScalesDir = c.folder;
        h.optionsSource.programOptions.SS_Mask = c.mask;
        h.server.Timer_StartStopSSTimer();
        EXPECT_FALSE(h.running());
        // The refused start also has the option itself switched off, and asks for that just once.
        EXPECT_EQ(h.calls.countOf("switchOffScaleServer"), 1u);
        EXPECT_EQ(
            test::loggedLines(h.ctx),
            (std::vector<LoggedLine>{{scale::LogError, c.reason},
                                     {scale::LogError, "Работа программы как сервера весов не возможна!"}}));
        ASSERT_EQ(h.prompts.dialogs.size(), 1u);
        EXPECT_EQ(h.prompts.dialogs[0].title, "Внимание");
        // The dialog gives the general line first and the reason after it, the reverse of the
        // log's order.
        EXPECT_EQ(h.prompts.dialogs[0].text,
                  "Работа программы как сервера весов не возможна!\n\r" + c.reason);
        EXPECT_EQ(h.prompts.dialogs[0].icon, scale::DialogIcon::Warning);
        EXPECT_EQ(h.prompts.dialogs[0].buttons, scale::DialogButtons::Ok);
        // A refused start must leave the program in view, as the tray icon comes only with a
        // running server.
        EXPECT_FALSE(h.tray.trayIsHidden);
    }
}

TEST(ServerTick, CountsDownAndChecksWhenTheIntervalIsThrough)
{
    ServerHarness h;
    h.server.Timer_StartStopSSTimer();
    std::filesystem::create_directories(h.dir / "scales/A");
    test::writeDataFile(h.dir / "scales/A/Vygruzka1.txt", {"1;1;1;;A;;;100;"});

    h.ticks(1);
    EXPECT_EQ(h.status.caption, " 0:59 " + kTitle);
    EXPECT_EQ(h.status.applicationTitle, " 0:59 " + kTitle);
    EXPECT_EQ(h.tray.trayHint, " 0:59  Сервер для весов CAS LP");
    EXPECT_EQ(h.tray.trayCountdown, "0:59");
    // The interval here is 60 seconds: 1 + 58 ticks make 59 and leave 0:01 without a check, and
    // the next tick is the 60th.
    h.ticks(58);
    EXPECT_EQ(h.status.caption, " 0:01 " + kTitle);
    EXPECT_FALSE(h.checked());
    h.ticks(1);
    EXPECT_TRUE(h.checked());
    EXPECT_EQ(h.server.ServerSeconds(), 0);
    // The tick's timer is off during the check and on again after it.
    const auto timerCalls = h.calls.to("setTimerActive");
    ASSERT_GE(timerCalls.size(), 2u);
    EXPECT_EQ(timerCalls[timerCalls.size() - 2],
              std::to_string(static_cast<int>(MainTimer::ServerTick)) + ", false");
    EXPECT_EQ(timerCalls.back(), std::to_string(static_cast<int>(MainTimer::ServerTick)) + ", true");
    EXPECT_TRUE(h.running());
}

TEST(ServerTick, AnotherWindowHoldsTheCountAndTheCaptionBlinks)
{
    ServerHarness h;
    // The interval is in minutes: 120 seconds less the ten ticks leave the 1:50 seen below.
    h.optionsSource.programOptions.RS_Timer = 2;
    h.ticks(10);
    h.tables.showingWindows.insert(AppWindow::GoodsEditor);
    // Held ticks alternate between the dashes and the unchanged rest, dashes first. Three of them
    // leave the count at 10, and the first free tick makes it 11, so 1:49.
    h.ticks(1);
    EXPECT_EQ(h.status.caption, " -:- " + kTitle);
    EXPECT_EQ(h.tray.trayHint, " -:-  Сервер для весов CAS LP");
    h.ticks(1);
    EXPECT_EQ(h.status.caption, " 1:50 " + kTitle);
    h.ticks(1);
    EXPECT_EQ(h.status.caption, " -:- " + kTitle);
    EXPECT_EQ(h.server.ServerSeconds(), 10);
    h.tables.showingWindows.clear();
    h.ticks(1);
    EXPECT_EQ(h.status.caption, " 1:49 " + kTitle);
}

// A running command holds the count as a window does, whatever window
// shows (the tick comes from its event pump): the check that fell due in it
// comes with the first second after it.
TEST(ServerTick, ARunningCommandHoldsTheCountAndTheCheckComesAfterIt)
{
    ServerHarness h;
    h.server.Timer_StartStopSSTimer();
    std::filesystem::create_directories(h.dir / "scales/A");
    test::writeDataFile(h.dir / "scales/A/Vygruzka1.txt", {"1;1;1;;A;;;100;"});
    // One second short of the check, so the next tick that counts must bring it.
    h.ticks(59);
    {
        scale::BusyGuard command(h.ctx);
        h.ticks(1);
        EXPECT_EQ(h.status.caption, " -:- " + kTitle);
        EXPECT_EQ(h.tray.trayHint, " -:-  Сервер для весов CAS LP");
        h.ticks(1);
        EXPECT_EQ(h.status.caption, " 0:01 " + kTitle);
        h.ticks(1);
        // Three ticks came during the command and none was counted; the check is put off, not
        // dropped.
        EXPECT_EQ(h.server.ServerSeconds(), 59);
        EXPECT_FALSE(h.checked());
    }
    h.ticks(1);
    EXPECT_TRUE(h.checked());
    EXPECT_EQ(h.server.ServerSeconds(), 0);
}

TEST(ServerTick, TheCountSurvivesAStopAndALowerIntervalChecksAtOnce)
{
    ServerHarness h;
    h.optionsSource.programOptions.RS_Timer = 5;
    h.server.Timer_StartStopSSTimer();
    // 100 of 300 seconds. Neither the stop nor the new start below sets the count back.
    h.ticks(100);
    h.optionsSource.programOptions.CB_ScalesServer = false;
    h.server.Timer_StartStopSSTimer();
    h.optionsSource.programOptions.CB_ScalesServer = true;
    h.server.Timer_StartStopSSTimer();
    EXPECT_EQ(h.server.ServerSeconds(), 100);

    test::writeDataFile(h.dir / "scales/Vygruzka1.txt", {"1;1;1;;A;;;100;"});
    h.optionsSource.programOptions.RS_Timer = 1;
    // The count becomes 101 against an interval of 60. The check must therefore come at or past
    // the interval, not only on an exact match, and the rest of -41 shows as 0:00.
    h.ticks(1);
    EXPECT_EQ(h.status.caption, " 0:00 " + kTitle);
    EXPECT_TRUE(h.checked());
}

TEST(ServerTick, AMissingFolderAtACheckKeepsTheServerOn)
{
    ServerHarness h;
    h.server.Timer_StartStopSSTimer();
    // Removes only an empty folder, so no marker may be written in this test beforehand.
    std::filesystem::remove(h.dir / "scales");
    h.ticks(60);
    EXPECT_TRUE(h.running());
    // Unlike at a start, a folder missing at a check leaves the option on: the reason is logged
    // and shown, and the server waits for its next check.
    EXPECT_EQ(h.calls.countOf("switchOffScaleServer"), 0u);
    const auto lines = test::loggedLines(h.ctx);
    ASSERT_GE(lines.size(), 2u);
    const std::string reason = "Каталог \"" + (h.dir / "scales").string() + "\" не найден!";
    EXPECT_EQ(lines[lines.size() - 2], (LoggedLine{scale::LogError, reason}));
    EXPECT_EQ(lines.back(),
              (LoggedLine{scale::LogError, "Сервер Весов, ожидание следующей проверки каталога весов..."}));
    ASSERT_EQ(h.prompts.dialogs.size(), 1u);
    EXPECT_EQ(h.prompts.dialogs[0].text,
              "Сервер Весов, ожидание следующей проверки каталога весов...\n\r" + reason);
}

} // namespace
