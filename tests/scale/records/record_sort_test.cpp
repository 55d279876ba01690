/*
 * Checks that goods are ordered by a text key of group, name and PLU or by PLU alone, and messages
 * by number, and that lookups then give the new positions. The tests append records out of order,
 * sort the set in place and read it back from the front. Where keys can tie, a spare field holds
 * the insertion position, so a swap of equal records shows.
 */
#include "platform/text_utils.h"
#include "scale/records/record_lookup.h"
#include "scale/records/record_sort.h"
#include "support/test_records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace vendrok::scale;

GoodsRecord goods(std::int32_t plu, std::string_view name = "", std::int32_t group = 0, std::int32_t code = 0)
{
    return vendrok::test::goodsRecord(
        {.PLU = plu, .Code = code, .Name = std::string(name), .GroupCode = group});
}

std::vector<std::int32_t> plus(const T_CAS_Array_Goods& set)
{
    std::vector<std::int32_t> out;
    for (const auto& r : set)
        out.push_back(r.PLU);
    return out;
}

std::vector<std::string> names(const T_CAS_Array_Goods& set)
{
    std::vector<std::string> out;
    for (const auto& r : set)
        out.push_back(r.Name.str());
    return out;
}

TEST(GoodsSortKey, GroupNameAndPlu)
{
    T_CAS_Array_Goods set;
    // The key is the group in nine digits, a blank, the trimmed name in capitals, the PLU in nine
    // digits and a closing blank. A negative group puts its sign before the nine digits: -3 gives
    // -000000003.
    set.append(goods(7, " \tЁлка зелёная\r", 12));
    set.append(goods(123456789, "ЁЖ И ЁЖИК", -3));
    EXPECT_EQ(GoodsSortKey(set, 0), "000000012 ЕЛКА ЗЕЛЁНАЯ000000007 ");
    // Only the first "Ё" is read as "Е".
    EXPECT_EQ(GoodsSortKey(set, 1), "-000000003 ЕЖ И ЁЖИК123456789 ");
}

TEST(SortGoodsByName, OrdersByGroupThenNameWithoutCaseThenPlu)
{
    T_CAS_Array_Goods set;
    set.append(goods(1, "ЯБЛОКО", 1));
    set.append(goods(2, "Ель", 1));
    set.append(goods(3, "Ёлка", 1));
    set.append(goods(4, "апельсин", 10));
    set.append(goods(5, "Апельсин", 2));
    set.append(goods(9, "ель", 1));
    set.append(goods(6, "№ 5", 2));    // "№" lies below the letters in the code page
    set.append(goods(8, "Zebra", 2));  // Latin before Cyrillic
    set.append(goods(7, "✓ знак", 2)); // no code in the page: after everything
    // Zero padding makes text order follow group numbers: 000000002 comes before 000000010, so
    // group 10 ends last. In group 1, "Ёлка" compares as "ЕЛКА" and precedes "ЕЛЬ"; "Ель" and
    // "ель" have equal names, so PLU 2 goes before PLU 9.
    SortGoodsByName(set);
    EXPECT_EQ(names(set), (std::vector<std::string>{"Ёлка", "Ель", "ель", "ЯБЛОКО", "Zebra", "№ 5",
                                                    "Апельсин", "✓ знак", "апельсин"}));
    EXPECT_EQ(FindGoodsByPLU(set, 4), 8);
}

TEST(SortGoodsByName, SingleRecordAndEmptySetStayAsTheyAre)
{
    T_CAS_Array_Goods empty;
    SortGoodsByName(empty);
    EXPECT_TRUE(empty.empty());
    T_CAS_Array_Goods one;
    one.append(goods(5, "x"));
    SortGoodsByName(one);
    EXPECT_EQ(plus(one), (std::vector<std::int32_t>{5}));
}

// Random sets with few distinct names, groups and PLUs: the sort must give
// the stable order of the keys under the code-page comparison.
TEST(SortGoodsByName, AgreesWithAStableSortOfTheKeys)
{
    // Several spellings give the same key text, such as "ель", "ель " and "  Ель". With equal
    // group and PLU they tie, and only a stable sort fixes their order.
    const std::vector<std::string> pool{"ель", "Ёлка",   "ЁЛКА",   "ель ", "  Ель", "zebra", "Zebra",
                                        "№1",  "яблоко", "ЯБЛОКО", "",     "✓",     "ёж",    "ЕЖ"};
    std::mt19937 rng(7);
    for (int round = 0; round < 20; ++round) {
        T_CAS_Array_Goods set;
        const int n = std::uniform_int_distribution<int>(0, 300)(rng);
        for (int i = 0; i < n; ++i)
            set.append(goods(std::uniform_int_distribution<int>(-5, 30)(rng), pool[rng() % pool.size()],
                             std::uniform_int_distribution<int>(0, 3)(rng), i));
        std::vector<std::pair<std::string, std::int32_t>> expected; // key, Code (the original position)
        // Keys must be taken before the set is sorted, while index and Code still agree.
        for (std::size_t i = 0; i < set.size(); ++i)
            expected.emplace_back(GoodsSortKey(set, i), set[i].Code);
        std::stable_sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) {
            return vendrok::platform::compareWindows1251(a.first, b.first) < 0;
        });
        SortGoodsByName(set);
        ASSERT_EQ(set.size(), expected.size());
        for (std::size_t i = 0; i < set.size(); ++i)
            ASSERT_EQ(set[i].Code, expected[i].second) << "round " << round << " at " << i;
    }
}

TEST(SortGoodsByPLU, SignedNumbersWithDuplicatesKeepTheirOrder)
{
    T_CAS_Array_Goods set;
    // Codes number the records as appended, so the three records with PLU 5 must come out as codes
    // 1, 3, 6. The -1 must come first, which an unsigned comparison would not give.
    for (auto [plu, code] : {std::pair{5, 1}, {-1, 2}, {5, 3}, {2147483647, 4}, {0, 5}, {5, 6}})
        set.append(goods(plu, "", 0, code));
    SortGoodsByPLU(set);
    EXPECT_EQ(plus(set), (std::vector<std::int32_t>{-1, 0, 5, 5, 5, 2147483647}));
    EXPECT_EQ(set[2].Code, 1);
    EXPECT_EQ(set[3].Code, 3);
    EXPECT_EQ(set[4].Code, 6);
    EXPECT_EQ(FindGoodsByPLU(set, 5), 2);
    EXPECT_EQ(FindGoodsByCode(set, 4), 5);
}

TEST(SortMessages, ByNumber)
{
    T_CAS_Array_Mess set;
    for (int n : {30, 2, 30, 1}) {
        MessageRecord m;
        m.Number = n;
        // The size before the append is the record's original position: the two messages numbered
        // 30 hold "0" and "2" and must stay in that order.
        m.S[0] = std::to_string(set.size());
        set.append(m);
    }
    SortMessages(set);
    std::vector<std::string> order;
    for (const auto& m : set)
        order.push_back(std::to_string(m.Number) + ":" + m.S[0].str());
    EXPECT_EQ(order, (std::vector<std::string>{"1:3", "2:1", "30:0", "30:2"}));
    EXPECT_EQ(FindMessageByNumber(set, 30), 2);
}

} // namespace
