/*
 * Checks how the goods and message sets in the context stay in step with the rows and status lines
 * in the windows. RefreshGoodsRow and RefreshMessageRow add, replace or remove one record by its
 * number, then the set is sorted, its status line rebuilt and the changed row reported. Inside a
 * RowRefreshBatch the sets change at once, but sorting and window calls wait until the outermost
 * batch ends. The fake services record the calls, so the tests can compare both their number and
 * their order.
 */
#include "scale/context/row_refresh.h"
#include "scale/context/set_status.h"
#include "scale/records/record_lookup.h"
#include "support/scale_harness.h"
#include "support/test_records.h"

#include <gtest/gtest.h>

namespace {

using namespace vendrok::scale;
using vendrok::test::ScaleHarness;

GoodsRecord goods(std::int32_t plu, std::string_view name = "", std::int32_t code = 0)
{
    return vendrok::test::goodsRecord({.PLU = plu, .Code = code, .Name = std::string(name)});
}

// The status part stays at its default. Without a text the message counts as empty, and a refresh
// with it is a removal.
MessageCmdRecord message(std::int32_t number, std::string_view line = "")
{
    return {{}, vendrok::test::message(number, {line})};
}

TEST(SetStatus, LinesForEmptyAndFilledSets)
{
    ScaleHarness h;
    ShowGoodsStatus(h.ctx);
    ShowMessagesStatus(h.ctx);
    EXPECT_EQ(h.services.goodsStatus, "Товаров: нет данных, сделайте загрузку из файла или из весов");
    EXPECT_TRUE(h.services.goodsStatusNoData);
    EXPECT_EQ(h.services.messagesStatus, "Сообщений: нет данных, сделайте загрузку из файла или из весов");
    EXPECT_EQ(h.ctx.GoodsSet.R1, 2147483647);

    for (int plu : {9, 5, 7})
        h.ctx.GoodsSet.append(goods(plu));
    for (int n : {3, 1})
        h.ctx.MessageSet.append(message(n).Message);
    ShowGoodsStatus(h.ctx);
    ShowMessagesStatus(h.ctx);
    // The empty places are the unused numbers between the lowest and the highest: 5..9 has five
    // numbers, three are held, so two are empty.
    EXPECT_EQ(h.services.goodsStatus, " Товары : записей: 3, пустых: 2 PLU: 5..9");
    EXPECT_FALSE(h.services.goodsStatusNoData);
    EXPECT_EQ(h.services.messagesStatus, " Сообщения : записей: 2, пустых: 1  PLU: 1..3");
    EXPECT_FALSE(h.services.messagesStatusNoData);
    // Showing the status also sorts the set itself: 9, 5, 7 has become 5, 7, 9. Row positions
    // taken before the call are no longer valid.
    EXPECT_EQ(h.ctx.GoodsSet[0].PLU, 5);
    EXPECT_EQ(h.ctx.MessageSet[0].Number, 1);

    // The scale server's folder follows the goods line while it works on one.
    h.ctx.ScaleFolder = "/srv/scales/shop1/";
    ShowGoodsStatus(h.ctx);
    EXPECT_EQ(h.services.goodsStatus, " Товары : записей: 3, пустых: 2 PLU: 5..9; Весы: /srv/scales/shop1/");
    // A folder of blanks counts as no folder, so nothing is added to the line.
    h.ctx.ScaleFolder = "  ";
    EXPECT_EQ(goodsStatusText(h.ctx.GoodsSet, h.ctx.ScaleFolder),
              " Товары : записей: 3, пустых: 2 PLU: 5..9");
}

TEST(SetStatus, GoodsSortFollowsTheOption)
{
    ScaleHarness h;
    h.ctx.GoodsSet.append(goods(2, "Яблоко"));
    h.ctx.GoodsSet.append(goods(1, "Груша"));
    h.ctx.GoodsSet.append(goods(3, "Арбуз"));
    h.services.programOptions.CB_GoodSort = true;
    ShowGoodsStatus(h.ctx);
    // By name the order is Арбуз, Груша, Яблоко, which is PLU 3, 1, 2. With the option off the
    // same set is sorted by PLU again.
    EXPECT_EQ(h.ctx.GoodsSet[0].PLU, 3);
    EXPECT_EQ(h.ctx.GoodsSet[2].PLU, 2);
    h.services.programOptions.CB_GoodSort = false;
    ShowGoodsStatus(h.ctx);
    EXPECT_EQ(h.ctx.GoodsSet[0].PLU, 1);
    EXPECT_EQ(h.ctx.GoodsSet[2].PLU, 3);
}

TEST(RowRefresh, GoodsAppendReplaceAndDelete)
{
    ScaleHarness h;
    RefreshGoodsRow(h.ctx, goods(7, "Сыр"), false);
    RefreshGoodsRow(h.ctx, goods(3, "Хлеб"), false);
    // PLU 7 is already held, so its record is replaced and the set stays at two rows.
    RefreshGoodsRow(h.ctx, goods(7, "Сыр твёрдый", 77), false);
    ASSERT_EQ(h.ctx.GoodsSet.size(), 2u);
    EXPECT_EQ(h.ctx.GoodsSet[0].PLU, 3); // sorted after every refresh
    EXPECT_EQ(h.ctx.GoodsSet[1].Name.str(), "Сыр твёрдый");
    // The search by code sees the replaced record at its place after sorting.
    EXPECT_EQ(FindGoodsByCode(h.ctx.GoodsSet, 77), 1);
    EXPECT_EQ(h.services.goodsStatus, " Товары : записей: 2, пустых: 3 PLU: 3..7");

    // A deletion goes by the PLU alone, so the name and code of the record passed in do not
    // matter.
    RefreshGoodsRow(h.ctx, goods(3), true);
    RefreshGoodsRow(h.ctx, goods(99), true); // not held: nothing at all happens
    ASSERT_EQ(h.ctx.GoodsSet.size(), 1u);
    EXPECT_EQ(h.services.goodsStatus, " Товары : записей: 1, пустых: 0 PLU: 7..7");
    // Additions and replacements are reported as changed rows. The deletion goes to
    // goodsRowRemoved instead.
    EXPECT_EQ(h.services.callsTo("goodsRowsChanged"), (std::vector<std::string>{"7", "3", "7"}));
    EXPECT_EQ(h.services.callsTo("goodsRowRemoved"), (std::vector<std::string>{"3"}));
    // Three additions or replacements and one deletion. The PLU that was not held did not rebuild
    // the line.
    EXPECT_EQ(h.services.countOf("setGoodsStatusLine"), 4u);
}

TEST(RowRefresh, EmptyMessageIsRemovedWhateverTheFlag)
{
    ScaleHarness h;
    RefreshMessageRow(h.ctx, message(4, "Состав: мука"), false);
    RefreshMessageRow(h.ctx, message(2, "Хранить в холоде"), false);
    ASSERT_EQ(h.ctx.MessageSet.size(), 2u);

    // Lines of blanks only count as empty; a ninth line is not looked at.
    auto blank = message(4, "    ");
    blank.Message.S[8] = "девятая";
    RefreshMessageRow(h.ctx, blank, false);
    ASSERT_EQ(h.ctx.MessageSet.size(), 1u);
    EXPECT_EQ(h.ctx.MessageSet[0].Number, 2);
    EXPECT_EQ(h.services.callsTo("messageRowRemoved"), (std::vector<std::string>{"4"}));

    // An empty message that is not held changes nothing.
    RefreshMessageRow(h.ctx, message(5), false);
    EXPECT_EQ(h.ctx.MessageSet.size(), 1u);
    // Two additions and one removal. The empty message that was not held added no call.
    EXPECT_EQ(h.services.countOf("setMessagesStatusLine"), 3u);

    // The other way round: with the flag set, a message is removed although it has text.
    RefreshMessageRow(h.ctx, message(2, "ещё текст"), true);
    EXPECT_TRUE(h.ctx.MessageSet.empty());
    EXPECT_TRUE(h.services.messagesStatusNoData);
}

TEST(RowRefresh, BatchSortsRecountsAndRefreshesOnceAtTheEnd)
{
    ScaleHarness h;
    RefreshGoodsRow(h.ctx, goods(50, "старый"), false);
    // Drops the calls of the preparing refresh, so the list below holds those of the batch alone.
    h.services.calls.clear();
    {
        RowRefreshBatch batch(h.ctx);
        // The numbers run downwards, so the set is out of order until the batch sorts it. PLU 50
        // is already held and is replaced, so the loop ends with 100 rows and not 101.
        for (int plu = 100; plu >= 1; --plu)
            RefreshGoodsRow(h.ctx, goods(plu, "товар", plu * 10), false);
        {
            // The end of an inner batch must not reach the windows, as the outer one is still
            // open.
            RowRefreshBatch inner(h.ctx);
            RefreshGoodsRow(h.ctx, goods(40), true);
            RefreshMessageRow(h.ctx, message(1, "текст"), false);
        }
        // Nothing reached the windows yet; lookups already see the changes.
        EXPECT_TRUE(h.services.calls.empty());
        EXPECT_EQ(h.ctx.GoodsSet.size(), 99u);
        EXPECT_EQ(FindGoodsByPLU(h.ctx.GoodsSet, 50), 0); // replaced in place
        // Code 10 belongs to PLU 1, which was added last. It sits in the last of 99 rows because
        // nothing has been sorted yet.
        EXPECT_EQ(FindGoodsByCode(h.ctx.GoodsSet, 10), 98);
        EXPECT_EQ(FindGoodsByPLU(h.ctx.GoodsSet, 40), -1);
    }
    // Each set gets one status line and one row report, the goods before the messages. The row
    // reported is the last one touched: PLU 40, even though it was deleted.
    EXPECT_EQ(
        h.services.calls,
        (std::vector<std::string>{
            "setGoodsStatusLine( Товары : записей: 99, пустых: 1 PLU: 1..100, false)", "goodsRowsChanged(40)",
            "setMessagesStatusLine( Сообщения : записей: 1, пустых: 0  PLU: 1..1, false)",
            "messageRowsChanged(1)"}));
    EXPECT_EQ(h.ctx.GoodsSet[0].PLU, 1);
    // With PLU 40 gone, rows from 39 on hold the PLU two above their position: row 49 is PLU 51,
    // and PLU 100 is found at 98.
    EXPECT_EQ(h.ctx.GoodsSet[49].Name.str(), "товар");
    EXPECT_EQ(FindGoodsByPLU(h.ctx.GoodsSet, 100), 98);

    // A batch that changed nothing tells the windows nothing.
    h.services.calls.clear();
    {
        RowRefreshBatch batch(h.ctx);
        // Deleting a PLU that is not held leaves the batch with nothing to report.
        RefreshGoodsRow(h.ctx, goods(12345), true);
    }
    EXPECT_TRUE(h.services.calls.empty());
}

} // namespace
