// The simulated scale's own side of the framings: what it takes as one frame.

#include "support/sim_fixture.h"

#include "scale/link/tcp_client.h"
#include "scale/session/scale_session.h"
#include "scalesim/reply_builders.h"
#include "scalesim/simulator.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using namespace vendrok;

// Sends the request and reads the scale's answer whole: the scale records
// what it sent, so the reading stops at that length, not at a pause.
std::string roundTrip(scalesim::Simulator& sim, const std::string& request)
{
    scale::TMySock sock;
    const std::size_t sentBefore = sim.frames().sent().size();
    if (!sock.Connect("127.0.0.1", sim.tcpPort(), 1000) || !sock.Send(request))
        return "<no link>";
    if (!sim.frames().waitSent(sentBefore + 1, std::chrono::seconds(10)))
        return "<no answer>";
    const std::size_t length = sim.frames().sent()[sentBefore].size();
    std::string reply, chunk;
    while (reply.size() < length) {
        sock.Receive(chunk, 10000);
        if (chunk.empty())
            break;
        reply += chunk;
    }
    return reply;
}

// A CL3000 record too long for one frame: the first frame's length field names
// the whole record, the continuation's adds the 450 text bytes already sent.
TEST(ScalesimFraming, Cl3000SplitRecordIsTwoFrames)
{
    scalesim::Simulator sim(scalesim::Generation::CL5000J);
    sim.listenTcp();
    std::vector<std::size_t> lengths;
    sim.withState([&](auto& handlers, auto&) {
        for (const char* letters : {"WL", "Wl"})
            handlers.cl5000j[letters] = [&](const scalesim::CljRequest& request, auto&) {
                lengths.push_back(request.data.size());
                return scalesim::cljFrame(request.letters, 0, "ok");
            };
    });
    const std::string first = scalesim::cljFrameWithLength("WL", 0, 147 + 700 + 1, std::string(598, 'a'));
    EXPECT_EQ(roundTrip(sim, first), scalesim::cljFrame("WL", 0, "ok"));
    const std::string second = scalesim::cljFrameWithLength("Wl", 0, 255 + 450, std::string(255, 'b'));
    EXPECT_EQ(roundTrip(sim, second), scalesim::cljFrame("Wl", 0, "ok"));
    EXPECT_EQ(lengths, (std::vector<std::size_t>{598, 255}));
}

TEST(ScalesimFraming, Cl5000JFrameThatDoesNotAddUpIsRefused)
{
    scalesim::Simulator sim(scalesim::Generation::CL5000J);
    sim.listenTcp();
    std::string frame = scalesim::cljFrame("RL", 0, "1234");
    frame[frame.size() - 2] ^= 1;
    EXPECT_EQ(roundTrip(sim, frame), scalesim::cljNegative("RL"));
}

TEST(ScalesimFraming, Cl5000TextCommandsAndDataFrames)
{
    scalesim::Simulator sim(scalesim::Generation::CL5000);
    sim.listenTcp();
    std::vector<std::string> bodies;
    sim.withState([&](auto& handlers, auto&) {
        handlers.cl5000["W30"] = [&](const scalesim::ClRequest& request, auto&) {
            bodies.push_back(request.body);
            return scalesim::clTextReply("W30:O0001");
        };
    });
    const std::string body = "X=00.D=4.A\nB\n";
    const std::string frame =
        "W30F01,0005L" + std::string("D") + ":" + body + static_cast<char>(scalesim::clXor(body));
    EXPECT_EQ(roundTrip(sim, frame), "W30:O0001\n\n");
    EXPECT_EQ(bodies, (std::vector<std::string>{body}));
    EXPECT_EQ(roundTrip(sim, "R99F01\n"), "R99:E00\n");
}

// The line dropped and taken up again (forgetInput): what came of a frame
// before is gone, whether the scale's thread had read it yet or not, and the
// next frame is taken as it was sent, not joined to that beginning. The
// scale's own quiet time is a minute here, so only the call can do it.
TEST(ScalesimFraming, ForgottenInputNeverJoinsTheNextFrame)
{
    test::SimFixture f(scale::ScaleModel::CL5000, test::SimFixture::Over::Pty);
    ASSERT_TRUE(f.open());
    std::vector<std::string> heads;
    f.sim.withState([&](auto& handlers, auto&) {
        handlers.cl5000["R13"] = [&](const scalesim::ClRequest& request, auto&) {
            heads.push_back(request.head);
            return scalesim::clTextReply("R13:O00");
        };
    });
    ASSERT_TRUE(f.session().SendFrame(test::frameOf("R13F0")));
    f.sim.forgetInput();
    const scale::Bytes reply = f.session().Exchange(test::frameOf("R13F01000007,00\n"), 1, true);
    EXPECT_EQ(test::textOf(reply), "R13:O00\n\n");
    EXPECT_EQ(heads, (std::vector<std::string>{"R13F01000007,00"}));
    EXPECT_EQ(f.sim.frames().received(), (std::vector<std::string>{"R13F01000007,00\n"}));
}

} // namespace
