// A termination signal stops nothing by itself: it becomes one call on the
// user-interface thread, at the event loop's next turn, and that call (the
// program's close, by its mode's rules) decides whether the work in hand
// stops. An upload during which the signal comes, and the next one, send
// every record.

#include "app/program/termination_signal.h"

#include "exchange/bulk/bulk_upload.h"
#include "scale/context/scale_context.h"
#include "scale/records/cmd_result.h"
#include "scalesim/scale_memory.h"
#include "support/sim_fixture.h"
#include "support_qt/expect_soon.h"

#include <QTest>

#include <gtest/gtest.h>

#include <csignal>

namespace vendrok::test {
namespace {

std::size_t goodsOnScale(SimFixture& f)
{
    std::size_t n = 0;
    f.sim.withState([&](auto&, scalesim::ScaleMemory& memory) { n = memory.goods.size(); });
    return n;
}

class TerminationSignalCall : public testing::TestWithParam<int> {};

TEST_P(TerminationSignalCall, ComesThroughTheEventLoopAndStopsNothingItself)
{
    SimFixture f(scale::ScaleModel::LP16);
    auto& ctx = f.ctx();
    for (std::int32_t plu = 1; plu <= 6; ++plu) {
        scale::GoodsRecord goods;
        goods.PLU = plu;
        goods.Name = "Товар";
        ctx.Records.goodsToChange().append(goods);
    }
    ctx.Records.goodsToChange().recount();
    scale::MessageRecord message;
    message.Number = 1;
    message.S[0] = "Акция";
    ctx.Records.messagesToChange().append(message);
    ctx.Records.messagesToChange().recount();

    int calls = 0;
    app::TerminationSignal termination([&] { ++calls; });
    // The fake windows process no event: the call cannot come meanwhile.
    bool raised = false;
    f.windows().progress.onPump = [&] {
        if (!raised && goodsOnScale(f) == 2) {
            raised = true;
            ASSERT_EQ(std::raise(GetParam()), 0);
        }
    };

    scale::CmdResult status;
    EXPECT_EQ(exchange::SaveInCAS_Goods(test::sessionFor(ctx), status), exchange::UploadEnd::Done);
    EXPECT_TRUE(raised);
    EXPECT_EQ(goodsOnScale(f), 6u);
    EXPECT_EQ(ctx.AbortFlag, 0);
    EXPECT_EQ(calls, 0);

    EXPECT_EQ(exchange::SaveInCAS_Mess(test::sessionFor(ctx), status), exchange::UploadEnd::Done);
    f.sim.withState([](auto&, scalesim::ScaleMemory& memory) { EXPECT_EQ(memory.messages.size(), 1u); });

    // The call comes once the event loop runs, once per signal.
    EXPECT_SOON_EQ(calls, 1);
    ASSERT_EQ(std::raise(GetParam()), 0);
    EXPECT_SOON_EQ(calls, 2);
}

INSTANTIATE_TEST_SUITE_P(TermAndInt, TerminationSignalCall, testing::Values(SIGTERM, SIGINT),
                         [](const auto& info) { return info.param == SIGTERM ? "Term" : "Int"; });

} // namespace
} // namespace vendrok::test
