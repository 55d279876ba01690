/*
 * Checks the helpers that turn stored numbers and message lines into display text. They take plain
 * values and return new strings, so the tests are mostly tables of input and expected output, with
 * non-ASCII cases to show that characters, not bytes, are handled.
 */
#include "platform/clock.h"
#include "scale/records/record_text.h"

#include <gtest/gtest.h>

namespace {

using namespace vendrok::scale;

TEST(RecordText, PricesAndWeights)
{
    struct Case {
        std::int32_t value;
        const char* price;
        const char* weight;
    };
    // The same integer is read with two decimals as a price and three as a weight: 12345 gives
    // 123.45 and 12.345.
    for (const auto& c : {
             Case{0, "0.00", "0.000"},
             Case{5, "0.05", "0.005"},
             Case{999, "9.99", "0.999"},
             Case{12345, "123.45", "12.345"},
             Case{123456, "1 234.56", "123.456"},
             // The sign leads the pattern, so the group blanks left of the
             // first digit stay after it.
             Case{-5, "-  0.05", "-  0.005"},
             Case{-123456789, "-1 234 567.89", "- 123 456.789"},
             Case{2147483647, "21 474 836.47", "2 147 483.647"},
         }) {
        EXPECT_EQ(PriceText(c.value), c.price) << c.value;
        EXPECT_EQ(WeightText(c.value), c.weight) << c.value;
    }
}

TEST(RecordText, SanitizeTurnsControlsNoBreakSpacesAndTheSeparatorIntoBlanks)
{
    // The literal is split because "\xA0e" would take the "e" as a further hex digit. CR and LF
    // give one blank each, the two-byte no-break space gives one, and existing double blanks stay.
    EXPECT_EQ(SanitizeText("a\tb\r\nc;d\xC2\xA0"
                           "e  f",
                           ";"),
              "a b  c d e  f");
    EXPECT_EQ(SanitizeText("Сыр;твёрдый\x01", ";"), "Сыр твёрдый ");
    EXPECT_EQ(SanitizeText("a;b|c", "|"), "a;b c");
    // A separator outside ASCII counts as one character.
    EXPECT_EQ(SanitizeText("a§b", "§"), "a b");
    EXPECT_EQ(SanitizeText("", ";"), "");
}

TEST(RecordText, CollapseBlanks)
{
    // Runs of blanks shrink to one, but the ends are not trimmed.
    EXPECT_EQ(CollapseBlanks("    "), " ");
    EXPECT_EQ(CollapseBlanks("  a  b c   "), " a b c ");
    EXPECT_EQ(CollapseBlanks("a\t\tb"), "a\t\tb");
    EXPECT_EQ(CollapseBlanks(""), "");
}

TEST(RecordText, StripLineMarker)
{
    struct Case {
        const char* text;
        const char* marker;
        const char* want;
    };
    // A marker goes together with one blank right after it; a blank before it stays. So "a|  b"
    // keeps one of its two blanks.
    for (const auto& c : {
             Case{"Сыр |твёрдый", "|", "Сыр твёрдый"},
             Case{"Сыр| твёрдый", "|", "Сыртвёрдый"},
             Case{"|||", "|", ""},
             Case{"| | |", "|", ""},
             Case{"a|  b", "|", "a b"},
             Case{"Сыр¦ твёрдый", "¦", "Сыртвёрдый"},
             Case{"без маркера", "|", "без маркера"},
         }) {
        EXPECT_EQ(StripLineMarker(c.text, c.marker), c.want) << c.text;
    }
}

TEST(RecordText, ReplaceFirstCharAndSmallHelpers)
{
    EXPECT_EQ(ReplaceFirstChar("Ё", "Е", "ЁЛКА ЁЖ"), "ЕЛКА ЁЖ");
    EXPECT_EQ(ReplaceFirstChar("x", "y", "abc"), "abc");
    EXPECT_EQ(YesNoText(1), "Да");
    EXPECT_EQ(YesNoText(0), "Нет");
    EXPECT_EQ(ChooseText(false, "a", "b"), "b");
    vendrok::platform::ManualClock clock(45356.5);
    EXPECT_EQ(NowValue(clock), 45356.5);
}

TEST(RecordText, MessageTextOfTheFirstEightLines)
{
    MessageRecord m;
    EXPECT_EQ(MessageText(m, true), "");
    EXPECT_EQ(MessageText(m, false), "");

    m.S[0] = "  Состав:  мука,   ";
    m.S[1] = "вода  ";
    m.S[3] = "соль";
    m.S[8] = "девятая строка не показывается";
    // With true, lines are joined by "\r" and the empty third line keeps its place, while empty
    // lines after the last text are dropped. With false, one blank joins the lines and the empty
    // one adds nothing.
    EXPECT_EQ(MessageText(m, true), "Состав: мука,\rвода\r\rсоль");
    EXPECT_EQ(MessageText(m, false), "Состав: мука, вода соль");
}

} // namespace
