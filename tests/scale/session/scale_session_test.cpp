// A session keeps the connection parameters it opened with, against the
// simulated scale.

#include "support/sim_fixture.h"

#include "scale/context/scale_context.h"
#include "scale/session/scale_session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace vendrok;
using scale::ScaleModel;
using test::bytes;
using test::frameOf;
using test::SimFixture;
using Kind = scalesim::Faults::Kind;

// The window's scale number, repeats and model change after the session
// opened: its repeats and its address byte stay those it opened with. A
// session opened afterwards takes the new ones.
TEST(ScaleSession, KeepsItsParametersWhileTheWindowChangesThem)
{
    SimFixture f(ScaleModel::LP16, SimFixture::Over::Tcp, 80, 2);
    f.sim.setFaults({.kind = Kind::Silent});
    auto& window = f.windows().connectionSettings.connectionParams;
    scale::ScaleSession session(f.ctx());
    scale::CmdResult status;
    ASSERT_FALSE(session.OpenLink(status)) << status.Msg.str();
    window.CAS_Number = 9;
    window.CAS_Rep = 0;
    window.Model = ScaleModel::CL5000;
    session.Exchange(frameOf(bytes({0x89})), 15, true);

    EXPECT_EQ(f.ctx().CmdOK, 0);
    EXPECT_EQ(f.sim.frames().received(), (std::vector<std::string>(3, bytes({1}))));
    EXPECT_EQ(f.pause.waits, (std::vector<int>{200, 200}));
    EXPECT_EQ(session.params().CAS_Number, 1);
    EXPECT_EQ(session.generation(), scale::ProtocolGeneration::LP16);

    window.Model = ScaleModel::LP16;
    scale::ScaleSession next(f.ctx());
    ASSERT_FALSE(next.OpenLink(status)) << status.Msg.str();
    next.Exchange(frameOf(bytes({0x89})), 15, true);
    auto expected = std::vector<std::string>(3, bytes({1}));
    expected.push_back(bytes({9}));
    EXPECT_EQ(f.sim.frames().received(), expected);
    EXPECT_EQ(f.pause.waits, (std::vector<int>{200, 200}));
}

// A stored time-out out of bounds gives way to 1000 ms, in the session and in
// the window, once.
TEST(ScaleSession, TimeOutOutOfBoundsFallsBackInBoth)
{
    SimFixture f(ScaleModel::LP16, SimFixture::Over::Tcp, 0);
    scale::ScaleSession session(f.ctx());
    EXPECT_EQ(session.timeOut(), 1000);
    EXPECT_EQ(session.params().CAS_TimeOut, 1000);
    EXPECT_EQ(f.windows().connectionSettings.connectionParams.CAS_TimeOut, 1000);
    f.windows().connectionSettings.connectionParams.CAS_TimeOut = 10000;
    EXPECT_EQ(session.timeOut(), 1000);
}

} // namespace
