// Repeats, time-outs, the stop flag, stale bytes and the idle close of the
// link, against the simulated scale.

#include "support/sim_fixture.h"

#include "platform/clock.h"
#include "scale/context/busy_state.h"
#include "scale/context/scale_context.h"
#include "scalesim/reply_builders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace vendrok;
using scale::ScaleModel;
using test::bytes;
using test::frameOf;
using test::SimFixture;
using test::textOf;
using Kind = scalesim::Faults::Kind;

void answerLp16Status(SimFixture& f)
{
    f.sim.withState([](auto& handlers, auto&) {
        handlers.lp16[0x89] = {0,
                               [](const auto&, auto&) { return scalesim::lp16Reply(std::string(15, 's')); }};
    });
}

void answerClStatus(SimFixture& f)
{
    f.sim.withState([](auto& handlers, auto&) {
        handlers.cl5000["R45"] = [](const auto&, auto&) { return scalesim::clTextReply("R45:W=000123"); };
    });
}

int count(const std::vector<std::string>& lines, const std::string& line)
{
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

TEST(LinkRepeats, SilentScaleGetsRepeatCountPlusOneAttemptsEachOnAFreshLink)
{
    SimFixture f(ScaleModel::LP16, SimFixture::Over::Tcp, 80, 2);
    f.sim.setFaults({.kind = Kind::Silent});
    ASSERT_TRUE(f.open());
    f.session().Exchange(frameOf(bytes({0x89})), 15, true);

    EXPECT_EQ(f.ctx().CmdOK, 0);
    EXPECT_EQ(f.sim.frames().received(), (std::vector<std::string>(3, bytes({1}))));
    EXPECT_EQ(f.sim.connectionCount(), 3);
    EXPECT_EQ(f.pause.waits, (std::vector<int>{200, 200}));
    const std::string closed = " порт " + std::to_string(f.sim.tcpPort()) + " IP: 127.0.0.1 закрыт";
    EXPECT_EQ(f.logTexts(), (std::vector<std::string>{
                                " Ошибка связи, повтор команды, попытка 1", closed, " Открываем порт ",
                                " Ошибка связи, повтор команды, попытка 2", closed, " Открываем порт "}));
}

TEST(LinkRepeats, RepeatCountOutsideItsBoundsMeansFive)
{
    SimFixture f(ScaleModel::LP16, SimFixture::Over::Tcp, 60, 101);
    f.sim.setFaults({.kind = Kind::Silent});
    ASSERT_TRUE(f.open());
    f.session().Exchange(frameOf(bytes({0x89})), 15, true);
    EXPECT_EQ(f.sim.frames().received().size(), 6u);
}

TEST(LinkRepeats, ClRepeatsWaitASecondAndRecoverOnTheNextAttempt)
{
    // The answer to the second attempt must come within the time-out.
    SimFixture f(ScaleModel::CL5000, SimFixture::Over::Tcp, 1000, 3);
    answerClStatus(f);
    f.sim.setFaults({.kind = Kind::Silent, .replyCount = 1});
    ASSERT_TRUE(f.open());
    const auto reply = f.session().Exchange(frameOf("R45F04,0001\n"), 0, true);
    EXPECT_EQ(textOf(reply), "R45:W=000123\n\n");
    EXPECT_EQ(f.ctx().CmdOK, 1);
    EXPECT_EQ(f.pause.waits, (std::vector<int>{1000}));
    EXPECT_EQ(f.sim.connectionCount(), 2);
}

// The link's clock, read by the test: each reading finds stepMs more gone.
class SteppingClock final : public platform::Clock {
public:
    explicit SteppingClock(std::int64_t stepMs) : stepMs_(stepMs) {}
    platform::DateTime now() const override { return 0; }
    std::int64_t monotonicMs() const override
    {
        readings.push_back(ms_ += stepMs_);
        return readings.back();
    }
    mutable std::vector<std::int64_t> readings;

private:
    std::int64_t stepMs_;
    mutable std::int64_t ms_ = 0;
};

// A time-out of 20 ms is waited 70 ms on the CL framings: the time-out is
// waited whole, and by the link's own clock the read gives up within one
// round of reading after it, however slowly the machine runs those rounds.
TEST(LinkRepeats, SilentScaleTimesOutWithinTheTimeOut)
{
    for (auto [model, timeOut, least] :
         {std::tuple{ScaleModel::LP16, 20, 20}, std::tuple{ScaleModel::CL5000J, 20, 70},
          std::tuple{ScaleModel::LP16, 300, 300}}) {
        SimFixture f(model, SimFixture::Over::Tcp, 1000, 0);
        f.sim.setFaults({.kind = Kind::Silent});
        ASSERT_TRUE(f.open());
        f.windows().connectionSettings.connectionParams.CAS_TimeOut = timeOut;
        const auto start = std::chrono::steady_clock::now();
        f.session().Exchange(frameOf(bytes({0x89})), 15, false);
        const auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
                .count();
        EXPECT_EQ(f.ctx().CmdOK, 0);
        EXPECT_GE(ms, least);

        const std::int64_t step = least / 4;
        SteppingClock clock(step);
        f.ctx().Link.setIoClock(clock);
        f.session().Exchange(frameOf(bytes({0x89})), 15, false);
        EXPECT_EQ(f.ctx().CmdOK, 0);
        ASSERT_GE(clock.readings.size(), 2u);
        // From the read's first look at the clock to its last.
        const std::int64_t waited = clock.readings.back() - clock.readings.front();
        EXPECT_GT(waited, least) << timeOut;
        EXPECT_LE(waited, least + 2 * step) << timeOut;
    }
}

// The stop request ends the repeats and is logged, but a failed exchange stays
// failed.
TEST(LinkRepeats, StopDuringRepeatsEndsThemWithoutFakingSuccess)
{
    SimFixture f(ScaleModel::CL5000, SimFixture::Over::Tcp, 40, 5);
    f.sim.setFaults({.kind = Kind::Silent});
    f.windows().progress.onPump = [&] {
        if (!f.pause.waits.empty())
            f.ctx().AbortFlag = 1;
    };
    ASSERT_TRUE(f.open());
    f.session().Exchange(frameOf("R45F04,0001\n"), 0, true);
    EXPECT_EQ(f.ctx().CmdOK, 0);
    EXPECT_EQ(f.sim.frames().received().size(), 1u);
    const auto log = f.logTexts();
    EXPECT_EQ(log.back(), " Операция прервана пользователем! ");
    EXPECT_EQ(count(log, " Открываем порт "), 0);
}

// An answer that comes after its time-out is discarded before the next
// request, so it never passes for that request's answer.
TEST(LinkRepeats, LateAnswerNeverBecomesTheNextReply)
{
    for (auto over : {SimFixture::Over::Tcp, SimFixture::Over::Pty}) {
        SimFixture f(ScaleModel::LP16, over, 1000, 0);
        int calls = 0;
        f.sim.withState([&](auto& handlers, auto&) {
            handlers.lp16[0x89] = {0, [&](const auto&, auto&) {
                                       return scalesim::lp16Reply(
                                           std::string(15, static_cast<char>('a' + calls++)));
                                   }};
        });
        f.sim.setFaults({.kind = Kind::Hold, .firstReply = 1, .replyCount = 1});
        ASSERT_TRUE(f.open());
        f.session().Exchange(frameOf(bytes({0x89})), 15, true);
        EXPECT_EQ(f.ctx().CmdOK, 0);
        // The late answer (after the address answer) arrives meanwhile.
        f.sim.releaseHeld();
        ASSERT_TRUE(f.sim.frames().waitSent(2, std::chrono::seconds(5)));
        ASSERT_TRUE(f.session().inputWaiting(5000));
        const auto reply = f.session().Exchange(frameOf(bytes({0x89})), 15, true);
        EXPECT_EQ(f.ctx().CmdOK, 1);
        EXPECT_EQ(textOf(reply), "\xAA" + std::string(15, 'b'));
    }
}

// Every look at this clock finds another second gone.
class LeapingClock final : public platform::Clock {
public:
    platform::DateTime now() const override { return 0; }
    std::int64_t monotonicMs() const override { return ms_ += 1000; }

private:
    mutable std::int64_t ms_ = 0;
};

// The reply is in before the read looks at the clock after it: it is taken,
// though by then the time-out has passed.
TEST(LinkRepeats, AReplyCompleteAtTheDeadlineIsTaken)
{
    SimFixture f(ScaleModel::LP16, SimFixture::Over::Tcp, 100, 0);
    answerLp16Status(f);
    ASSERT_TRUE(f.open());
    LeapingClock clock;
    f.ctx().Link.setIoClock(clock);
    ASSERT_TRUE(f.session().SendFrame(frameOf(bytes({0x89}))));
    ASSERT_TRUE(f.sim.frames().waitSent(1, std::chrono::seconds(5)));
    ASSERT_TRUE(f.session().inputWaiting(5000));
    const auto reply = f.session().ReadReply(15);
    EXPECT_EQ(f.ctx().CmdOK, 1);
    EXPECT_EQ(textOf(reply), "\xAA" + std::string(15, 's'));
}

// The idle-close timer fires when `ms` have passed since the last exchange,
// and a moment before: the link stays open until the last millisecond.
void expectIdleCloseAfter(SimFixture& f, std::int64_t ms)
{
    f.harness.clock.advanceMs(ms - 1);
    f.ctx().Link.ClosePort_CL5000Timer();
    EXPECT_TRUE(f.ctx().Link.isOpen());
    f.harness.clock.advanceMs(1);
    f.ctx().Link.ClosePort_CL5000Timer();
    EXPECT_FALSE(f.ctx().Link.isOpen());
    EXPECT_FALSE(f.windows().mainWindow.timerActive(scale::MainTimer::LinkIdleClose));
}

// A CL5000J scale that answers the status request; the request's frame.
scale::Bytes answerCl5000jStatus(SimFixture& f)
{
    f.sim.withState([](auto& handlers, auto&) {
        handlers.cl5000j["RN"] = [](const auto&, auto&) { return scalesim::cljFrame("RN", 0, "x"); };
    });
    return frameOf(bytes({0x52, 0x4E, 0, 0, 0, 0, 0x2C, 0, 0, 0x3A, 0x3A, 0xA0, 0x0D}));
}

TEST(LinkIdleClose, ClosesAClLinkTwentySecondsAfterItsLastExchange)
{
    SimFixture f(ScaleModel::CL5000, SimFixture::Over::Pty);
    answerClStatus(f);
    ASSERT_TRUE(f.open());
    f.session().Exchange(frameOf("R45F04,0001\n"), 0, true);
    EXPECT_TRUE(f.windows().mainWindow.timerActive(scale::MainTimer::LinkIdleClose));

    expectIdleCloseAfter(f, 20000);
    EXPECT_EQ(f.logTexts().back(), "СОМ порт \"" + f.sim.ptyPath() + "\" закрыт");

    // The next command opens the port again and says so.
    ASSERT_TRUE(f.open());
    EXPECT_EQ(f.logTexts().back(), "открыт \"" + f.sim.ptyPath() + "\"");
}

TEST(LinkIdleClose, NeverFiresInsideACommand)
{
    SimFixture f(ScaleModel::CL5000J, SimFixture::Over::Tcp);
    const auto frame = answerCl5000jStatus(f);
    ASSERT_TRUE(f.open());
    f.session().Exchange(frame, 0, true);
    {
        scale::BusyGuard busy(f.ctx());
        f.harness.clock.advanceMs(25000);
        f.ctx().Link.ClosePort_CL5000Timer(); // fired from the command's event pump
        EXPECT_TRUE(f.ctx().Link.isOpen());
    }
    expectIdleCloseAfter(f, 20000);
}

// A bulk transfer runs all its exchanges in one busy state: the timer is
// started when that ends, and still closes the link 20 s after the last
// exchange.
TEST(LinkIdleClose, ABusyStateStartsTheTimerWhenItEnds)
{
    SimFixture f(ScaleModel::CL5000J, SimFixture::Over::Tcp);
    const auto frame = answerCl5000jStatus(f);
    ASSERT_TRUE(f.open());
    {
        scale::BusyGuard busy(f.ctx());
        for (int i = 0; i < 3; ++i) {
            f.session().Exchange(frame, 0, true);
            ASSERT_EQ(f.ctx().CmdOK, 1);
            f.harness.clock.advanceMs(5000);
        }
        EXPECT_FALSE(f.windows().mainWindow.timerActive(scale::MainTimer::LinkIdleClose));
    }
    EXPECT_TRUE(f.windows().mainWindow.timerActive(scale::MainTimer::LinkIdleClose));
    expectIdleCloseAfter(f, 15000);
}

TEST(LinkIdleClose, LpExchangesLeaveTheTimerAlone)
{
    SimFixture f(ScaleModel::LP16, SimFixture::Over::Tcp);
    answerLp16Status(f);
    ASSERT_TRUE(f.open());
    f.session().Exchange(frameOf(bytes({0x89})), 15, true);
    EXPECT_EQ(f.ctx().CmdOK, 1);
    EXPECT_FALSE(f.windows().mainWindow.timerActive(scale::MainTimer::LinkIdleClose));
    f.harness.clock.advanceMs(60000);
    f.ctx().Link.ClosePort_CL5000Timer();
    EXPECT_TRUE(f.ctx().Link.isOpen());
}

} // namespace
