#include "scale/records/flat_key_map.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace {

using vendrok::scale::FlatKeyMap;

// Inserts and erases against std::map, with keys drawn from a small range and
// from multiples of 4096 (which share their low bits), so probe runs collide
// and wrap around the table.
TEST(FlatKeyMap, AgreesWithStdMapUnderInsertsAndErases)
{
    std::mt19937 rng(99);
    FlatKeyMap<int> map;
    std::map<std::int32_t, int> model;
    auto key = [&] {
        const int k = std::uniform_int_distribution<int>(-300, 300)(rng);
        return rng() % 2 ? k : k * 4096;
    };
    for (int step = 0; step < 20000; ++step) {
        const std::int32_t k = key();
        if (rng() % 3 == 0) {
            map.erase(k);
            model.erase(k);
        } else {
            bool inserted = false;
            int& value = map.findOrInsert(k, step, inserted);
            EXPECT_EQ(inserted, !model.contains(k));
            if (inserted)
                model[k] = step;
            EXPECT_EQ(value, model[k]);
        }
        ASSERT_EQ(map.size(), model.size());
        const std::int32_t probe = key();
        const int* found = map.find(probe);
        ASSERT_EQ(found != nullptr, model.contains(probe)) << probe;
        if (found) {
            ASSERT_EQ(*found, model[probe]);
        }
    }
    for (const auto& [k, v] : model)
        ASSERT_EQ(*map.find(k), v);
    map.clear();
    EXPECT_EQ(map.find(0), nullptr);
    EXPECT_EQ(map.size(), 0u);
}

} // namespace
