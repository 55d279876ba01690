/*
 * Checks two small helpers: TextBeforeSecondDot, which trims a path and cuts its last component
 * before a second dot, and UsedPluSet, which collects numbers in use and returns the lowest free
 * one.
 */
#include "exchange/data_format/output_file_name.h"
#include "exchange/data_loader/used_plu_set.h"

#include <gtest/gtest.h>

namespace {

using vendrok::exchange::TextBeforeSecondDot;

TEST(OutputFileName, CutBeforeTheSecondDotOfTheFileNameOnly)
{
    EXPECT_EQ(TextBeforeSecondDot("цены.txt.bdt"), "цены.txt");
    EXPECT_EQ(TextBeforeSecondDot("  цены.txt \r"), "цены.txt");
    EXPECT_EQ(TextBeforeSecondDot("цены"), "цены");
    EXPECT_EQ(TextBeforeSecondDot("/home/op/v1.2/data.d/цены.txt.bdt"), "/home/op/v1.2/data.d/цены.txt");
    EXPECT_EQ(TextBeforeSecondDot("/home/op/v1.2/цены"), "/home/op/v1.2/цены");
    // The folders hold two dots, but e.f has just one, so nothing is cut.
    EXPECT_EQ(TextBeforeSecondDot("/a.b/c.d/e.f"), "/a.b/c.d/e.f");
    EXPECT_EQ(TextBeforeSecondDot("a..b"), "a.");
}

TEST(UsedPluSet, FirstFreeRisesAndEndsAtTheLimit)
{
    vendrok::exchange::UsedPluSet used;
    EXPECT_EQ(used.FirstFreePLU(), 1);
    used.add(1);
    used.add(2);
    used.add(4);
    // Numbers outside the searched range may be added and don't change the answer, which stays 3.
    used.add(0);
    used.add(-5);
    used.add(200000);
    EXPECT_EQ(used.FirstFreePLU(), 3);
    used.add(3);
    EXPECT_EQ(used.FirstFreePLU(), 5);
    for (int plu = 1; plu <= vendrok::exchange::UsedPluSet::kMaxFreePLU; ++plu)
        used.add(plu);
    // 0 means that no number is free, so a caller must not use it as a PLU.
    EXPECT_EQ(used.FirstFreePLU(), 0);
}

} // namespace
