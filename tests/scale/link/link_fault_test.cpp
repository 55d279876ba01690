// Every fault of the simulated scale ends a command with the status message and
// the red log line the operator is shown, never a hang or a false success.

#include "support/sim_fixture.h"

#include "scale/commands/cmd_scale_status.h"
#include "scale/commands/command_skeleton.h"
#include "scale/context/scale_context.h"
#include "scale/records/scale_state.h"
#include "scalesim/reply_builders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace vendrok;
using scale::ScaleModel;
using test::SimFixture;
using Kind = scalesim::Faults::Kind;

struct FaultCase {
    const char* name;
    ScaleModel model;
    scalesim::Faults faults;
    std::vector<std::string> extraLog; // lines the fault adds before the status line
};

// The LP 1.6(II) status as a one-exchange command.
scale::CommandPlan lp16StatusCommand()
{
    return {.name = "Текущее состояние весов", .frame = {0x89}, .len = 15};
}

// Status replies the status command takes whole; the CL5000 one comes as a
// data reply, so that its check byte counts.
void answerStatus(SimFixture& f)
{
    f.sim.withState([](auto& handlers, auto&) {
        handlers.lp16[0x89] = {0,
                               [](const auto&, auto&) { return scalesim::lp16Reply(std::string(15, 's')); }};
        handlers.cl5000["R45"] = [](const auto&, auto&) {
            return scalesim::clDataReply("R45F040001", "R45F04,0001.W=001234.U=00000000.T=00000000.S=00\n\n");
        };
        handlers.cl5000j["RN"] = [](const auto&, auto&) {
            return scalesim::cljFrame("RN", 0, std::string(30, 'w'));
        };
    });
}

class Faults : public testing::TestWithParam<FaultCase> {};

// The time-out is long beside the time the simulated scale takes to answer
// on the busiest machine; a late answer is held back until the command ended.
constexpr int kTimeOutMs = 1000;

TEST_P(Faults, EndWithTheStatusAndItsLogLine)
{
    const FaultCase& c = GetParam();
    SimFixture f(c.model, SimFixture::Over::Tcp, kTimeOutMs, 0);
    answerStatus(f);
    f.sim.setFaults(c.faults);
    scale::T_CAS_State state;
    scale::CmdScaleStatus(f.session(), state);
    f.sim.releaseHeld();
    const scale::CmdResult& result = state.Result;
    EXPECT_EQ(result.Error, 1);
    EXPECT_EQ(result.Msg.str(), "Ошибка! Весы не отвечают.");
    std::vector<std::string> expected{"команда \"Текущее состояние весов\""};
    expected.insert(expected.end(), c.extraLog.begin(), c.extraLog.end());
    expected.push_back("Ошибка! Весы не отвечают.");
    EXPECT_EQ(f.logTexts(), expected);
    EXPECT_EQ(f.ctx().BusyDepth, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Link, Faults,
    testing::Values(
        FaultCase{"Lp16Silent", ScaleModel::LP16, {.kind = Kind::Silent}, {}},
        FaultCase{"Lp16Late", ScaleModel::LP16, {.kind = Kind::Hold}, {}},
        FaultCase{"Lp16Garbled", ScaleModel::LP16, {.kind = Kind::Garble, .firstReply = 1}, {}},
        FaultCase{"Lp16HalfReply", ScaleModel::LP16, {.kind = Kind::HalfReply, .firstReply = 1}, {}},
        FaultCase{"Lp16Dropped",
                  ScaleModel::LP16,
                  {.kind = Kind::Drop, .firstReply = 1},
                  {"Ошибка! recv: Подключение было закрыто."}},
        FaultCase{"Cl5000Garbled", ScaleModel::CL5000, {.kind = Kind::Garble, .garbleIndex = -1}, {}},
        FaultCase{"Cl5000HalfReply", ScaleModel::CL5000, {.kind = Kind::HalfReply}, {}},
        FaultCase{"Cl5000JSilent", ScaleModel::CL5000J, {.kind = Kind::Silent}, {}},
        FaultCase{"Cl5000JHalfReply", ScaleModel::CL3000, {.kind = Kind::HalfReply}, {}},
        FaultCase{"Cl5000JDropped",
                  ScaleModel::CL5000JR,
                  {.kind = Kind::Drop},
                  {"Ошибка! recv: Подключение было закрыто."}}),
    [](const auto& info) { return std::string(info.param.name); });

// With repeats, a fault on the first reply is survived: the attempt after it
// reopens the link and the command succeeds.
TEST(FaultRecovery, DroppedConnectionIsReopenedAndTheCommandSucceeds)
{
    SimFixture f(ScaleModel::LP16, SimFixture::Over::Tcp, kTimeOutMs, 2);
    answerStatus(f);
    f.sim.setFaults({.kind = Kind::Drop, .firstReply = 1, .replyCount = 1});
    scale::CmdResult result;
    const auto reply = scale::RunCommand(f.session(), result, lp16StatusCommand());
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(result.Msg.str(), "Команда выполнена успешно.");
    EXPECT_EQ(result.Error, 0);
    EXPECT_EQ(f.sim.connectionCount(), 2);
    EXPECT_EQ(f.logTexts(), (std::vector<std::string>{"команда \"Текущее состояние весов\"",
                                                      "Ошибка! recv: Подключение было закрыто.",
                                                      " Ошибка связи, повтор команды, попытка 1",
                                                      " Открываем порт ", "Команда выполнена успешно."}));
}

} // namespace
