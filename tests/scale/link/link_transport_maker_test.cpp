// A transport the link is given to make in place of a port or a TCP client:
// every open makes one unless the last one is still open, and a read without
// bytes waits on the link's io clock, so no real time passes.

#include "support/recording_pause.h"
#include "support/scale_harness.h"
#include "support/unopened_transport.h"

#include "platform/atomic_file.h"
#include "platform/code_page.h"
#include "scale/commands/cmd_read_plu.h"
#include "scale/context/scale_context.h"
#include "scale/link/link_transport.h"
#include "scale/link/scale_link.h"
#include "scale/log/info_window.h"
#include "scale/protocol/scale_protocol.h"
#include "scale/records/cmd_result.h"
#include "scale/records/goods_record.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace vendrok;

// Takes frames, answers each with the next of `answers` (nothing once they
// run out), spends the waits on a manual clock.
class QuietTransport final : public scale::LinkTransport {
public:
    QuietTransport(platform::ManualClock& clock, std::vector<std::string>& sent,
                   std::vector<std::string> answers = {})
        : clock_(clock), sent_(sent), answers_(std::move(answers))
    {
    }
    bool sendAll(std::string_view bytes) override
    {
        sent_.emplace_back(bytes);
        if (next_ < answers_.size())
            pending_ += answers_[next_++];
        return open_;
    }
    ReadOutcome receiveSome(std::string& into, std::size_t, int waitMs) override
    {
        if (!pending_.empty()) {
            into += std::exchange(pending_, {});
            return ReadOutcome::Data;
        }
        clock_.advanceMs(waitMs);
        return ReadOutcome::Nothing;
    }
    void discardInput() override {}
    bool inputWaiting(int) override { return false; }
    bool usable() const override { return open_; }
    bool isOpen() const override { return open_; }
    void shutDown() override { open_ = false; }
    std::string closedText() const override { return "closed"; }
    std::string failureText() const override { return {}; }
    std::size_t readChunk() const override { return 64; }

private:
    platform::ManualClock& clock_;
    std::vector<std::string>& sent_;
    std::vector<std::string> answers_;
    std::size_t next_ = 0;
    std::string pending_;
    bool open_ = true;
};

// The operation log as plain text.
std::string loggedText(test::ScaleHarness& h)
{
    h.ctx.Log.flush();
    const auto file = platform::readFile(h.ctx.Log.LogFilePath().string());
    return file ? scale::stripLogMarkup(platform::fromCp1251(*file)) : std::string();
}

// An LP 1.6(II) over TCP to an address nothing listens on, so that only the
// link's transport maker can open it; the link waits on the harness's clock.
void lp16AtNoAddress(test::ScaleHarness& h, int timeOutMs)
{
    auto& params = h.connectionSettings.connectionParams;
    params.Model = scale::ScaleModel::LP16;
    params.Link = scale::LinkKind::Tcp;
    params.CAS_IP_or_COM = "192.0.2.1";
    params.CAS_Port = 5001;
    params.CAS_TimeOut = timeOutMs;
    h.ctx.Link.setIoClock(h.clock);
}

TEST(LinkTransportMaker, OpensThroughTheMakerAndWaitsOnTheIoClock)
{
    test::ScaleHarness h;
    lp16AtNoAddress(h, 1500);
    int made = 0;
    std::vector<std::string> sent;
    h.ctx.Link.setTransportMaker([&] {
        ++made;
        return std::make_unique<QuietTransport>(h.clock, sent);
    });

    scale::CmdResult status;
    ASSERT_FALSE(h.session().OpenLink(status)) << status.Msg.str();
    ASSERT_FALSE(h.session().OpenLink(status));
    EXPECT_EQ(made, 1) << "an open link is kept";

    const std::int64_t start = h.clock.monotonicMs();
    const auto reply = h.session().protocol().readReply(h.ctx.Link, 1500, 1);
    EXPECT_TRUE(reply.empty());
    EXPECT_EQ(h.ctx.CmdOK, 0);
    // The whole time-out passed on the clock, and not much more.
    EXPECT_GE(h.clock.monotonicMs() - start, 1500);
    EXPECT_LE(h.clock.monotonicMs() - start, 1502);

    EXPECT_TRUE(h.ctx.Link.send("\x01"));
    EXPECT_EQ(sent, std::vector<std::string>{"\x01"});

    h.session().CloseLink();
    ASSERT_FALSE(h.session().OpenLink(status));
    EXPECT_EQ(made, 2) << "a closed link is made anew";
}

// An LP 1.6(II) scale that refuses the address byte (0xEE) has not answered
// the read: the PLU is not sent, and the read fails as unanswered instead of
// saying the scale has no such goods.
TEST(LinkTransportMaker, Lp16RefusedAddressIsNoAnswer)
{
    test::ScaleHarness h;
    lp16AtNoAddress(h, 100);
    h.connectionSettings.connectionParams.CAS_Rep = 0;
    h.connectionSettings.connectionParams.CAS_Number = 1;
    std::vector<std::string> sent;
    h.ctx.Link.setTransportMaker(
        [&] { return std::make_unique<QuietTransport>(h.clock, sent, std::vector<std::string>{"\xEE"}); });

    scale::GoodsRecord read;
    scale::CmdReadPLU(h.session(), scale::WriteMode::ScaleAndMemory, 5, read);

    EXPECT_EQ(sent, std::vector<std::string>{"\x01"});
    EXPECT_EQ(read.Result.Error, 1);
    EXPECT_EQ(read.Result.Msg.str(), "Ошибка! Весы не отвечают.");
}

TEST(LinkTransportMaker, TransportThatDidNotOpenFailsTheOpenWithItsText)
{
    test::ScaleHarness h;
    lp16AtNoAddress(h, 100);
    h.ctx.Link.setTransportMaker([] { return std::make_unique<test::UnopenedTransport>("нет линии"); });

    scale::CmdResult status;
    EXPECT_TRUE(h.session().OpenLink(status));
    EXPECT_EQ(status.PortError, 1);
    EXPECT_EQ(status.Msg.str(), "нет линии");

    h.ctx.Link.setTransportMaker([] { return std::unique_ptr<scale::LinkTransport>(); });
    EXPECT_TRUE(h.session().OpenLink(status));
    EXPECT_EQ(status.Msg.str(), "Ошибка! Не заданы параметры подключения к весам.");
}

// Attempt 1 reopens the link and the reopen fails: that attempt sends
// nothing, and attempt 2 opens again and gets the answer.
TEST(LinkTransportMaker, ReopenThatFailsSendsNothingAndTheNextAttemptGoesOn)
{
    test::ScaleHarness h;
    lp16AtNoAddress(h, 100);
    h.connectionSettings.connectionParams.CAS_Rep = 2;
    h.connectionSettings.connectionParams.CAS_Number = 1;
    test::RecordingPause pause;
    h.ctx.Link.setPause(pause);
    int made = 0;
    std::vector<std::string> sent;
    h.ctx.Link.setTransportMaker([&]() -> std::unique_ptr<scale::LinkTransport> {
        switch (++made) {
        case 1:
            return std::make_unique<QuietTransport>(h.clock, sent);
        case 2:
            return std::make_unique<test::UnopenedTransport>("нет линии");
        default:
            return std::make_unique<QuietTransport>(
                h.clock, sent, std::vector<std::string>{"\x01\xAA", "\xAA" + std::string(15, 's')});
        }
    });

    scale::CmdResult status;
    ASSERT_FALSE(h.session().OpenLink(status));
    const auto reply = h.session().Exchange(std::vector<std::uint8_t>{0x89}, 15, true);

    EXPECT_EQ(made, 3);
    EXPECT_EQ(sent, (std::vector<std::string>{"\x01", "\x01", "\x89"}));
    EXPECT_EQ(pause.waits, (std::vector<int>{200, 200}));
    EXPECT_EQ(h.ctx.CmdOK, 1);
    EXPECT_EQ(reply.size(), 16u);
    // The failed reopen says why, after the line that announces it.
    const std::string log = loggedText(h);
    const std::size_t reopening = log.find(" Открываем порт ");
    ASSERT_NE(reopening, std::string::npos) << log;
    EXPECT_NE(log.find("нет линии", reopening), std::string::npos) << log;
}

} // namespace
