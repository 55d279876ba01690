#include "scale/records/record_lookup.h"
#include "support/test_records.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using namespace vendrok::scale;

GoodsRecord goods(std::int32_t plu, std::int32_t code = 0, const char* name = "")
{
    return vendrok::test::goodsRecord({.PLU = plu, .Code = code, .Name = name});
}

MessageRecord message(std::int32_t number)
{
    return vendrok::test::message(number, {});
}

long scanPLU(const T_CAS_Array_Goods& set, std::int32_t plu)
{
    if (plu < 1)
        return -1;
    for (std::size_t i = 0; i < set.size(); ++i)
        if (set[i].PLU == plu)
            return static_cast<long>(i);
    return -1;
}

long scanCode(const T_CAS_Array_Goods& set, std::int32_t code)
{
    for (std::size_t i = 0; i < set.size(); ++i)
        if (set[i].Code == code)
            return static_cast<long>(i);
    return -1;
}

TEST(RecordLookup, EmptySetsFindNothing)
{
    T_CAS_Array_Goods goodsSet;
    T_CAS_Array_Mess messageSet;
    EXPECT_EQ(FindGoodsByPLU(goodsSet, 1), -1);
    EXPECT_EQ(FindGoodsByCode(goodsSet, 0), -1);
    EXPECT_EQ(FindMessageByNumber(messageSet, 0), -1);
}

TEST(RecordLookup, FirstMatchAmongDuplicatesAndGaps)
{
    T_CAS_Array_Goods set;
    for (auto [plu, code] : {std::pair{5, 50}, {9, 0}, {5, 51}, {7, 50}, {0, 70}, {-3, -3}})
        set.append(goods(plu, code));
    EXPECT_EQ(FindGoodsByPLU(set, 5), 0);
    EXPECT_EQ(FindGoodsByPLU(set, 7), 3);
    EXPECT_EQ(FindGoodsByPLU(set, 6), -1);
    // Numbers below 1 find nothing, even where a record holds them.
    EXPECT_EQ(FindGoodsByPLU(set, 0), -1);
    EXPECT_EQ(FindGoodsByPLU(set, -3), -1);
    // Any code is searched, 0 and negative too.
    EXPECT_EQ(FindGoodsByCode(set, 0), 1);
    EXPECT_EQ(FindGoodsByCode(set, 50), 0);
    EXPECT_EQ(FindGoodsByCode(set, -3), 5);
    EXPECT_EQ(FindGoodsByCode(set, 1), -1);

    T_CAS_Array_Mess messages;
    for (int n : {3, 1, 3, 0})
        messages.append(message(n));
    EXPECT_EQ(FindMessageByNumber(messages, 3), 0);
    EXPECT_EQ(FindMessageByNumber(messages, 0), 3);
    EXPECT_EQ(FindMessageByNumber(messages, 2), -1);
}

TEST(RecordLookup, FollowsRemovalsReplacementsAndReorders)
{
    T_CAS_Array_Goods set;
    for (int plu : {1, 2, 2, 3})
        set.append(goods(plu, plu * 10));
    ASSERT_EQ(FindGoodsByPLU(set, 2), 1);

    set.removeAt(1); // the first 2 goes: the second one moves up to 1
    EXPECT_EQ(FindGoodsByPLU(set, 2), 1);
    EXPECT_EQ(FindGoodsByPLU(set, 3), 2);

    set.replace(1, goods(4, 40)); // the last PLU 2 becomes 4
    EXPECT_EQ(FindGoodsByPLU(set, 2), -1);
    EXPECT_EQ(FindGoodsByPLU(set, 4), 1);
    EXPECT_EQ(FindGoodsByCode(set, 20), -1);
    EXPECT_EQ(FindGoodsByCode(set, 40), 1);

    set.update(0, [](GoodsRecord& r) { r.Code = 40; }); // now the first code 40
    EXPECT_EQ(FindGoodsByCode(set, 40), 0);
    EXPECT_EQ(FindGoodsByCode(set, 10), -1);

    const std::vector<std::uint32_t> reversed{2, 1, 0};
    set.reorder(reversed);
    EXPECT_EQ(FindGoodsByPLU(set, 3), 0);
    EXPECT_EQ(FindGoodsByPLU(set, 1), 2);
    EXPECT_EQ(FindGoodsByCode(set, 40), 1);

    set.clear();
    EXPECT_EQ(FindGoodsByPLU(set, 3), -1);
    set.append(goods(3));
    EXPECT_EQ(FindGoodsByPLU(set, 3), 0);
}

// Random edits, each followed by lookups that must agree with a linear scan.
void checkRandomEdits(int spread)
{
    std::mt19937 rng(20240305);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    T_CAS_Array_Goods set;
    auto anyPosition = [&] { return static_cast<std::size_t>(pick(0, static_cast<int>(set.size()) - 1)); };
    for (int step = 0; step < 4000; ++step) {
        const int op = pick(0, 9);
        if (op <= 3 || set.empty()) {
            set.append(goods(pick(-2, spread), pick(-2, spread)));
        } else if (op == 4) {
            set.removeAt(anyPosition());
        } else if (op == 5) {
            set.removeAt(set.size() - 1);
        } else if (op <= 7) {
            set.replace(anyPosition(), goods(pick(-2, spread), pick(-2, spread)));
        } else if (op == 8) {
            set.update(anyPosition(), [&](GoodsRecord& r) { r.Code = pick(-2, spread); });
        } else if (step % 4 == 0) { // rare: a reorder sends the indexes to a rebuild
            std::vector<std::uint32_t> order(set.size());
            for (std::uint32_t i = 0; i < order.size(); ++i)
                order[i] = i;
            std::shuffle(order.begin(), order.end(), rng);
            set.reorder(order);
        }
        if (step % 97 == 0 && pick(0, 20) == 0)
            set.clear();
        for (int probe = 0; probe < 3; ++probe) {
            // Keys held and keys not held.
            const int key = probe == 0 || set.empty() ? pick(-3, spread + 1) : set[anyPosition()].PLU;
            ASSERT_EQ(FindGoodsByPLU(set, key), scanPLU(set, key)) << "step " << step << " PLU " << key;
            ASSERT_EQ(FindGoodsByCode(set, key), scanCode(set, key)) << "step " << step << " code " << key;
            ASSERT_EQ(set.countByCode(key),
                      static_cast<std::size_t>(std::count_if(set.begin(), set.end(),
                                                             [&](const auto& r) { return r.Code == key; })))
                << "step " << step << " code " << key;
        }
    }
}

// Few distinct keys: duplicates abound, and removing or replacing the first
// of them sends the index to a rebuild. Many: keys are mostly unique, so most
// changes are followed in place over long runs of edits.
TEST(RecordLookup, AgreesWithLinearScanUnderRandomEdits)
{
    for (const int spread : {40, 5000}) {
        SCOPED_TRACE(spread);
        checkRandomEdits(spread);
    }
}

// The range delete's pattern: each PLU looked up and removed, lowest first,
// with appends in between.
TEST(RecordLookup, FollowsRemovalsFromTheFront)
{
    T_CAS_Array_Goods set;
    for (int plu = 1; plu <= 300; ++plu)
        set.append(goods(plu, 1000 + plu));
    ASSERT_EQ(FindGoodsByPLU(set, 300), 299);
    for (int plu = 1; plu <= 200; ++plu) {
        const long at = FindGoodsByPLU(set, plu);
        ASSERT_EQ(at, 0) << plu;
        set.removeAt(static_cast<std::size_t>(at));
        ASSERT_EQ(FindGoodsByCode(set, 1000 + plu + 1), 0) << plu;
        if (plu % 50 == 0)
            set.append(goods(1000 + plu, plu));
    }
    EXPECT_EQ(set.size(), 104u);
    EXPECT_EQ(FindGoodsByPLU(set, 300), 99);
    EXPECT_EQ(FindGoodsByPLU(set, 1200), 103);
    EXPECT_EQ(FindGoodsByCode(set, 150), 102);
    EXPECT_EQ(FindGoodsByPLU(set, 150), -1);
}

// A row refresh puts or removes the first record with a number. Inside a
// bulk operation the removals are only marked and closed up at the next read:
// every read must then show exactly what removing them one by one gives,
// duplicates and their order included.
TEST(RecordSet, MarkedRemovalsReadAsRemovedOneByOne)
{
    std::mt19937 rng(7);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    T_CAS_Array_Goods set;
    std::vector<GoodsRecord> model;
    const auto modelFirst = [&](std::int32_t plu) {
        return std::find_if(model.begin(), model.end(), [&](const auto& r) { return r.PLU == plu; });
    };
    for (int step = 0; step < 6000; ++step) {
        const auto record = goods(pick(1, 60), step); // the code tells records apart
        if (pick(0, 3) == 0) {                        // a file load may bring a number twice
            set.append(record);
            model.push_back(record);
            continue;
        }
        const bool remove = pick(0, 2) != 0;
        const bool later = pick(0, 5) != 0;
        const auto it = modelFirst(record.PLU);
        using Change = T_CAS_Array_Goods::Change;
        const Change expected = it == model.end() ? (remove ? Change::None : Change::Appended)
                                                  : (remove ? Change::Removed : Change::Replaced);
        if (it == model.end()) {
            if (!remove)
                model.push_back(record);
        } else if (remove) {
            model.erase(it);
        } else {
            *it = record;
        }
        ASSERT_EQ(set.putByNumber(record, remove, later), expected) << "step " << step;
        ASSERT_EQ(set.size(), model.size()) << "step " << step;
        if (pick(0, 15) != 0)
            continue; // let marked removals pile up
        const int key = pick(0, 61);
        const auto withCode =
            std::find_if(model.begin(), model.end(), [&](const auto& r) { return r.Code == step; });
        ASSERT_EQ(FindGoodsByCode(set, step),
                  withCode == model.end() ? -1 : static_cast<long>(withCode - model.begin()))
            << "step " << step;
        ASSERT_EQ(FindGoodsByPLU(set, key),
                  modelFirst(key) == model.end() ? -1 : static_cast<long>(modelFirst(key) - model.begin()))
            << "step " << step;
        ASSERT_EQ(set.records().size(), model.size());
        for (std::size_t i = 0; i < model.size(); ++i) {
            ASSERT_EQ(set[i].PLU, model[i].PLU) << "step " << step << " at " << i;
            ASSERT_EQ(set[i].Code, model[i].Code) << "step " << step << " at " << i;
        }
    }
}

TEST(RecordSet, RecountsRangeAndGaps)
{
    T_CAS_Array_Goods set;
    set.recount();
    EXPECT_EQ(set.R1, 2147483647);
    EXPECT_EQ(set.R2, 0);
    EXPECT_EQ(set.Loaded, 0);
    EXPECT_EQ(set.Empty, 0);

    for (int plu : {9, 5, 7})
        set.append(goods(plu));
    set.recount();
    EXPECT_EQ(set.R1, 5);
    EXPECT_EQ(set.R2, 9);
    EXPECT_EQ(set.Loaded, 3);
    EXPECT_EQ(set.Empty, 2);

    // A single record is both the lowest and the highest.
    T_CAS_Array_Mess one;
    one.append(message(42));
    one.recount();
    EXPECT_EQ(one.R1, 42);
    EXPECT_EQ(one.R2, 42);
    EXPECT_EQ(one.Empty, 0);

    // Extreme numbers do not overflow the gap count.
    T_CAS_Array_Goods wide;
    wide.append(goods(-2147483647 - 1));
    wide.append(goods(2147483647));
    wide.recount();
    EXPECT_EQ(wide.Empty, 2147483647);
}

} // namespace
