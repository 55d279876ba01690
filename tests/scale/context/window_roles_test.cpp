/*
 * Pins rules the scale code depends on: gauge ranges and positions are clamped, a yes needs two
 * signs of consent, and connection values are kept within bounds. The tests drive the fakes
 * directly. The last one checks the harness itself, whose fakes write their calls to one shared
 * list, so that a test can compare order across windows.
 */
#include "support/scale_harness.h"

#include <gtest/gtest.h>

namespace {

using namespace vendrok::scale;
using vendrok::test::FakeConnectionSettings;
using vendrok::test::FakeProgress;
using vendrok::test::FakePrompts;
using vendrok::test::FakeWindows;

TEST(JobProgress, GaugeRangeIsClamped)
{
    struct Case {
        std::int32_t min, max, wantMin, wantMax;
    };
    // A negative minimum becomes 0, and -4..-4 ends as 0..1. A reversed range is not swapped:
    // 20..10 gives 1..10, as does 3..-1. The one-value range 7..7 is kept.
    for (const auto& c : {Case{0, 100, 0, 100}, Case{-5, 100, 0, 100}, Case{3, -1, 1, 10}, Case{-4, -4, 0, 1},
                          Case{7, 7, 7, 7}, Case{20, 10, 1, 10}, Case{1, 54, 1, 54}}) {
        FakeProgress progress;
        progress.SetGaugeRange(c.min, c.max);
        EXPECT_EQ(progress.gauge().min(), c.wantMin) << c.min << ".." << c.max;
        EXPECT_EQ(progress.gauge().max(), c.wantMax) << c.min << ".." << c.max;
    }
}

TEST(JobProgress, GaugePositionStaysInRangeAndGivesPercent)
{
    FakeProgress progress;
    progress.SetGaugeRange(0, 100);
    progress.setGaugePosition(37);
    EXPECT_EQ(progress.gauge().percent(), 37);
    progress.setGaugePosition(250);
    EXPECT_EQ(progress.gauge().position(), 100);
    EXPECT_EQ(progress.gauge().percent(), 100);

    progress.SetGaugeRange(1, 54);
    progress.setGaugePosition(28);
    // 50.9 is cut to 50, not rounded up.
    EXPECT_EQ(progress.gauge().percent(), 50); // 27 of 53 steps
    // An empty range has no steps to divide by, so it reads as 0 percent.
    progress.SetGaugeRange(5, 5);
    EXPECT_EQ(progress.gauge().percent(), 0);

    // Each of the six calls leaves one entry: 250 is held at 100, and the new ranges 1..54 and
    // 5..5 pull the position to 54 and then to 5.
    EXPECT_EQ(progress.gaugePositions(), (std::vector<std::int32_t>{0, 37, 100, 54, 28, 5}));
}

TEST(OperatorPrompts, AskYesNeedsBothTheResultAndTheYesButton)
{
    FakePrompts prompts;
    prompts.answerYes();
    // Escape comes with a true result, so checking the result alone would take it for a yes.
    prompts.dialogAnswers.push_back({true, DialogResultCode::Escape});
    prompts.answerNo();
    EXPECT_TRUE(prompts.askYes("Вопрос", "Выгрузить?", AppWindow::GoodsEditor));
    EXPECT_FALSE(prompts.askYes("Вопрос", "Выгрузить?", AppWindow::GoodsEditor));
    EXPECT_FALSE(prompts.askYes("Вопрос", "Выгрузить?", AppWindow::GoodsEditor));
    EXPECT_FALSE(prompts.askYes("Вопрос", "Выгрузить?", AppWindow::GoodsEditor)); // none queued
    // The unanswered fourth question is recorded too.
    ASSERT_EQ(prompts.dialogs.size(), 4u);
    EXPECT_EQ(prompts.dialogs[0].icon, DialogIcon::Question);
    EXPECT_EQ(prompts.dialogs[0].buttons, DialogButtons::YesNo);
    EXPECT_TRUE(prompts.dialogs[0].centredText);
    EXPECT_EQ(prompts.dialogs[0].centreOn, AppWindow::GoodsEditor);
}

TEST(ConnectionSettings, ConnectionValuesWrittenBackStayInBounds)
{
    FakeConnectionSettings settings;
    settings.setTimeOut(60000);
    EXPECT_EQ(settings.connection().CAS_TimeOut, 9999);
    settings.setDepartment(0);
    EXPECT_EQ(settings.connection().CAS_Department, 1);
    settings.setSprNumChar(300);
    EXPECT_EQ(settings.connection().CAS_SprNumChar, 250);

    ConnectionParams fromFile;
    fromFile.Model.reset();
    fromFile.Link = LinkKind::None;
    fromFile.CAS_Port = 0;
    fromFile.CAS_Number = 0;
    fromFile.CAS_TimeOut = 0;
    // Zero repeats is a valid setting and survives, while a zero port, number or time-out is
    // raised to 1.
    fromFile.CAS_Rep = 0;
    settings.setConnection(fromFile);
    const auto held = settings.connection();
    EXPECT_FALSE(held.Model.has_value());
    EXPECT_EQ(held.effectiveModel(), ScaleModel::LP16);
    EXPECT_EQ(held.CAS_Port, 1);
    EXPECT_EQ(held.CAS_Number, 1);
    EXPECT_EQ(held.CAS_TimeOut, 1);
    EXPECT_EQ(held.CAS_Rep, 0);
    EXPECT_EQ(held.baudText(), "");
    // Written straight to the field, past the setters; the value is an index, not a speed.
    settings.connectionParams.CAS_COM_Speed = 5;
    EXPECT_EQ(settings.connection().baudText(), "115200");
}

TEST(FakeWindows, RecordsCallsInOrderAndRunsThePumpHook)
{
    vendrok::test::ScaleHarness h;
    // The hook runs from pumpEvents(), so a test can raise the stop flag in the middle of a
    // command.
    h.progress.onPump = [&] { h.ctx.AbortFlag = 1; };
    h.progress.setProgressLabel("17");
    h.progress.pumpEvents();
    h.scales.selectScale(0);
    EXPECT_EQ(h.ctx.AbortFlag, 1);
    EXPECT_EQ(h.progress.pumpCount, 1);
    EXPECT_EQ(h.calls.all,
              (std::vector<std::string>{"setProgressLabel(17)", "pumpEvents()", "selectScale(0)"}));
    EXPECT_EQ(h.scales.selectedScaleName(), "Весы №1");
    EXPECT_TRUE(std::filesystem::is_directory(h.ctx.ProgramDir));
}

} // namespace
