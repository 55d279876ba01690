/*
 * Runs the application services through their in-memory fake and checks the rules that callers
 * rely on: the limits of the progress gauge, what counts as a yes in a dialog, and the bounds put
 * on connection values. The fake keeps the positions, dialogs and calls it has seen, and the tests
 * compare these lists in order. The last test goes through the whole harness, where a hook run by
 * the event pump can change the command context.
 */
#include "support/scale_harness.h"

#include <gtest/gtest.h>

namespace {

using namespace vendrok::scale;
using vendrok::test::FakeServices;

TEST(AppServices, GaugeRangeIsClamped)
{
    struct Case {
        std::int32_t min, max, wantMin, wantMax;
    };
    // A minimum below 0 becomes 0. A range whose ends are reversed, such as 20..10 or 3..-1, is
    // replaced by 1..10, while -4..-4 is not reversed and becomes 0..1. Equal ends such as 7..7
    // are accepted.
    for (const auto& c : {Case{0, 100, 0, 100}, Case{-5, 100, 0, 100}, Case{3, -1, 1, 10}, Case{-4, -4, 0, 1},
                          Case{7, 7, 7, 7}, Case{20, 10, 1, 10}, Case{1, 54, 1, 54}}) {
        FakeServices services;
        services.SetGaugeRange(c.min, c.max);
        EXPECT_EQ(services.gauge().min(), c.wantMin) << c.min << ".." << c.max;
        EXPECT_EQ(services.gauge().max(), c.wantMax) << c.min << ".." << c.max;
    }
}

TEST(AppServices, GaugePositionStaysInRangeAndGivesPercent)
{
    FakeServices services;
    services.SetGaugeRange(0, 100);
    services.setGaugePosition(37);
    EXPECT_EQ(services.gauge().percent(), 37);
    services.setGaugePosition(250);
    EXPECT_EQ(services.gauge().position(), 100);
    EXPECT_EQ(services.gauge().percent(), 100);

    services.SetGaugeRange(1, 54);
    services.setGaugePosition(28);
    // 27 * 100 / 53 is 50.9, and the fraction is dropped.
    EXPECT_EQ(services.gauge().percent(), 50); // 27 of 53 steps
    services.SetGaugeRange(5, 5);
    // With equal ends there are no steps to divide by, and the answer is 0.
    EXPECT_EQ(services.gauge().percent(), 0);

    // Setting a range records a position too, moved into the new range: 100 becomes 54 under
    // 1..54, and 28 becomes 5 under 5..5.
    EXPECT_EQ(services.gaugePositions(), (std::vector<std::int32_t>{0, 37, 100, 54, 28, 5}));
}

TEST(AppServices, AskYesNeedsBothTheResultAndTheYesButton)
{
    FakeServices services;
    services.answerYes();
    // The result is positive but the button is Escape, which must count as a no.
    services.dialogAnswers.push_back({true, DialogResultCode::Escape});
    services.answerNo();
    EXPECT_TRUE(services.askYes("Вопрос", "Выгрузить?", AppWindow::GoodsEditor));
    EXPECT_FALSE(services.askYes("Вопрос", "Выгрузить?", AppWindow::GoodsEditor));
    EXPECT_FALSE(services.askYes("Вопрос", "Выгрузить?", AppWindow::GoodsEditor));
    EXPECT_FALSE(services.askYes("Вопрос", "Выгрузить?", AppWindow::GoodsEditor)); // none queued
    // The question without a queued answer is recorded as well.
    ASSERT_EQ(services.dialogs.size(), 4u);
    EXPECT_EQ(services.dialogs[0].icon, DialogIcon::Question);
    EXPECT_EQ(services.dialogs[0].buttons, DialogButtons::YesNo);
    EXPECT_TRUE(services.dialogs[0].centredText);
    EXPECT_EQ(services.dialogs[0].centreOn, AppWindow::GoodsEditor);
}

TEST(AppServices, ConnectionValuesWrittenBackStayInBounds)
{
    FakeServices services;
    services.setTimeOut(60000);
    EXPECT_EQ(services.connection().CAS_TimeOut, 9999);
    services.setDepartment(0);
    EXPECT_EQ(services.connection().CAS_Department, 1);
    services.setSprNumChar(300);
    EXPECT_EQ(services.connection().CAS_SprNumChar, 250);

    ConnectionParams fromFile;
    fromFile.Model.reset();
    fromFile.Link = LinkKind::None;
    fromFile.CAS_Port = 0;
    fromFile.CAS_Number = 0;
    fromFile.CAS_TimeOut = 0;
    fromFile.CAS_Rep = 0;
    services.setConnection(fromFile);
    const auto held = services.connection();
    EXPECT_FALSE(held.Model.has_value());
    // The missing model stays missing in the settings. It is replaced by LP16 just for those who
    // ask for the effective model.
    EXPECT_EQ(held.effectiveModel(), ScaleModel::LP16);
    EXPECT_EQ(held.CAS_Port, 1);
    EXPECT_EQ(held.CAS_Number, 1);
    EXPECT_EQ(held.CAS_TimeOut, 1);
    // Zero is accepted here, while the port, the number and the timeout are raised to 1.
    EXPECT_EQ(held.CAS_Rep, 0);
    EXPECT_EQ(held.baudText(), "");
    // Written straight into the held settings, past the setters. The speed is an index, and 5
    // stands for 115200.
    services.connectionParams.CAS_COM_Speed = 5;
    EXPECT_EQ(services.connection().baudText(), "115200");
}

TEST(FakeServices, RecordsCallsInOrderAndRunsThePumpHook)
{
    vendrok::test::ScaleHarness h;
    h.services.onPump = [&] { h.ctx.AbortFlag = 1; };
    h.services.setProgressLabel("17");
    h.services.pumpEvents();
    h.services.selectScale(0);
    EXPECT_EQ(h.ctx.AbortFlag, 1);
    EXPECT_EQ(h.services.pumpCount, 1);
    EXPECT_EQ(h.services.calls,
              (std::vector<std::string>{"setProgressLabel(17)", "pumpEvents()", "selectScale(0)"}));
    EXPECT_EQ(h.services.selectedScaleName(), "Весы №1");
    EXPECT_TRUE(std::filesystem::is_directory(h.ctx.ProgramDir));
}

} // namespace
