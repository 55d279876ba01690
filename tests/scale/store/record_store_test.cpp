#include "scale/context/set_status.h"
#include "scale/records/record_lookup.h"
#include "scale/store/record_store.h"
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

MessageRecord message(std::int32_t number, std::string_view line = "")
{
    return vendrok::test::message(number, {line});
}

// Puts the message as an LP 1.6(II) holds messages (the first 8 lines).
void keepMessageFor(RecordStore& store, const MessageRecord& m)
{
    store.keepMessage(m, ScaleModel::LP16);
}

// Puts the message as the harness's scale model holds messages.
void keep(ScaleHarness& h, const MessageRecord& m)
{
    h.ctx.Records.keepMessage(m, h.connectionSettings.connection().effectiveModel());
}

TEST(SetStatus, LinesForEmptyAndFilledSets)
{
    ScaleHarness h;
    h.ctx.Records.settleGoods();
    h.ctx.Records.settleMessages();
    EXPECT_EQ(h.status.goodsStatus, "Товаров: нет данных, сделайте загрузку из файла или из весов");
    EXPECT_TRUE(h.status.goodsStatusNoData);
    EXPECT_EQ(h.status.messagesStatus, "Сообщений: нет данных, сделайте загрузку из файла или из весов");
    EXPECT_EQ(h.ctx.Records.goods().R1, 2147483647);

    for (int plu : {9, 5, 7})
        h.ctx.Records.goodsToChange().append(goods(plu));
    for (int n : {3, 1})
        h.ctx.Records.messagesToChange().append(message(n));
    h.ctx.Records.settleGoods();
    h.ctx.Records.settleMessages();
    EXPECT_EQ(h.status.goodsStatus, " Товары : записей: 3, пустых: 2 PLU: 5..9");
    EXPECT_FALSE(h.status.goodsStatusNoData);
    EXPECT_EQ(h.status.messagesStatus, " Сообщения : записей: 2, пустых: 1  PLU: 1..3");
    EXPECT_FALSE(h.status.messagesStatusNoData);
    EXPECT_EQ(h.ctx.Records.goods()[0].PLU, 5);
    EXPECT_EQ(h.ctx.Records.messages()[0].Number, 1);

    // The scale server's folder follows the goods line while it works on one.
    h.ctx.ScaleFolder = "/srv/scales/shop1/";
    h.ctx.Records.settleGoods();
    EXPECT_EQ(h.status.goodsStatus, " Товары : записей: 3, пустых: 2 PLU: 5..9; Весы: /srv/scales/shop1/");
    h.ctx.ScaleFolder = "  ";
    EXPECT_EQ(goodsStatusText(h.ctx.Records.goods(), h.ctx.ScaleFolder),
              " Товары : записей: 3, пустых: 2 PLU: 5..9");
}

TEST(SetStatus, GoodsSortFollowsTheOption)
{
    ScaleHarness h;
    h.ctx.Records.goodsToChange().append(goods(2, "Яблоко"));
    h.ctx.Records.goodsToChange().append(goods(1, "Груша"));
    h.ctx.Records.goodsToChange().append(goods(3, "Арбуз"));
    h.optionsSource.programOptions.CB_GoodSort = true;
    h.ctx.Records.settleGoods();
    EXPECT_EQ(h.ctx.Records.goods()[0].PLU, 3);
    EXPECT_EQ(h.ctx.Records.goods()[2].PLU, 2);
    h.optionsSource.programOptions.CB_GoodSort = false;
    h.ctx.Records.settleGoods();
    EXPECT_EQ(h.ctx.Records.goods()[0].PLU, 1);
    EXPECT_EQ(h.ctx.Records.goods()[2].PLU, 3);
}

TEST(RecordStore, GoodsAppendReplaceAndDelete)
{
    ScaleHarness h;
    h.ctx.Records.putGoods(goods(7, "Сыр"));
    h.ctx.Records.putGoods(goods(3, "Хлеб"));
    h.ctx.Records.putGoods(goods(7, "Сыр твёрдый", 77));
    ASSERT_EQ(h.ctx.Records.goods().size(), 2u);
    EXPECT_EQ(h.ctx.Records.goods()[0].PLU, 3); // sorted after every refresh
    EXPECT_EQ(h.ctx.Records.goods()[1].Name.str(), "Сыр твёрдый");
    EXPECT_EQ(FindGoodsByCode(h.ctx.Records.goods(), 77), 1);
    EXPECT_EQ(h.status.goodsStatus, " Товары : записей: 2, пустых: 3 PLU: 3..7");

    h.ctx.Records.removeGoods(3);
    h.ctx.Records.removeGoods(99); // not held: nothing at all happens
    ASSERT_EQ(h.ctx.Records.goods().size(), 1u);
    EXPECT_EQ(h.status.goodsStatus, " Товары : записей: 1, пустых: 0 PLU: 7..7");
    EXPECT_EQ(h.calls.to("goodsRowsChanged"), (std::vector<std::string>{"7", "3", "7"}));
    EXPECT_EQ(h.calls.to("goodsRowRemoved"), (std::vector<std::string>{"3"}));
    EXPECT_EQ(h.calls.countOf("setGoodsStatusLine"), 4u);
}

TEST(RecordStore, EmptyMessageIsRemovedNotKept)
{
    ScaleHarness h;
    keep(h, message(4, "Состав: мука"));
    keep(h, message(2, "Хранить в холоде"));
    ASSERT_EQ(h.ctx.Records.messages().size(), 2u);

    // Lines of blanks only count as empty; a ninth line is not looked at.
    auto blank = message(4, "    ");
    blank.S[8] = "девятая";
    keep(h, blank);
    ASSERT_EQ(h.ctx.Records.messages().size(), 1u);
    EXPECT_EQ(h.ctx.Records.messages()[0].Number, 2);
    EXPECT_EQ(h.calls.to("messageRowRemoved"), (std::vector<std::string>{"4"}));

    // An empty message that is not held changes nothing.
    keep(h, message(5));
    EXPECT_EQ(h.ctx.Records.messages().size(), 1u);
    EXPECT_EQ(h.calls.countOf("setMessagesStatusLine"), 3u);

    h.ctx.Records.removeMessage(2);
    EXPECT_TRUE(h.ctx.Records.messages().empty());
    EXPECT_TRUE(h.status.messagesStatusNoData);
}

TEST(RecordStore, BatchSortsRecountsAndRefreshesOnceAtTheEnd)
{
    ScaleHarness h;
    h.ctx.Records.putGoods(goods(50, "старый"));
    h.calls.all.clear();
    {
        RecordStore::Batch batch(h.ctx.Records);
        for (int plu = 100; plu >= 1; --plu)
            h.ctx.Records.putGoods(goods(plu, "товар", plu * 10));
        {
            RecordStore::Batch inner(h.ctx.Records);
            h.ctx.Records.removeGoods(40);
            keep(h, message(1, "текст"));
        }
        // Nothing reached the windows yet; lookups already see the changes.
        EXPECT_TRUE(h.calls.all.empty());
        EXPECT_EQ(h.ctx.Records.goods().size(), 99u);
        EXPECT_EQ(FindGoodsByPLU(h.ctx.Records.goods(), 50), 0); // replaced in place
        EXPECT_EQ(FindGoodsByCode(h.ctx.Records.goods(), 10), 98);
        EXPECT_EQ(FindGoodsByPLU(h.ctx.Records.goods(), 40), -1);
    }
    EXPECT_EQ(h.calls.all, (std::vector<std::string>{
                               "setGoodsStatusLine( Товары : записей: 99, пустых: 1 PLU: 1..100, false)",
                               "goodsRowsChanged(40)",
                               "setMessagesStatusLine( Сообщения : записей: 1, пустых: 0  PLU: 1..1, false)",
                               "messageRowsChanged(1)"}));
    EXPECT_EQ(h.ctx.Records.goods()[0].PLU, 1);
    EXPECT_EQ(h.ctx.Records.goods()[49].Name.str(), "товар");
    EXPECT_EQ(FindGoodsByPLU(h.ctx.Records.goods(), 100), 98);

    // A batch that changed nothing tells the windows nothing.
    h.calls.all.clear();
    {
        RecordStore::Batch batch(h.ctx.Records);
        h.ctx.Records.removeGoods(12345);
    }
    EXPECT_TRUE(h.calls.all.empty());
}

} // namespace

namespace {

// Records every notice as "kind rows number".
struct NoticeLog final : RecordStoreObserver {
    std::vector<std::string> seen;
    void recordsChanged(const RecordStore& store, const RecordChange& change) override
    {
        const bool goods = change.kind == RecordKind::Goods;
        const char* rows = change.rows == RowChange::None      ? "none"
                           : change.rows == RowChange::Removed ? "removed"
                                                               : "changed";
        seen.push_back(std::string(goods ? "goods " : "messages ") + rows + " " +
                       std::to_string(change.number) + " of " +
                       std::to_string(goods ? store.goods().Loaded : store.messages().Loaded));
    }
};

TEST(RecordStore, OneNoticePerChangeAndOnePerSetAtTheOutermostBatchEnd)
{
    bool byName = false;
    RecordStore store([&] { return byName; });
    NoticeLog log;
    store.setObserver(&log);

    store.putGoods(goods(4, "Б"));
    store.putGoods(goods(2, "В"));
    store.removeGoods(9); // not held
    store.removeGoods(4);
    keepMessageFor(store, message(3, "текст"));
    keepMessageFor(store, message(3, " ")); // no text left: it goes
    EXPECT_EQ(log.seen, (std::vector<std::string>{"goods changed 4 of 1", "goods changed 2 of 2",
                                                  "goods removed 4 of 1", "messages changed 3 of 1",
                                                  "messages removed 3 of 0"}));
    log.seen.clear();
    {
        RecordStore::Batch outer(store);
        store.putGoods(goods(8, "А"));
        {
            RecordStore::Batch inner(store);
            store.putGoods(goods(6, "Г"));
            store.removeGoods(2);
        }
        EXPECT_TRUE(log.seen.empty());
        byName = true; // the order is asked for when the batch ends
    }
    EXPECT_EQ(log.seen, (std::vector<std::string>{"goods changed 2 of 2"}));
    ASSERT_EQ(store.goods().size(), 2u);
    EXPECT_EQ(store.goods()[0].PLU, 8); // "А" before "Г"

    // Settling again with the order unchanged keeps the set as it is; a
    // changed order sorts it anew.
    store.settleGoods();
    EXPECT_EQ(store.goods()[0].PLU, 8);
    byName = false;
    store.settleGoods();
    EXPECT_EQ(store.goods()[0].PLU, 6);
    EXPECT_EQ(log.seen.back(), "goods none 0 of 2");

    store.clearMessages();
    store.clearGoods();
    EXPECT_EQ(log.seen.back(), "goods changed 0 of 0");
    EXPECT_TRUE(store.goods().empty());
}

} // namespace

// Whole-set work inside a batch is settled and told once, at its end, with
// the row change that waited in it.
TEST(RecordStore, ASettleOrClearInsideABatchWaitsForItsEnd)
{
    RecordStore store([] { return false; });
    NoticeLog log;
    store.setObserver(&log);
    {
        RecordStore::Batch batch(store);
        store.putGoods(goods(5, "А"));
        store.goodsToChange().append(goods(3, "Б"));
        store.settleGoods();
        store.clearMessages();
        EXPECT_TRUE(log.seen.empty());
    }
    EXPECT_EQ(log.seen, (std::vector<std::string>{"goods changed 5 of 2", "messages changed 0 of 0"}));
    EXPECT_EQ(store.goods()[0].PLU, 3);
}

namespace {

// The PLUs and names of records, as read.
std::vector<std::string> shown(std::span<const GoodsRecord> records)
{
    std::vector<std::string> out;
    for (const GoodsRecord& record : records)
        out.push_back(std::to_string(record.PLU) + " " + record.Name.str());
    return out;
}

// The store with PLUs 1, 2 and 3, and an upload reading them in place, at
// its second record.
struct ReadInPlace {
    ReadInPlace()
    {
        for (const std::int32_t plu : {1, 2, 3})
            store.goodsToChange().append(goods(plu, "Товар " + std::to_string(plu)));
        store.settleGoods();
        reader.emplace(store);
        reader->reached(1);
    }
    RecordStore store{[] { return false; }};
    std::optional<RecordStore::GoodsReadInPlace> reader;
};

const std::vector<std::string> kAsGiven{"1 Товар 1", "2 Товар 2", "3 Товар 3"};

} // namespace

// The records an upload reads in place stay as they were, and where they
// were, whatever else changes the goods meanwhile: the change is made on the
// goods, which go on as a copy.
TEST(RecordStore, AnInPlaceReaderKeepsItsRecordsWhateverElseChangesTheGoods)
{
    struct Case {
        const char* name;
        std::function<void(RecordStore&)> change;
        std::vector<std::string> goodsAfter;
    };
    const Case cases[] = {
        {"a put further on",
         [](RecordStore& s) { s.putGoods(goods(3, "Другой")); },
         {"1 Товар 1", "2 Товар 2", "3 Другой"}},
        {"a put past the end",
         [](RecordStore& s) { s.putGoods(goods(9, "Новый")); },
         {"1 Товар 1", "2 Товар 2", "3 Товар 3", "9 Новый"}},
        {"a removal", [](RecordStore& s) { s.removeGoods(1); }, {"2 Товар 2", "3 Товар 3"}},
        {"a clear", [](RecordStore& s) { s.clearGoods(); }, {}},
        {"whole-set work", [](RecordStore& s) { s.goodsToChange().clear(); }, {}},
        {"a set put in place of it",
         [](RecordStore& s) {
             T_CAS_Array_Goods other;
             other.append(goods(7, "Чужой"));
             s.goodsToChange() = std::move(other);
         },
         {"7 Чужой"}},
        {"a removal in a batch",
         [](RecordStore& s) {
             RecordStore::Batch batch(s);
             s.removeGoods(2);
             s.putGoods(goods(4, "Четвёртый"));
         },
         {"1 Товар 1", "3 Товар 3", "4 Четвёртый"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReadInPlace r;
        const GoodsRecord* first = r.reader->records().data();
        EXPECT_FALSE(r.reader->goodsChanged());
        c.change(r.store);
        EXPECT_TRUE(r.reader->goodsChanged());
        EXPECT_EQ(shown(r.reader->records()), kAsGiven);
        EXPECT_EQ(r.reader->records().data(), first);
        EXPECT_EQ(shown(r.store.goods().records()), c.goodsAfter);
    }
}

// A sort the option asks for meanwhile reorders the goods, not the records
// in the reader's hands.
TEST(RecordStore, AnInPlaceReaderKeepsItsOrderThroughASort)
{
    bool byName = false;
    RecordStore store([&] { return byName; });
    for (const auto& [plu, name] : {std::pair{1, "Яблоки"}, {2, "Груши"}, {3, "Абрикосы"}})
        store.goodsToChange().append(goods(plu, name));
    store.settleGoods();
    RecordStore::GoodsReadInPlace reader(store);
    byName = true;
    store.settleGoods();
    EXPECT_TRUE(reader.goodsChanged());
    EXPECT_EQ(shown(reader.records()), (std::vector<std::string>{"1 Яблоки", "2 Груши", "3 Абрикосы"}));
    EXPECT_EQ(shown(store.goods().records()),
              (std::vector<std::string>{"3 Абрикосы", "2 Груши", "1 Яблоки"}));
}

// The reader's own writes put each record back at or before the one in hand:
// made where the records stand, no copy, and what it has still to read is
// as it was.
TEST(RecordStore, AWriteBackAtOrBeforeTheRecordInHandChangesTheRecordsInPlace)
{
    ReadInPlace r;
    const GoodsRecord* first = r.reader->records().data();
    r.store.putGoods(goods(2, "Товар 2 записан"));
    r.store.putGoods(goods(1, "Товар 1 записан"));
    EXPECT_EQ(r.store.goods().records().data(), first);
    EXPECT_FALSE(r.reader->goodsChanged());
    EXPECT_EQ(shown(r.reader->records()),
              (std::vector<std::string>{"1 Товар 1 записан", "2 Товар 2 записан", "3 Товар 3"}));
    // Once the reader lets go, nothing more is kept for it.
    r.reader.reset();
    r.store.putGoods(goods(3, "Товар 3 записан"));
    r.store.putGoods(goods(5, "Товар 5"));
    EXPECT_EQ(shown(r.store.goods().records()),
              (std::vector<std::string>{"1 Товар 1 записан", "2 Товар 2 записан", "3 Товар 3 записан",
                                        "5 Товар 5"}));
}
