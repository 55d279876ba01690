/*
 * Checks, without a window, how a record's style bits and the cell's state choose the colours and
 * the pictures of a table cell.
 */
#include "app/table_window/search_table.h"
#include "app/table_window/table_cell_look.h"

#include <gtest/gtest.h>

namespace vendrok::app {
namespace {

using namespace style_bits;

TEST(TableCellLook, StyleCurrentRecordAndFocusDecideTheColours)
{
    // The rows fix the precedence of the backgrounds: focus beats the current record, which beats
    // the group's or path's own colour. The mark changes only the font, so a marked current record
    // keeps kMarkedFont.
    const struct {
        int style;
        bool current, focused;
        std::int32_t font, background;
    } cases[] = {
        {Element, false, false, 0, -1},
        {Element | Marked, false, false, kMarkedFont, -1},
        {Group, false, false, 0, kGroupBackground},
        {Group | PathRow, false, false, 0, kPathBackground},
        {Element | Marked, true, false, kMarkedFont, kCurrentRecordBackground},
        {Group, true, true, 0, kFocusedCellBackground},
    };
    for (const auto& c : cases) {
        const CellLook look = cellLook(c.style, c.current, c.focused, false);
        EXPECT_EQ(look.font, c.font) << c.style;
        EXPECT_EQ(look.background, c.background) << c.style;
    }
    // Red is the lowest byte and blue the highest, so this colour is 0xD6FEFE.
    EXPECT_EQ(kGroupBackground, 254 | 254 << 8 | 214 << 16);
    EXPECT_EQ(kPathBackground, 253 | 233 << 8 | 172 << 16);
    EXPECT_TRUE(cellLook(Element, false, false, true).highlightWords);
}

TEST(TableCellLook, StyleColumnImages)
{
    EXPECT_EQ(styleImages(Element, false), (std::vector<int>{2}));
    EXPECT_EQ(styleImages(Element | Marked, false), (std::vector<int>{2, 3}));
    EXPECT_EQ(styleImages(Group, true), (std::vector<int>{0, 4}));
    // The mark takes the place of picture 4, which the unmarked group has with the same second
    // argument, and is not added to it.
    EXPECT_EQ(styleImages(Group | Marked, true), (std::vector<int>{0, 3}));
    EXPECT_EQ(styleImages(Group | PathRow, true), (std::vector<int>{1}));
}

} // namespace
} // namespace vendrok::app
