// A close asked for while a command talks to the scale: the mode's rules run
// at once, while the command waits; a close is not a stop request, so the
// command goes on to its end and the program closes only after it. Only the
// close that the end of the session asks for stops it, and only where that
// close goes ahead.
#include "close_fixture.h"

#include "app/main_window/tform1.h"
#include "app/main_window/tray_control.h"
#include "app/program/session_end.h"
#include "app/program/termination_signal.h"

#include "exchange/data_writers/data_line_format.h"
#include "platform/atomic_file.h"
#include "platform/code_page.h"
#include "platform/unix_time.h"
#include "scale/context/scale_context.h"
#include "scalesim/simulator.h"
#include "support/goods_sim_kit.h"
#include "support/sim_port.h"
#include "support_qt/expect_soon.h"

#include <QAction>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <filesystem>
#include <numeric>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>

namespace vendrok::test {
namespace {

namespace fs = std::filesystem;
using app::ScopedDialogAnswers;
using scale::MainTimer;

class CloseDuringCommand : public CloseFixture {};

// ---- Plain mode ------------------------------------------------------------

// Autosave off and goods held: the question shows while the upload waits;
// "Нет" keeps the program, and the upload sends every record.
TEST_F(CloseDuringCommand, PlainModeTheQuestionAnsweredNoLetsTheUploadFinish)
{
    scalesim::Simulator sim(scalesim::Generation::LP16);
    start();
    setOption("CB_AutoSave", false);
    holdGoodsFor(sim, 60);
    QSignalSpy closesDue(&form1(), &app::TForm1::deferredCloseDue);
    std::size_t sentWhenAsked = 0;
    std::size_t sentAfterTheAnswer = 0;
    atRecord(sim, 30, [&] {
        app::ProgramDialog::setNextAnswer(ScopedDialogAnswers::kNo);
        sentWhenAsked = goodsOn(sim);
        pressCloseBox(form1());
        EXPECT_EQ(lossQuestionsAsked(), 1u);
        sentAfterTheAnswer = goodsOn(sim);
    });
    uploadGoodsFromTheMenu();
    // Asked in the upload's middle, and nothing went meanwhile.
    EXPECT_EQ(sentWhenAsked, 30u);
    EXPECT_EQ(sentAfterTheAnswer, 30u);
    EXPECT_EQ(lossQuestionsAsked(), 1u);
    EXPECT_EQ(goodsOn(sim), 60u);
    EXPECT_EQ(program().context().AbortFlag, 0);
    // No close waits for the upload's end.
    EXPECT_EQ(closesDue.count(), 0);
    EXPECT_TRUE(form1().isVisible());
    EXPECT_FALSE(exists("FormINI/Vendrok.INI"));
}

// "Да": the upload still sends every record, and the program closes after
// its end, without asking again.
TEST_F(CloseDuringCommand, PlainModeTheQuestionAnsweredYesClosesAfterTheUpload)
{
    scalesim::Simulator sim(scalesim::Generation::LP16);
    start();
    setOption("CB_AutoSave", false);
    holdGoodsFor(sim, 60);
    bool stillOpenAfterTheAnswer = false;
    atRecord(sim, 30, [&] {
        app::ProgramDialog::setNextAnswer(ScopedDialogAnswers::kYes);
        pressCloseBox(form1());
        stillOpenAfterTheAnswer = form1().isVisible() && program().context().BusyDepth > 0;
    });
    uploadGoodsFromTheMenu();
    EXPECT_TRUE(stillOpenAfterTheAnswer);
    EXPECT_EQ(goodsOn(sim), 60u);
    EXPECT_SOON(!form1().isVisible());
    EXPECT_EQ(lossQuestionsAsked(), 1u);
    EXPECT_TRUE(exists("FormINI/Vendrok.INI"));
}

// Autosave on: no question; every record reaches the scale, then the
// program closes and the tables file holds the 60 goods. The operator's
// memory-only mode, which the upload sets aside while it runs, is the one
// stored.
TEST_F(CloseDuringCommand, PlainModeWithAutosaveClosesAfterTheUploadAndSavesTheGoods)
{
    scalesim::Simulator sim(scalesim::Generation::LP16);
    start();
    form1().setWriteMode(true);
    holdGoodsFor(sim, 60);
    bool stillOpen = false;
    atRecord(sim, 30, [&] {
        pressCloseBox(form1());
        stillOpen = form1().isVisible();
    });
    uploadGoodsFromTheMenu();
    EXPECT_TRUE(stillOpen);
    EXPECT_FALSE(exists("Tables.dat"));
    EXPECT_EQ(goodsOn(sim), 60u);
    EXPECT_SOON(!form1().isVisible());
    EXPECT_EQ(lossQuestionsAsked(), 0u);
    EXPECT_NE(fileBytes("Tables.dat").find("// R1: 1; R2: 60; Loaded: 60; Empty: 0;"), std::string::npos);
    EXPECT_NE(fileBytes("FormINI/F_ProgParam.INI").find("ModeProg=1\r\n"), std::string::npos);
}

// Pressed again while the upload still runs, the close box changes nothing:
// the close granted first waits for the upload's end, which sends every
// record, and the program closes after it.
TEST_F(CloseDuringCommand, TheCloseBoxPressedTwiceLetsTheUploadFinishThenCloses)
{
    scalesim::Simulator sim(scalesim::Generation::LP16);
    start();
    holdGoodsFor(sim, 60);
    QSignalSpy closed(&form1(), &app::TForm1::closed);
    bool openAfterBoth = false;
    atRecord(sim, 30, [&] {
        pressCloseBox(form1());
        pressCloseBox(form1());
        openAfterBoth = form1().isVisible() && closed.count() == 0;
    });
    uploadGoodsFromTheMenu();
    EXPECT_TRUE(openAfterBoth);
    EXPECT_EQ(goodsOn(sim), 60u);
    EXPECT_SOON(closed.count() == 1);
    EXPECT_NE(fileBytes("Tables.dat").find("// R1: 1; R2: 60; Loaded: 60; Empty: 0;"), std::string::npos);
    EXPECT_EQ(lossQuestionsAsked(), 0u);
}

// ---- A command-line job ----------------------------------------------------

// Closed by its close box mid-upload, a job finishes its upload and writes
// its own result, and the program closes after it.
TEST_F(CloseDuringCommand, ACommandLineJobClosedMidUploadSendsEverythingAndLeaves0)
{
    scalesim::Simulator sim(scalesim::Generation::LP16);
    writeIni("CAS_NAME_Весы.ini", "[TF_Param]\nFormVersion=0\nCAS_IP_or_COM_Text=127.0.0.1\nCAS_Port_Value=" +
                                      std::to_string(listenOnWindowPort(sim)) +
                                      "\nCAS_Ethernet_Checked=True\nCAS_COM_Checked=False\nCAS_Rep_Value=0\n"
                                      "CAS_TimeOut_Value=" +
                                      std::to_string(kTimeOutMs) + "\n");
    TempDir jobs;
    std::vector<int> plus(40);
    std::iota(plus.begin(), plus.end(), 1);
    const auto file = writeLoadJobFile(jobs.path(), plus);

    startLoadJob(file);
    bool openAfterTheCloseBox = false;
    std::size_t sentAtTheCloseBox = 0;
    atRecord(sim, 20, [&] {
        sentAtTheCloseBox = goodsOn(sim);
        pressCloseBox(form1());
        openAfterTheCloseBox = form1().isVisible();
    });
    ASSERT_TRUE(tick(MainTimer::CommandLineJob));
    EXPECT_EQ(sentAtTheCloseBox, 20u);
    EXPECT_TRUE(openAfterTheCloseBox);
    EXPECT_EQ(goodsOn(sim), 40u);
    EXPECT_EQ(messagesOn(sim), 1u);
    EXPECT_EQ(platform::fromCp1251(platform::readFile((jobs / "CAS_Result.txt").string()).value_or("")),
              "0 // ошибка\r\n\"Команда выполнена успешно.\" // описание\r\n");
    // No countdown: the close asked for comes now.
    EXPECT_SOON(!form1().isVisible());
    EXPECT_TRUE(questionsAsked().empty());
}

// Closed before its second came, a load job never runs: its caller reads
// that it was stopped, instead of waiting for a result that never comes.
TEST_F(CloseDuringCommand, AJobClosedBeforeItRanLeaves2)
{
    scalesim::Simulator sim(scalesim::Generation::LP16);
    writeTcpScale("Весы", listenOnWindowPort(sim));
    TempDir jobs;
    const auto file = jobs / "load.txt";
    ASSERT_TRUE(platform::writeFileAtomically(file.string(), platform::toCp1251("1;1;1;;Товар;;;100;\r\n")));
    startLoadJob(file);
    ASSERT_TRUE(form1().timer(MainTimer::CommandLineJob)->isActive());
    pressCloseBox(form1());
    EXPECT_FALSE(form1().isVisible());
    EXPECT_FALSE(form1().timer(MainTimer::CommandLineJob)->isActive());
    EXPECT_EQ(platform::fromCp1251(platform::readFile((jobs / "CAS_Result.txt").string()).value_or("")),
              "2 // ошибка\r\n\"прервано пользователем\" // описание\r\n");
    EXPECT_TRUE(sim.frames().received().empty());
    EXPECT_TRUE(questionsAsked().empty());
}

// ---- The end of the session ------------------------------------------------

// The session's end answered "Нет": the program stays, and nothing it
// stopped lingers: the next upload sends every record.
TEST_F(CloseDuringCommand, ASessionEndAnsweredNoLeavesTheNextUploadWhole)
{
    scalesim::Simulator sim(scalesim::Generation::LP16);
    start();
    setOption("CB_AutoSave", false);
    holdGoodsFor(sim, 8);
    app::TerminationSignal termination([this] { app::endSession(program()); });
    app::ProgramDialog::setNextAnswer(ScopedDialogAnswers::kNo);
    ASSERT_EQ(std::raise(SIGTERM), 0);
    EXPECT_SOON(lossQuestionsAsked() == 1u);
    EXPECT_TRUE(form1().isVisible());
    EXPECT_EQ(program().context().AbortFlag, 0);

    uploadGoodsFromTheMenu();
    EXPECT_EQ(goodsOn(sim), 8u);
    EXPECT_TRUE(form1().isVisible());
}

// The same while an upload runs: "Нет" leaves it untouched; "Да" stops it
// after the record in hand, and the program closes.
class SessionEndDuringUpload : public CloseDuringCommand, public testing::WithParamInterface<bool> {};

TEST_P(SessionEndDuringUpload, StopsItOnlyWhereTheCloseGoesAhead)
{
    const bool yes = GetParam();
    scalesim::Simulator sim(scalesim::Generation::LP16);
    start();
    setOption("CB_AutoSave", false);
    holdGoodsFor(sim, 20);
    app::TerminationSignal termination([this] { app::endSession(program()); });
    QSignalSpy closesDue(&form1(), &app::TForm1::deferredCloseDue);
    atRecord(sim, 3, [&] {
        app::ProgramDialog::setNextAnswer(yes ? ScopedDialogAnswers::kYes : ScopedDialogAnswers::kNo);
        ASSERT_EQ(std::raise(SIGTERM), 0);
        // The signal's call, at this turn of the windows.
        EXPECT_SOON(lossQuestionsAsked() == 1u);
    });
    uploadGoodsFromTheMenu();
    EXPECT_EQ(lossQuestionsAsked(), 1u);
    if (yes) {
        // Nothing after the record in hand was sent.
        EXPECT_EQ(goodsOn(sim), 3u);
        EXPECT_EQ(sim.frames().received().size(), 6u);
        EXPECT_SOON(!form1().isVisible());
    } else {
        EXPECT_EQ(goodsOn(sim), 20u);
        EXPECT_EQ(closesDue.count(), 0);
        EXPECT_TRUE(form1().isVisible());
        EXPECT_EQ(program().context().AbortFlag, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, SessionEndDuringUpload, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Yes" : "No"; });

// ---- Scale-server mode -----------------------------------------------------

class CloseDuringServerCheck : public CloseDuringCommand {
protected:
    static constexpr int kGoods = 120;
    static constexpr const char* kInput = "scales/shop1/Vygruzka1.txt";

    // The server on over a scales folder whose one input file brings
    // kGoods goods for the simulated scale, the program brought back from
    // the tray, and the server's count at its last second.
    void serverAtItsLastSecond(scalesim::Simulator& sim)
    {
        const int port = listenOnWindowPort(sim);
        std::string input =
            "3; CAS_IP_or_COM; 127.0.0.1;\n3; CAS_V16; 1;\n3; CAS_Ethernet; 1;\n3; CAS_Port; " +
            std::to_string(port) + ";\n3; CAS_TimeOut; " + std::to_string(kTimeOutMs) + ";\n3; CAS_Rep; 0;\n";
        for (int plu = 1; plu <= kGoods; ++plu)
            input += "1;" + std::to_string(plu) + ";" + std::to_string(100 + plu) + ";;Товар " +
                     std::to_string(plu) + ";;;" + std::to_string(100 * plu) + ";;;;;;;\n";
        writeIni(kInput, input);
        // Changed some minutes before the program's clock, so it is not taken
        // for one still being written.
        const std::int64_t changed = platform::unixFromLocalDateTime(clock.now() - 10.0 / (24 * 60));
        const timespec times[2] = {{changed, 0}, {changed, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, (home.path() / kInput).c_str(), times, 0), 0);
        writeIni("FormINI/F_ProgParam.INI", "[TF_ProgParam]\nFormVersion=0\nCB_ScalesServer_Checked=True\n"
                                            "DE_ScalesDir_Text=" +
                                                (home.path() / "scales").string() + "\nRS_Timer_Value=1\n");
        holdTimers();
        start(true);
        ASSERT_TRUE(tick(MainTimer::ServerStartStop));
        ASSERT_TRUE(form1().tray().TrayHidden());
        form1().tray().RestoreFromTray();
        ASSERT_TRUE(form1().isVisible());
        for (int second = 1; second <= 59; ++second)
            ASSERT_TRUE(tick(MainTimer::ServerTick)) << second;
    }

    std::string log() const { return platform::fromCp1251(fileBytes("CAS_Log.html")); }
};

// The close box while the server uploads: the program hides to the
// notification area, and the check goes on undisturbed to its end. ("&Выход"
// and Esc cannot close while a command runs: the menus are off, and Esc is
// the stop button's.)
TEST_F(CloseDuringServerCheck, AClosePutsTheProgramInTheTrayAndTheCheckGoesOn)
{
    scalesim::Simulator sim(scalesim::Generation::LP16);
    serverAtItsLastSecond(sim);
    if (HasFatalFailure())
        return;
    bool hiddenByTheCloseBox = false;
    std::size_t sentAtTheClose = 0;
    atRecord(sim, 40, [&] {
        sentAtTheClose = goodsOn(sim);
        pressCloseBox(form1());
        hiddenByTheCloseBox = form1().tray().TrayHidden() && !form1().isVisible();
    });
    // The last second checks the folder.
    ASSERT_TRUE(tick(MainTimer::ServerTick));
    EXPECT_EQ(sentAtTheClose, 40u);
    EXPECT_TRUE(hiddenByTheCloseBox);
    EXPECT_TRUE(form1().tray().TrayHidden());
    EXPECT_FALSE(form1().CloseAllowed());
    EXPECT_EQ(goodsOn(sim), static_cast<std::size_t>(kGoods));
    EXPECT_EQ(log().find("прервана пользователем"), std::string::npos);
    // As after an undisturbed check: the file is gone, its backup made.
    EXPECT_FALSE(exists(kInput));
    EXPECT_FALSE(fs::is_empty(home.path() / "scales/shop1/Backup"));
    EXPECT_TRUE(form1().timer(MainTimer::ServerTick)->isActive());
    EXPECT_TRUE(questionsAsked().empty());

    // Idle, "&Выход" hides it as well.
    form1().tray().RestoreFromTray();
    form1().findChild<QAction*>(QStringLiteral("N24"))->trigger();
    EXPECT_TRUE(form1().tray().TrayHidden());
    EXPECT_FALSE(form1().isVisible());
    EXPECT_FALSE(form1().CloseAllowed());
    EXPECT_TRUE(questionsAsked().empty());
}

// The end of the session closes the server without asking: the check stops
// after the record in hand, the file waits for the next start, and the
// program closes.
TEST_F(CloseDuringServerCheck, TheSessionsEndStopsTheCheckAndCloses)
{
    scalesim::Simulator sim(scalesim::Generation::LP16);
    serverAtItsLastSecond(sim);
    if (HasFatalFailure())
        return;
    atRecord(sim, 40, [&] { app::endSession(program()); });
    ASSERT_TRUE(tick(MainTimer::ServerTick));
    EXPECT_EQ(goodsOn(sim), 40u);
    EXPECT_NE(log().find(" прервана пользователем."), std::string::npos);
    EXPECT_TRUE(exists(kInput));
    EXPECT_SOON(!form1().isVisible());
    EXPECT_TRUE(questionsAsked().empty());
}

} // namespace
} // namespace vendrok::test
