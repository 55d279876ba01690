/*
 * Checks how column numbers become letters and how letters and row join into an address.
 */
#include "app/spreadsheet/column_letter.h"

#include <gtest/gtest.h>

namespace {

using vendrok::app::cellAddress;
using vendrok::app::ColumnLetter;

TEST(ColumnLetterTest, LettersOfColumnNumbersWithTheClamp)
{
    // Numbers outside the range are clamped: -5 and 0 give A, 703 gives ZZ like 702.
    const struct {
        int column;
        const char* letters;
    } cases[] = {{-5, "A"},  {0, "A"},   {1, "A"},   {25, "Y"},   {26, "Z"},   {27, "AA"},
                 {52, "AZ"}, {53, "BA"}, {78, "BZ"}, {701, "ZY"}, {702, "ZZ"}, {703, "ZZ"}};
    for (const auto& c : cases)
        EXPECT_EQ(ColumnLetter(c.column), c.letters) << c.column;
}

TEST(ColumnLetterTest, CellAddressIsLettersThenRow)
{
    // 28 is 26 + 2, hence AB.
    EXPECT_EQ(cellAddress(28, 9999), "AB9999");
}

} // namespace
