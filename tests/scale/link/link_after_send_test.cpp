// Work handed to the link for the time the scale spends on a frame.

#include "support/sim_fixture.h"
#include "support/test_records.h"

#include "scale/commands/cmd_write_plu.h"
#include "scale/context/scale_context.h"

#include <gtest/gtest.h>

namespace {

using namespace vendrok;
using scale::ScaleModel;
using test::SimFixture;

scale::GoodsRecord item(std::int32_t plu)
{
    return test::goodsRecord({.PLU = plu, .Code = plu, .Name = "Товар", .NameLine1 = "Товар", .Price = 100});
}

// It runs once, inside the exchange whose frame went out first, and never
// again for the frames after it.
TEST(LinkAfterSend, RunsOnceRightAfterTheNextFrame)
{
    for (const auto model : {ScaleModel::LP16, ScaleModel::CL5000J, ScaleModel::CL5000, ScaleModel::LP15}) {
        SCOPED_TRACE(static_cast<int>(model));
        SimFixture f(model);
        int runs = 0;
        bool writeReturned = false;
        bool ranBeforeTheAnswer = false;
        f.session().runAfterNextSend([&] {
            ++runs;
            ranBeforeTheAnswer = !writeReturned;
        });
        scale::GoodsRecord result;
        scale::CmdWritePLU(f.session(), scale::WriteMode::ScaleAndMemory, item(1), result);
        writeReturned = true;
        EXPECT_EQ(result.Result.Error, 0) << result.Result.Msg.str();
        scale::CmdWritePLU(f.session(), scale::WriteMode::ScaleAndMemory, item(2), result);
        EXPECT_EQ(runs, 1);
        EXPECT_TRUE(ranBeforeTheAnswer);
    }
}

// Work withdrawn before any frame went never runs; nor does work whose frame
// could not go.
TEST(LinkAfterSend, WithdrawnOrUnsentWorkDoesNotRun)
{
    SimFixture f(ScaleModel::CL5000J);
    int runs = 0;
    f.session().runAfterNextSend([&] { ++runs; });
    f.session().runAfterNextSend(nullptr);
    scale::GoodsRecord result;
    scale::CmdWritePLU(f.session(), scale::WriteMode::ScaleAndMemory, item(1), result);
    EXPECT_EQ(result.Result.Error, 0) << result.Result.Msg.str();
    EXPECT_EQ(runs, 0);

    // A link never opened sends nothing.
    SimFixture unopened(ScaleModel::CL5000J);
    unopened.session().runAfterNextSend([&] { ++runs; });
    EXPECT_FALSE(unopened.session().SendFrame(test::frameOf("WL")));
    EXPECT_EQ(runs, 0);
}

} // namespace
