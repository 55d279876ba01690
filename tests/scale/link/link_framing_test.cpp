// Each framing's handshake and end-of-reply rule, end to end against the
// simulated scale, over loopback TCP and over a pseudo-terminal.

#include "support/sim_fixture.h"

#include "scale/context/scale_context.h"
#include "scalesim/reply_builders.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace vendrok;
using scale::ScaleModel;
using test::bytes;
using test::frameOf;
using test::SimFixture;
using test::textOf;
using Strings = std::vector<std::string>;

class Framing : public testing::TestWithParam<SimFixture::Over> {
protected:
    // The time-out is long beside the time the simulated scale takes to
    // answer on the busiest machine (a pseudo-terminal passes bytes on
    // through a kernel worker, which a loaded machine runs late).
    static constexpr int kTimeOutMs = 1000;

    std::unique_ptr<SimFixture> make(ScaleModel model, int timeOutMs = kTimeOutMs, int repeats = 0)
    {
        auto f = std::make_unique<SimFixture>(model, GetParam(), timeOutMs, repeats);
        scale::CmdResult status;
        EXPECT_FALSE(f->session().OpenLink(status)) << status.Msg.str();
        return f;
    }
};

// The wake-up byte is answered "w", then the frame, then exactly N bytes;
// bytes beyond one step's answer stay for the next step of the dialogue.
TEST_P(Framing, Lp15HandshakeAndBufferedSteps)
{
    auto f = make(ScaleModel::LP15);
    struct Goods final : scalesim::Lp15Dialogue {
        std::size_t nextLength() const override { return done ? 0 : 2; }
        std::string step(std::string_view, scalesim::ScaleMemory&) override
        {
            done = true;
            return bytes({0x00, 0x07}) + std::string(75, 'g'); // PLU echo and the record in one go
        }
        bool done = false;
    };
    f->sim.withState([](auto& handlers, auto&) {
        handlers.lp15[0x05] = [](auto&) {
            return scalesim::Lp15Start{bytes({0x05}), std::make_unique<Goods>()};
        };
    });

    auto& link = f->session();
    link.clearRxBuffer();
    EXPECT_EQ(textOf(link.Exchange(frameOf(bytes({0x05})), 1, true)), bytes({0x05}));
    EXPECT_EQ(f->ctx().CmdOK, 1);
    ASSERT_TRUE(link.SendFrame(frameOf(bytes({0x00, 0x07}))));
    EXPECT_EQ(textOf(link.ReadReply(2)), bytes({0x00, 0x07}));
    EXPECT_EQ(textOf(link.ReadReply(75)), std::string(75, 'g'));
    EXPECT_EQ(f->ctx().CmdOK, 1);
    EXPECT_EQ(f->sim.frames().received(), (Strings{bytes({0xA5}), bytes({0x05}), bytes({0x00, 0x07})}));
    ASSERT_TRUE(f->sim.frames().waitSent(1, std::chrono::seconds(2)));
    EXPECT_EQ(f->sim.frames().sent()[0], "w");
}

// What a scale sent beyond the last step of one dialogue is stale when the next
// dialogue wakes the scale: it never passes for the "w" answer.
TEST_P(Framing, Lp15NewDialogueForgetsTheLastOnesLeftovers)
{
    auto f = make(ScaleModel::LP15);
    f->sim.withState([](auto& handlers, auto&) {
        handlers.lp15[0x06] = [](auto&) {
            return scalesim::Lp15Start{std::string(12, 's') + "xyz", nullptr};
        };
    });
    auto& link = f->session();
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(textOf(link.Exchange(frameOf(bytes({0x06})), 12, true)), std::string(12, 's')) << i;
        EXPECT_EQ(f->ctx().CmdOK, 1) << i;
    }
    EXPECT_EQ(f->sim.frames().received(),
              (Strings{bytes({0xA5}), bytes({0x06}), bytes({0xA5}), bytes({0x06})}));
}

TEST_P(Framing, Lp15WithoutTheReadyAnswerFails)
{
    auto f = make(ScaleModel::LP15);
    f->sim.setFaults({.kind = scalesim::Faults::Kind::Garble, .replyCount = 1});
    f->session().Exchange(frameOf(bytes({0x06})), 12, true);
    EXPECT_EQ(f->ctx().CmdOK, 0);
    EXPECT_EQ(f->sim.frames().received(), (Strings{bytes({0xA5})})); // the frame is never sent
}

// Addressed: the scale number, its two-byte answer, then the frame and 0xAA
// with N data bytes.
TEST_P(Framing, Lp16AddressedExchange)
{
    auto f = make(ScaleModel::LP16);
    f->windows().connectionSettings.connectionParams.CAS_Number = 7;
    f->sim.setScaleNumber(7);
    const std::string data = "0123456789ABCDE";
    f->sim.withState([&](auto& handlers, auto&) {
        handlers.lp16[0x89] = {0, [&](const auto&, auto&) { return scalesim::lp16Reply(data); }};
    });
    const auto reply = f->session().Exchange(frameOf(bytes({0x89})), 15, true);
    EXPECT_EQ(textOf(reply), "\xAA" + data);
    EXPECT_EQ(f->ctx().CmdOK, 1);
    EXPECT_EQ(f->sim.frames().received(), (Strings{bytes({7}), bytes({0x89})}));
}

TEST_P(Framing, Lp16LoneRefusalCompletesWithoutRepeats)
{
    auto f = make(ScaleModel::LP16, kTimeOutMs, 3);
    const auto reply = f->session().Exchange(frameOf(bytes({0xC0})), 13, true); // no handler: refused
    EXPECT_EQ(textOf(reply), "\xEE");
    EXPECT_EQ(f->ctx().CmdOK, 1);
    EXPECT_EQ(f->sim.frames().received().size(), 2u);
    EXPECT_TRUE(f->pause.waits.empty());
}

TEST_P(Framing, Lp16LongerReplyFailsAndIsRepeated)
{
    auto f = make(ScaleModel::LP16, kTimeOutMs, 1);
    f->sim.withState([](auto& handlers, auto&) {
        handlers.lp16[0x85] = {0,
                               [](const auto&, auto&) { return scalesim::lp16Reply(std::string(41, 'x')); }};
    });
    f->session().Exchange(frameOf(bytes({0x85})), 40, true);
    EXPECT_EQ(f->ctx().CmdOK, 0);
    EXPECT_EQ(f->sim.frames().received().size(), 4u); // two attempts of address and frame
    EXPECT_EQ(f->pause.waits, (std::vector<int>{200}));
}

// A data reply comes back as its body once the XOR byte checks out; the body
// may hold two line feeds and ":E" without ending the read early.
TEST_P(Framing, Cl5000DataReplyByLengthAndXor)
{
    auto f = make(ScaleModel::CL5000);
    const std::string body = std::string("F=02.4C,04:\x64\x00\x00\x00", 15) + "R30:E82\n\n";
    f->sim.withState([&](auto& handlers, auto&) {
        handlers.cl5000["R13"] = [&](const auto&, auto&) {
            return scalesim::clDataReply("R13F01000064", body);
        };
    });
    const auto reply = f->session().Exchange(frameOf("R13F01000064,00\n"), 1, true);
    EXPECT_EQ(textOf(reply), body);
    EXPECT_EQ(f->ctx().CmdOK, 1);
    EXPECT_EQ(f->sim.frames().received(), (Strings{"R13F01000064,00\n"}));
}

TEST_P(Framing, Cl5000ErrorAndTextReplies)
{
    auto f = make(ScaleModel::CL5000);
    f->sim.withState([&](auto& handlers, auto&) {
        handlers.cl5000["R30"] = [](const auto&, auto&) { return scalesim::clErrorReply("R30", "82"); };
        handlers.cl5000["C43"] = [](const auto&, auto&) { return scalesim::clTextReply("C003:O13"); };
    });
    auto& link = f->session();
    EXPECT_EQ(textOf(link.Exchange(frameOf("R30F01,000500\n"), 1, true)), "R30:E82\n");
    EXPECT_EQ(f->ctx().CmdOK, 1);
    EXPECT_EQ(textOf(link.Exchange(frameOf("C43F13,0200012C\n"), 1, true)), "C003:O13\n\n");
    EXPECT_EQ(f->ctx().CmdOK, 1);
}

// A request whose XOR byte is wrong is refused by the scale; the link resends
// it after 21 ms on the same connection, counting it as an attempt.
TEST_P(Framing, Cl5000ChecksumRefusalIsResentWithoutReopening)
{
    auto f = make(ScaleModel::CL5000, kTimeOutMs, 1);
    const std::string badFrame =
        std::string("W02A00064,01L0003:abc") + static_cast<char>('a' ^ 'b' ^ 'c' ^ 1);
    f->session().Exchange(frameOf(badFrame), 1, true);
    EXPECT_EQ(f->ctx().CmdOK, 0);
    EXPECT_EQ(f->sim.frames().received(), (Strings{badFrame, badFrame}));
    ASSERT_TRUE(f->sim.frames().waitSent(1, std::chrono::seconds(2)));
    EXPECT_EQ(f->sim.frames().sent()[0], "^=W02:EFE\n\n");
    EXPECT_EQ(f->pause.waits, (std::vector<int>{21}));
    const auto log = f->logTexts();
    EXPECT_EQ(std::count(log.begin(), log.end(), " Весы вернули Ошибку контрольной суммы! "), 2);
    EXPECT_EQ(std::count(log.begin(), log.end(), " Открываем порт "), 0);
}

// ":" , one byte, carriage return ends the reply; the checksum is the command's.
TEST_P(Framing, Cl5000JFamilyReplyEndsInColonByteCr)
{
    auto f = make(ScaleModel::CL3000);
    const std::string data(40, 'd');
    f->sim.withState([&](auto& handlers, auto&) {
        handlers.cl5000j["RN"] = [&](const auto&, auto&) { return scalesim::cljFrame("RN", 0, data); };
    });
    const std::string request = bytes({0x52, 0x4E, 0, 0, 0, 0, 0x2C, 0, 0, 0x3A, 0x3A, 0xA0, 0x0D});
    const auto reply = f->session().Exchange(frameOf(request), 1, true);
    EXPECT_EQ(textOf(reply), scalesim::cljFrame("RN", 0, data));
    EXPECT_EQ(f->ctx().CmdOK, 1);
    EXPECT_EQ(f->sim.frames().received(), (Strings{request}));
}

INSTANTIATE_TEST_SUITE_P(Over, Framing, testing::Values(SimFixture::Over::Tcp, SimFixture::Over::Pty),
                         [](const auto& info) {
                             return info.param == SimFixture::Over::Tcp ? "Tcp" : "Pty";
                         });

} // namespace
