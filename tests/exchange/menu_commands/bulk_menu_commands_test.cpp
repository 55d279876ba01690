// The menu commands that send or delete whole sets: their questions, what
// reaches the scale, and what they leave in memory.

#include "exchange/menu_commands/bulk_menu_commands.h"

#include "support/goods_sim_kit.h"
#include "text_file_support.h"

#include "scale/context/app_services.h"
#include "scale/context/scale_context.h"
#include "scalesim/scale_memory.h"

#include <gtest/gtest.h>

namespace vendrok::exchange {
namespace {

using scale::AppWindow;
using scale::ScaleModel;
using test::SimFixture;

// Records go in exactly in the order of the list, so a test can pass PLUs out of order on purpose.
void fillGoods(scale::ScaleContext& ctx, std::initializer_list<std::int32_t> plus)
{
    for (const auto plu : plus)
        ctx.Records.goodsToChange().append(test::goods(plu, "Товар"));
}

// The count is copied out inside the withState callback, so nothing keeps hold of the simulator's
// memory once the call returns.
std::size_t goodsOnScale(SimFixture& f)
{
    std::size_t n = 0;
    f.sim.withState([&](auto&, scalesim::ScaleMemory& memory) { n = memory.goods.size(); });
    return n;
}

std::size_t messagesOnScale(SimFixture& f)
{
    std::size_t n = 0;
    f.sim.withState([&](auto&, scalesim::ScaleMemory& memory) { n = memory.messages.size(); });
    return n;
}

TEST(UploadAllGoods, AsksWithTheRangeThenUploadsInScaleMode)
{
    SimFixture f(ScaleModel::LP16);
    auto& ctx = f.ctx();
    // Appended from high to low, so the range in the question has to come from the smallest and
    // the largest PLU and not from the order of appending.
    fillGoods(ctx, {5, 2});
    // The answer has to be set before the command runs, because the question is asked and answered
    // inside the call.
    f.services().answerYes();

    uploadAllGoods(ctx);

    ASSERT_EQ(f.services().dialogs.size(), 1u);
    const auto& d = f.services().dialogs[0];
    EXPECT_EQ(d.title, "Вопрос");
    // The range 2 to 5 covers four numbers. Two of them, 2 and 5, have records, which leaves 4 - 2
    // = 2 counted as "без данных".
    EXPECT_EQ(d.text,
              "Выгрузить данные по товару в весы?\r\rимеются товары PLU в диапазоне от 2 до 5\rиз них "
              "с данными: 2 без данных: 2");
    EXPECT_EQ(d.icon, scale::DialogIcon::Question);
    EXPECT_EQ(d.buttons, scale::DialogButtons::YesNo);
    EXPECT_EQ(d.centreOn, AppWindow::GoodsEditor);
    EXPECT_EQ(goodsOnScale(f), 2u);
}

TEST(UploadAllGoods, NothingWithoutYesOrWithoutGoods)
{
    SimFixture f(ScaleModel::LP16);
    auto& ctx = f.ctx();
    uploadAllGoods(ctx);
    // An empty set ends the command before the question, which is why no answer was prepared for
    // this call.
    EXPECT_TRUE(f.services().dialogs.empty());

    fillGoods(ctx, {1});
    f.services().answerNo();
    uploadAllGoods(ctx);
    // The count covers both calls: the one dialog is the second call's question, since the first
    // call asked nothing.
    EXPECT_EQ(f.services().dialogs.size(), 1u);
    // Neither an empty set nor a refusal may reach the scale, not even with an opening frame.
    EXPECT_TRUE(f.sim.frames().received().empty());
}

TEST(UploadAllMessages, Cl5000JFamilyIsToldToUploadTheGoods)
{
    SimFixture f(ScaleModel::CL3000);
    // A message is in memory, so the warning comes from the model and not from an empty set. No
    // answer is prepared, as the warning asks for no decision.
    f.ctx().Records.messagesToChange().append(test::message(1, {"Акция"}));
    uploadAllMessages(f.ctx());
    ASSERT_EQ(f.services().dialogs.size(), 1u);
    EXPECT_EQ(f.services().dialogs[0].title, "Внимание");
    EXPECT_EQ(f.services().dialogs[0].icon, scale::DialogIcon::Warning);
    EXPECT_TRUE(f.sim.frames().received().empty());
}

TEST(UploadAllMessages, AsksThenUploads)
{
    SimFixture f(ScaleModel::LP16);
    f.ctx().Records.messagesToChange().append(test::message(4, {"Акция"}));
    f.ctx().Records.messagesToChange().append(test::message(1, {"Скидка"}));
    f.services().answerYes();
    uploadAllMessages(f.ctx());
    ASSERT_EQ(f.services().dialogs.size(), 1u);
    // Messages are counted like goods: 1 to 4 covers four numbers, two of them filled, so two are
    // without data.
    EXPECT_EQ(f.services().dialogs[0].text,
              "Выгрузить сообщения в весы?\r\rимеются сообщения в диапазоне от 1 до "
              "4\rиз них с данными: 2 без данных: 2");
    EXPECT_EQ(f.services().dialogs[0].centreOn, AppWindow::MessageEditor);
    EXPECT_EQ(messagesOnScale(f), 2u);
}

TEST(UploadGoodsAndMessages, StopDuringTheGoodsSendsNoMessages)
{
    SimFixture f(ScaleModel::LP16);
    auto& ctx = f.ctx();
    fillGoods(ctx, {1, 2, 3});
    ctx.Records.messagesToChange().append(test::message(1, {"Акция"}));
    f.services().answerYes();
    // The flag is raised from inside the running upload, at the first pump that finds one goods
    // record on the scale. That puts the stop in the middle of the set without relying on timing.
    f.services().onPump = [&] {
        if (goodsOnScale(f) == 1)
            ctx.AbortFlag = 1;
    };
    uploadGoodsAndMessages(ctx);
    // One more record still arrives after the flag goes up and the third does not: the flag stops
    // further records but takes nothing back.
    EXPECT_EQ(goodsOnScale(f), 2u);
    // The stop has to outlast the goods step. If the messages were started regardless, message 1
    // would be on the scale here.
    EXPECT_EQ(messagesOnScale(f), 0u);

    // Without a stop both go.
    SimFixture g(ScaleModel::LP16);
    fillGoods(g.ctx(), {1, 2});
    g.ctx().Records.messagesToChange().append(test::message(1, {"Акция"}));
    g.services().answerYes();
    uploadGoodsAndMessages(g.ctx());
    EXPECT_EQ(goodsOnScale(g), 2u);
    EXPECT_EQ(messagesOnScale(g), 1u);
}

TEST(DeleteAll, OnlyOnACl5000AndMemoryFollowsTheScale)
{
    {
        // On this model both commands end without a question. Memory stays as it was, although the
        // mode asks for memory to be cleared too.
        SimFixture f(ScaleModel::LP16);
        fillGoods(f.ctx(), {1});
        deleteAllGoods(f.ctx(), scale::WriteMode::ScaleAndMemory);
        deleteAllMessages(f.ctx(), scale::WriteMode::ScaleAndMemory);
        EXPECT_TRUE(f.services().dialogs.empty());
        EXPECT_EQ(f.ctx().Records.goods().size(), 1u);
    }
    SimFixture f(ScaleModel::CL5000);
    auto& ctx = f.ctx();
    // The scale holds goods 1 and message 2, while memory gets goods 1 and 7. PLU 7 exists in
    // memory alone, so the set must be emptied as a whole and not by matching what the scale held.
    f.sim.withState([](auto&, scalesim::ScaleMemory& memory) {
        memory.goods[1].plu = 1;
        memory.messages[2] = {2, {"Акция"}};
    });
    fillGoods(ctx, {1, 7});
    ctx.Records.messagesToChange().append(test::message(2, {"Акция"}));

    f.services().answerNo();
    deleteAllGoods(ctx, scale::WriteMode::ScaleAndMemory);
    EXPECT_EQ(f.ctx().Records.goods().size(), 2u);

    f.services().answerYes();
    deleteAllGoods(ctx, scale::WriteMode::ScaleAndMemory);
    f.services().answerYes();
    deleteAllMessages(ctx, scale::WriteMode::ScaleAndMemory);
    // The refused question counts as well: dialog 0 is the one answered no, dialogs 1 and 2 are
    // the confirmed deletions.
    ASSERT_EQ(f.services().dialogs.size(), 3u);
    EXPECT_EQ(f.services().dialogs[1].text, "Удалить из весов все данные по товарам, по всем отделам ?");
    EXPECT_EQ(f.services().dialogs[2].text, "Удалить из весов все данные по сообщениям ?");
    EXPECT_EQ(goodsOnScale(f), 0u);
    EXPECT_EQ(messagesOnScale(f), 0u);
    EXPECT_TRUE(ctx.Records.goods().empty());
    EXPECT_TRUE(ctx.Records.messages().empty());
    // Emptying memory must also reach the status lines, or they would go on describing records
    // that are gone.
    EXPECT_EQ(f.services().goodsStatusNoData, true);
    EXPECT_EQ(f.services().messagesStatusNoData, true);
}

TEST(DeleteAll, FailedDeletionKeepsMemory)
{
    SimFixture f(ScaleModel::CL5000);
    // A dropped link, not silence: deleting everything waits a minute for
    // its answer.
    f.sim.setFaults({scalesim::Faults::Kind::Drop});
    // A record is needed in memory, since its survival is what the test looks at.
    fillGoods(f.ctx(), {1});
    f.services().answerYes();
    deleteAllGoods(f.ctx(), scale::WriteMode::ScaleAndMemory);
    // The user said yes and the mode includes memory, yet the record stays. Memory may be cleared
    // after the scale has carried out the deletion, not on the answer alone.
    EXPECT_EQ(f.ctx().Records.goods().size(), 1u);
}

} // namespace
} // namespace vendrok::exchange
