// A command-line job whose upload meets a record the scale does not take: the
// upload's error box shows as it does for the operator's own upload (it
// closes itself after its countdown, so no unattended job is held by it),
// the upload ends there, and the job's result is written once the box has
// gone. With the option to go on, no box: a red line, and the rest is sent,
// the caller still learning of the failure.
#include "app_fixture.h"

#include "app/dialog/tf_dialog.h"
#include "app/main_window/tform1.h"
#include "app/main_window/tray_control.h"
#include "app/options/tf_prog_param.h"
#include "app/program/session_end.h"
#include "app/program/termination_signal.h"

#include "exchange/data_writers/data_line_format.h"
#include "platform/atomic_file.h"
#include "platform/code_page.h"
#include "scale/records/goods_record.h"
#include "scalesim/scale_memory.h"
#include "scalesim/simulator.h"
#include "support/goods_sim_kit.h"
#include "support/sim_port.h"
#include "support_qt/expect_soon.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <filesystem>
#include <map>
#include <string>

namespace vendrok::test {
namespace {

using scale::MainTimer;

enum class Answer { OkClicked, LeftAlone };

struct ErrorBoxCase {
    const char* name;
    Answer answer;
    bool hideToTray; // the job hides the program to the notification area
};

class CommandLineUploadError : public AppFixture {
protected:
    // The scale's answer to goods record 2 of 3 comes garbled: that write
    // fails, not for the link.
    void startJob(scalesim::Simulator& sim, bool goOnAfterAFailure, bool hideToTray)
    {
        writeTcpScale("Весы", listenOnWindowPort(sim));
        scalesim::Faults garbled;
        garbled.kind = scalesim::Faults::Kind::Garble;
        // An LP 1.6(II) write is answered twice, for the scale's number and
        // for the record: the record's answer of goods 2, counted from 0.
        garbled.firstReply = 3;
        garbled.replyCount = 1;
        sim.setFaults(garbled);
        const auto file = writeLoadJobFile(jobs.path(), {1, 2, 3});
        startLoadJob(file, true);
        find<QCheckBox>(fProgParam(), "CB_NotBreakSaveToSclaes")->setChecked(goOnAfterAFailure);
        find<QCheckBox>(fProgParam(), "CB_HideAutoLoad")->setChecked(hideToTray);
    }

    std::string result() const
    {
        return platform::fromCp1251(
            platform::readFile((jobs / "CAS_Result.txt").string()).value_or("<missing>"));
    }

    TempDir jobs;
};

class CommandLineUploadErrorBox : public CommandLineUploadError,
                                  public testing::WithParamInterface<ErrorBoxCase> {};

TEST_P(CommandLineUploadErrorBox, TheBoxShowsAndTheResultFollowsIt)
{
    const ErrorBoxCase& c = GetParam();
    scalesim::Simulator sim(scalesim::Generation::LP16);
    startJob(sim, false, c.hideToTray);
    // The real window, not an answer from the test's queue.
    app::ProgramDialog::setDefaultAnswer(std::nullopt);

    QString caption;
    QString text;
    bool ok = false;
    bool twoButtons = true;
    bool resultBeforeTheBoxWent = true;
    bool broughtBack = false;
    std::map<std::int32_t, std::int32_t> onScaleWhileShown;
    whenModal("vendrok::app::TF_Dialog", [&](QWidget& box) {
        caption = box.windowTitle();
        text = find<QLabel>(box, "Label1")->text();
        auto* okButton = find<QPushButton>(box, "BitBtn1");
        ok = okButton->isVisible() && okButton->text() == QStringLiteral("&Ok");
        twoButtons = find<QPushButton>(box, "BitBtn2")->isVisible();
        resultBeforeTheBoxWent = std::filesystem::exists(jobs / "CAS_Result.txt");
        broughtBack = !form1().tray().TrayHidden() && form1().isVisible();
        onScaleWhileShown = kit::pricesOnScale(sim);
        if (c.answer == Answer::OkClicked) {
            QTest::mouseClick(okButton, Qt::LeftButton);
            return;
        }
        auto& dialog = static_cast<app::TF_Dialog&>(box);
        for (int second = 0; second < app::TF_Dialog::kSeconds + 1 && dialog.isVisible(); ++second)
            dialog.Timer1Timer();
    });
    ASSERT_TRUE(tick(MainTimer::CommandLineJob));

    EXPECT_EQ(caption, QStringLiteral(" Ошибка загрузки: "));
    EXPECT_EQ(text, QStringLiteral("\"Ошибка! Весы не отвечают.\"\n\nзагрузка прервана.\nсм. \"Параметры "
                                   "программы\""));
    EXPECT_TRUE(ok);
    EXPECT_FALSE(twoButtons);
    EXPECT_FALSE(resultBeforeTheBoxWent);
    EXPECT_TRUE(broughtBack);
    // The record after the failed one was not sent, nor the message.
    const std::map<std::int32_t, std::int32_t> sent{{1, 100}, {2, 200}};
    EXPECT_EQ(onScaleWhileShown, sent);
    EXPECT_EQ(kit::pricesOnScale(sim), sent);
    sim.withState([](auto&, scalesim::ScaleMemory& memory) { EXPECT_TRUE(memory.messages.empty()); });
    EXPECT_EQ(result(), "1 // ошибка\r\n\"Ошибка! Весы не отвечают.\" // описание\r\n");
    // The countdown closes the program as after any job.
    EXPECT_TRUE(form1().timer(MainTimer::CloseCountdown)->isActive());
}

INSTANTIATE_TEST_SUITE_P(Cases, CommandLineUploadErrorBox,
                         testing::Values(ErrorBoxCase{"OkClicked", Answer::OkClicked, false},
                                         ErrorBoxCase{"LeftToItsCountdown", Answer::LeftAlone, false},
                                         ErrorBoxCase{"HiddenJobBroughtBack", Answer::OkClicked, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The session ends while the box shows: the failure had ended the upload
// already, so its caller reads 1 with the failed write's text, as after
// "Ok" or the box's own countdown, and not 2 as for a stop; nothing more
// goes to the scale, and the program closes.
TEST_F(CommandLineUploadError, TheSessionEndingWhileTheBoxShowsLeaves1)
{
    scalesim::Simulator sim(scalesim::Generation::LP16);
    startJob(sim, false, false);
    app::ProgramDialog::setDefaultAnswer(std::nullopt);
    bool signalled = false;
    app::TerminationSignal termination([&] {
        app::endSession(program());
        signalled = true;
    });
    bool shown = false;
    whenModal("vendrok::app::TF_Dialog", [&](QWidget& box) {
        shown = true;
        ASSERT_EQ(std::raise(SIGTERM), 0);
        ASSERT_SOON(signalled);
        // Should the session's end leave the box to the operator, it is his
        // to close.
        if (box.isVisible())
            QTest::mouseClick(find<QPushButton>(box, "BitBtn1"), Qt::LeftButton);
    });
    ASSERT_TRUE(tick(MainTimer::CommandLineJob));

    EXPECT_TRUE(shown);
    EXPECT_EQ(result(), "1 // ошибка\r\n\"Ошибка! Весы не отвечают.\" // описание\r\n");
    EXPECT_EQ(kit::pricesOnScale(sim), (std::map<std::int32_t, std::int32_t>{{1, 100}, {2, 200}}));
    sim.withState([](auto&, scalesim::ScaleMemory& memory) { EXPECT_TRUE(memory.messages.empty()); });
    EXPECT_SOON(!form1().isVisible());
}

// With the option to go on: no box, the red line, and the rest is sent,
// the message too; the caller still reads 1 with the failed write's text.
TEST_F(CommandLineUploadError, WithTheOptionToGoOnThereIsNoBox)
{
    scalesim::Simulator sim(scalesim::Generation::LP16);
    startJob(sim, true, false);
    ASSERT_TRUE(tick(MainTimer::CommandLineJob));
    EXPECT_TRUE(app::ProgramDialog::answeredRequests().empty());
    EXPECT_EQ(kit::pricesOnScale(sim), (std::map<std::int32_t, std::int32_t>{{1, 100}, {2, 200}, {3, 300}}));
    sim.withState([](auto&, scalesim::ScaleMemory& memory) { EXPECT_EQ(memory.messages.size(), 1u); });
    const std::string log = platform::fromCp1251(fileBytes("CAS_Log.html"));
    EXPECT_NE(log.find("продолжение выгрузки на весы (см. \"Параметры программы\")..."), std::string::npos);
    EXPECT_EQ(result(), "1 // ошибка\r\n\"Ошибка! Весы не отвечают.\" // описание\r\n");
}

} // namespace
} // namespace vendrok::test
