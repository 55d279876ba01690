// A termination signal stops the work in hand by itself: the upload loop sees
// it before its next record though no event is processed, the command that
// follows sends nothing, and the program's close still comes through the
// event loop.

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

class TerminationSignalStop : public testing::TestWithParam<int> {};

TEST_P(TerminationSignalStop, StopsTheUploadAfterTheRecordInHand)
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

    int closeRequests = 0;
    app::TerminationSignal termination(ctx.AbortFlag, [&] { ++closeRequests; });
    // The fake windows process no event: only the handler can raise the flag.
    bool raised = false;
    f.windows().progress.onPump = [&] {
        if (!raised && goodsOnScale(f) == 2) {
            raised = true;
            ASSERT_EQ(std::raise(GetParam()), 0);
        }
    };

    scale::CmdResult status;
    EXPECT_EQ(exchange::SaveInCAS_Goods(test::sessionFor(ctx), status), exchange::UploadEnd::Stopped);
    // The signal came between two records: no further record was started.
    EXPECT_EQ(goodsOnScale(f), 2u);
    EXPECT_EQ(status.Error, 0);
    EXPECT_EQ(closeRequests, 0);
    // The end of the command clears the operator's stop, not this one.
    EXPECT_NE(ctx.AbortFlag, 0);

    EXPECT_EQ(exchange::SaveInCAS_Mess(test::sessionFor(ctx), status), exchange::UploadEnd::Stopped);
    f.sim.withState([](auto&, scalesim::ScaleMemory& memory) { EXPECT_TRUE(memory.messages.empty()); });

    // The close is asked for once the event loop runs.
    EXPECT_SOON_EQ(closeRequests, 1);
}

INSTANTIATE_TEST_SUITE_P(TermAndInt, TerminationSignalStop, testing::Values(SIGTERM, SIGINT),
                         [](const auto& info) { return info.param == SIGTERM ? "Term" : "Int"; });

} // namespace
} // namespace vendrok::test
