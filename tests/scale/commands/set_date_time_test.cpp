// Setting the scale's clock from the computer's: the two frames from an
// injected time, the scale's clock afterwards, a date that fails, and a
// command that runs across midnight.

#include "support/goods_sim_kit.h"
#include "support/test_records.h"

#include "platform/date_time.h"
#include "scale/commands/cmd_set_date_time.h"
#include "scale/context/scale_context.h"
#include "scale/records/date_time_record.h"

#include <gtest/gtest.h>

namespace {

using namespace vendrok;
using scale::ScaleModel;
using test::SimFixture;
using test::kit::bytes;
using Strings = std::vector<std::string>;

using test::kSuccess;

// The encoded value is what the harness clock takes and what SentTime holds, so the same call
// serves for setting up and for checking.
platform::DateTime at(int y, int mo, int d, int h, int mi, int s)
{
    return platform::encodeDateTime({y, mo, d, h, mi, s});
}

std::array<std::uint8_t, 6> scaleClock(SimFixture& f)
{
    // The clock is copied out inside the callback, so the test compares a snapshot and keeps no
    // reference into the simulator's memory.
    std::array<std::uint8_t, 6> clock{};
    f.sim.withState([&](auto&, scalesim::ScaleMemory& memory) { clock = memory.clock; });
    return clock;
}

TEST(SetDateTime, SendsTheComputersDateThenTime)
{
    SimFixture f(ScaleModel::LP16);
    f.harness.clock.set(at(2024, 3, 5, 9, 7, 30));
    scale::DateTimeRecord result;
    scale::CmdSetDateTime(f.session(), result);
    EXPECT_EQ(result.Result.Msg.str(), kSuccess);
    EXPECT_EQ(result.Result.Error, 0);
    EXPECT_EQ(result.SentTime, at(2024, 3, 5, 9, 7, 30));
    // Each number goes out as a tens digit and a units digit. The 5th of March 24 becomes 0 5, 0
    // 3, 2 4 after 0x99, and 9:07:30 becomes 0 9, 0 7, 3 0 after 0x9A. The address byte 0x01 is
    // recorded as an entry of its own before each frame.
    EXPECT_EQ(f.sim.frames().received(), (Strings{bytes({0x01}), bytes({0x99, 0, 5, 0, 3, 0x02, 0x04}),
                                                  bytes({0x01}), bytes({0x9A, 0, 9, 0, 7, 3, 0})}));
    EXPECT_EQ(f.logTexts(),
              (Strings{"команда \"Установка в весах даты компьютера\"", std::string(kSuccess),
                       "команда \"Установка в весах времени компьютера\"", std::string(kSuccess)}));
    // The scale holds the clock as packed decimal with the seconds first: 30 s, 07 min, 09 h, then
    // day 05, month 03, year 24.
    EXPECT_EQ(scaleClock(f), (std::array<std::uint8_t, 6>{0x30, 0x07, 0x09, 0x05, 0x03, 0x24}));
    // Date and time are two logged commands, yet the windows go busy once for both.
    EXPECT_EQ(f.windows().calls.countOf("enterBusyLook"), 1u);
}

// The day turns while the date goes out: the new date follows before the time.
TEST(SetDateTime, AcrossMidnightTheNewDateIsSentAgain)
{
    SimFixture f(ScaleModel::LP16);
    f.harness.clock.set(at(2023, 12, 31, 23, 59, 59));
    bool turned = false;
    // The hook runs whenever the command pumps events, and std::exchange lets just the first run
    // move the clock. It has to be in place before the command starts.
    f.windows().progress.onPump = [&] {
        if (!std::exchange(turned, true))
            f.harness.clock.set(at(2024, 1, 1, 0, 0, 1));
    };
    scale::DateTimeRecord result;
    scale::CmdSetDateTime(f.session(), result);
    EXPECT_EQ(result.Result.Msg.str(), kSuccess);
    EXPECT_EQ(result.SentTime, at(2024, 1, 1, 0, 0, 1));
    // Without the second date frame the scale would hold 31 December with a time just after
    // midnight, a whole day behind.
    EXPECT_EQ(f.sim.frames().received(),
              (Strings{bytes({0x01}), bytes({0x99, 3, 1, 1, 2, 2, 3}), bytes({0x01}),
                       bytes({0x99, 0, 1, 0, 1, 2, 4}), bytes({0x01}), bytes({0x9A, 0, 0, 0, 0, 0, 1})}));
    EXPECT_EQ(scaleClock(f), (std::array<std::uint8_t, 6>{0x01, 0x00, 0x00, 0x01, 0x01, 0x24}));
}

TEST(SetDateTime, TimeIsNotSentWhenTheDateFails)
{
    SimFixture f(ScaleModel::LP16);
    // With the handler for 0x99 gone the date frame fails, and the command reports it as a scale
    // that does not answer.
    f.sim.withState([](auto& handlers, auto&) { handlers.lp16.erase(0x99); });
    scale::DateTimeRecord result;
    scale::CmdSetDateTime(f.session(), result);
    EXPECT_EQ(result.Result.Error, 1);
    EXPECT_EQ(result.Result.Msg.str(), "Ошибка! Весы не отвечают.");
    EXPECT_EQ(result.SentTime, 0);
    // The two entries are the address byte and the date frame, so no time frame followed and the
    // date was not repeated.
    EXPECT_EQ(f.sim.frames().received().size(), 2u);
    EXPECT_EQ(f.logTexts(),
              (Strings{"команда \"Установка в весах даты компьютера\"", "Ошибка! Весы не отвечают."}));
}

} // namespace
