// The scale status command, end to end against the simulated scale of every
// model: the request, what each generation fills, the selected PLU's code and
// name, and the failures.

#include "support/goods_sim_kit.h"

#include "scale/commands/cmd_scale_status.h"
#include "scale/context/app_services.h"
#include "scale/context/scale_context.h"
#include "scale/records/scale_state.h"
#include "scalesim/reply_builders.h"
#include "scalesim/scale_memory.h"

#include <gtest/gtest.h>

namespace {

using namespace vendrok;
using scale::ScaleModel;
using test::bytes;
using test::SimFixture;
using Strings = std::vector<std::string>;

// One model's expected reading when PLU 7 is selected. The other parameterized tests reuse these
// cases for the model alone.
struct StatusCase {
    ScaleModel model;
    Strings frames; // the status request, then the goods read of PLU 7
    scale::T_CAS_State expected;
    Strings log;
};

void PrintTo(const StatusCase& c, std::ostream* os)
{
    *os << test::kit::modelName(c.model);
}

// Builds an expected state with the success text. Fields not passed here, such as the flags, keep
// their defaults until a case sets them.
scale::T_CAS_State state(std::int32_t weight, std::int32_t unitPrice, std::int32_t total, std::int32_t plu,
                         std::int32_t code, std::string name)
{
    scale::T_CAS_State s;
    s.Weight = weight;
    s.UnitPrice = unitPrice;
    s.Total = total;
    s.PLU = plu;
    s.Code = code;
    s.Name = std::move(name);
    s.Result.Msg = "Команда выполнена успешно.";
    return s;
}

const std::string kLine = "команда \"Текущее состояние весов\"";
const std::string kSuccess = "Команда выполнена успешно.";

// Expected results for the display and goods that setScale prepares.
std::vector<StatusCase> cases()
{
    auto lp16 = state(1234, 5678, 700, 7, 42, "Хлеб белый");
    // Negative is a flag of its own: Weight is still expected as the plain 1234.
    lp16.Overload = 1;
    lp16.Negative = 1;
    lp16.Result.Len = 15;
    // LP15 reports no selected PLU, so PLU is 0, Code is -1 and Name holds a fixed notice instead
    // of a goods name.
    auto lp15 = state(1234, 5678, 700, 0, -1, "Не поддерживается в v.1.5");
    lp15.Result.Len = 12;
    // The two name lines are joined with " | " here, but with a plain space on LP16.
    const auto cl5000j = state(1234, 5678, 700, 7, 42, "Хлеб | белый");
    const Strings cl5000jFrames{bytes({0x52, 0x4E, 0, 0, 0, 0, 0x2C, 0, 0, 0x3A, 0x3A, 0xA0, 0x0D}),
                                test::kit::cl5000jFrame("RL", bytes({0x47, 0x42, 0x0F, 0}))};
    // The status success is logged before the goods read starts, and here that read adds no
    // success line of its own, unlike on LP16.
    const Strings cl5000jLog{kLine, kSuccess, "команда \"Считать данные PLU\" № 7 Отдел № 1"};
    // LP16 repeats its opening byte 1 before the goods read, so it has four frames. CL5000 fills
    // just the weight and names no PLU, so its single request is never followed by a goods read.
    return {
        {ScaleModel::LP15, {bytes({0xA5}), bytes({0x06})}, lp15, {kLine, kSuccess}},
        {ScaleModel::LP16,
         {bytes({1}), bytes({0x89}), bytes({1}), bytes({0x81, 7, 0, 0, 0})},
         lp16,
         {kLine, kSuccess, "команда \"Считать данные PLU\" № 7", kSuccess}},
        {ScaleModel::CL5000, {"R45F04,0001\n"}, state(1234, 0, 0, 0, 0, ""), {kLine, kSuccess}},
        {ScaleModel::CL5000J, cl5000jFrames, cl5000j, cl5000jLog},
        {ScaleModel::CL5000JR, cl5000jFrames, cl5000j, cl5000jLog},
        {ScaleModel::CL3000, cl5000jFrames, cl5000j, cl5000jLog},
    };
}

// Goods exist under PLU 7 alone, so the selected number picks the situation: 7 is found, 0 means
// nothing is selected, and 9 is selected but missing.
void setScale(SimFixture& f, std::int32_t selected)
{
    f.sim.withState([&](auto&, scalesim::ScaleMemory& memory) {
        memory.display = {0x81, 1234, 5678, 700, selected};
        scalesim::SimGoods g;
        g.plu = 7;
        g.code = 42;
        // Two separate name lines, so that the tests can see how each model joins them.
        g.nameLine1 = "Хлеб";
        g.nameLine2 = "белый";
        memory.goods[7] = g;
    });
}

class ScaleStatus : public testing::TestWithParam<StatusCase> {};

// The status reads the scale even in the memory-only mode, and leaves the
// write mode as it was.
TEST_P(ScaleStatus, ReadsWhatTheScaleShows)
{
    const StatusCase& c = GetParam();
    SimFixture f(c.model);
    setScale(f, 7);
    scale::T_CAS_State s;
    scale::CmdScaleStatus(f.session(), s);
    EXPECT_EQ(s.Result.Msg.str(), c.expected.Result.Msg.str());
    EXPECT_EQ(s.Result.Error, 0);
    // The casts compare the base part only. Code, Name and the status text are checked on their
    // own, which also gives clearer failures.
    EXPECT_EQ(static_cast<const scale::ScaleStatusValues&>(s),
              static_cast<const scale::ScaleStatusValues&>(c.expected));
    EXPECT_EQ(s.Code, c.expected.Code);
    EXPECT_EQ(s.Name, c.expected.Name);
    EXPECT_EQ(f.sim.frames().received(), c.frames);
    EXPECT_EQ(f.logTexts(), c.log);
}

// No PLU selected: nothing to read.
TEST_P(ScaleStatus, NoPluSelected)
{
    const StatusCase& c = GetParam();
    SimFixture f(c.model);
    setScale(f, 0);
    scale::T_CAS_State s;
    scale::CmdScaleStatus(f.session(), s);
    EXPECT_EQ(s.Result.Error, 0);
    // An LP request takes two frames, the opening byte and the opcode; the other models send one.
    const bool lp = c.model == ScaleModel::LP15 || c.model == ScaleModel::LP16;
    EXPECT_EQ(f.sim.frames().received().size(), lp ? 2u : 1u); // the status request alone
    EXPECT_EQ(s.Code, c.model == ScaleModel::LP15 ? -1 : 0);
}

// A selected PLU the scale has no goods for leaves code and name empty; the
// status still counts as read.
TEST_P(ScaleStatus, SelectedPluWithoutGoods)
{
    SimFixture f(GetParam().model);
    setScale(f, 9);
    scale::T_CAS_State s;
    scale::CmdScaleStatus(f.session(), s);
    EXPECT_EQ(s.Result.Error, 0);
    EXPECT_EQ(s.Result.Msg.str(), "Команда выполнена успешно.");
    // LP15 is left out because it never looks goods up: its code and name do not depend on the
    // selected PLU.
    if (GetParam().model != ScaleModel::LP15) {
        EXPECT_EQ(s.Code, 0);
        EXPECT_EQ(s.Name, "");
    }
}

// A scale that never answers must give an error on every model and still bring the busy counter
// back to zero.
TEST_P(ScaleStatus, SilentScale)
{
    SimFixture f(GetParam().model);
    f.sim.setFaults({.kind = scalesim::Faults::Kind::Silent});
    scale::T_CAS_State s;
    scale::CmdScaleStatus(f.session(), s);
    EXPECT_EQ(s.Result.Error, 1);
    EXPECT_EQ(s.Result.Msg.str(), "Ошибка! Весы не отвечают.");
    EXPECT_EQ(f.logTexts().back(), "Ошибка! Весы не отвечают.");
    EXPECT_EQ(f.ctx().BusyDepth, 0);
}

INSTANTIATE_TEST_SUITE_P(Models, ScaleStatus, testing::ValuesIn(cases()), test::kit::caseName<StatusCase>);

// A refusal is an answer, yet the command reports it with the same text as silence.
TEST(ScaleStatusReplies, Lp16RefusalFails)
{
    SimFixture f(ScaleModel::LP16);
    f.sim.withState([](auto& handlers, auto&) { handlers.lp16.erase(0x89); }); // refused as unknown
    scale::T_CAS_State s;
    scale::CmdScaleStatus(f.session(), s);
    EXPECT_EQ(s.Result.Msg.str(), "Ошибка! Весы не отвечают.");
}

// Price and total alone do not make a valid status: a reply lacking the weight field fails the
// whole command instead of yielding zero.
TEST(ScaleStatusReplies, Cl5000ReplyWithoutWeightFails)
{
    SimFixture f(ScaleModel::CL5000);
    f.sim.withState([](auto& handlers, auto&) {
        handlers.cl5000["R45"] = [](const auto&, auto&) {
            return scalesim::clTextReply("R45F04,0001.U=00000000.T=00000000.S=00.X=0000000");
        };
    });
    scale::T_CAS_State s;
    scale::CmdScaleStatus(f.session(), s);
    EXPECT_EQ(s.Result.Error, 1);
    EXPECT_EQ(s.Result.Msg.str(), "Ошибка! Весы не отвечают.");
}

} // namespace
