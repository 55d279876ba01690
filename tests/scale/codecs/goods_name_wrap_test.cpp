/*
 * Checks how a goods name is broken into two lines, at a marker in the text or at a break
 * character. WrapGoodsName overwrites the two lines passed by reference, which are the record's,
 * and returns a second pair aligned to the requested width together with the joined name and the
 * marker position. The two pairs can differ, so each is compared by itself. Widths and positions
 * count characters, not bytes. Padding and the choice of width by model are tested separately at
 * the end.
 */
#include "scale/codecs/goods_name_wrap.h"
#include "scale/models/model_traits.h"

#include "platform/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace s = vendrok::scale;
using s::NameAlign::AsTyped;
using s::NameAlign::Centred;
using s::NameAlign::Left;
using s::NameAlign::MarkerTooFar;

std::string blanks(std::size_t n)
{
    return std::string(n, ' ');
}

// n counts repeats, not bytes: n Cyrillic letters give n characters but 2n bytes of UTF-8.
std::string repeat(std::string_view piece, std::size_t n)
{
    std::string out;
    for (std::size_t i = 0; i < n; ++i)
        out += piece;
    return out;
}

// line1 and line2 are the record's lines; result holds the joined name, the aligned pair and the
// one-based marker position, 0 when there is no marker.
struct WrapCase {
    const char* name;
    std::string text;
    std::int32_t mode;
    int width;
    std::string line1;
    std::string line2;
    s::TResultAlign result;
};

TEST(GoodsNameWrap, Table)
{
    const std::string cheese = "Сыр Российский"; // 14 characters
    const std::string weighed = "весовой";       // 7
    const std::string first19 = repeat("Ж", 19); // no break characters
    const std::string next20 = repeat("щ", 20);
    const std::string forty = first19 + " " + next20; // the blank at position 20
    const std::string long60 = repeat("Ю", 60);

    // Centring puts the odd blank on the right: 7 letters in 28 leave 21, split 10 and 11. The
    // marker position is counted before trimming, so "  Сыр | твёрдый " gives 7. A blank at W + 1
    // is swallowed, but the comma at 25 with W 24 opens the second line. Of 60 letters without a
    // break, 28 and 28 are kept and 4 are lost. At width 60 the record's lines are centred in 40
    // and the result's in 60.
    const WrapCase cases[] = {
        {"marker, centred",
         cheese + "|" + weighed,
         Centred,
         28,
         blanks(7) + cheese + blanks(7),
         blanks(10) + weighed + blanks(11),
         {cheese + " | " + weighed, blanks(7) + cheese + blanks(7), blanks(10) + weighed + blanks(11), 15}},
        {"marker, left-aligned",
         cheese + "|" + weighed,
         Left,
         28,
         cheese + blanks(14),
         weighed + blanks(21),
         {cheese + " | " + weighed, cheese + blanks(14), weighed + blanks(21), 15}},
        {"marker with a blank after it, text trimmed first",
         "  Сыр | твёрдый ",
         Left,
         28,
         "Сыр " + blanks(24),
         "твёрдый" + blanks(21),
         {"Сыр | твёрдый", "Сыр " + blanks(24), "твёрдый" + blanks(21), 7}},
        {"marker, kept as typed",
         " ab|cd",
         AsTyped,
         28,
         " abcd" + blanks(23),
         blanks(28),
         {" abcd" + blanks(23) + blanks(28), " abcd" + blanks(23), blanks(28), 4}},
        {"wrap at the last blank within W + 1",
         forty,
         Centred,
         28,
         first19 + " ",
         next20,
         {first19 + " " + next20, blanks(4) + first19 + blanks(5), blanks(4) + next20 + blanks(4), 0}},
        {"no break character: hard cut at W",
         long60,
         Left,
         28,
         repeat("Ю", 28),
         repeat("Ю", 28),
         {repeat("Ю", 28) + " " + repeat("Ю", 28), repeat("Ю", 28), repeat("Ю", 28), 0}},
        {"break character just past W",
         repeat("a", 28) + " bcd",
         Left,
         28,
         repeat("a", 28),
         "bcd" + blanks(25),
         {repeat("a", 28) + " bcd", repeat("a", 28), "bcd" + blanks(25), 0}},
        {"shorter than W: one line",
         cheese,
         Centred,
         28,
         cheese,
         "",
         {cheese + " ", blanks(7) + cheese + blanks(7), blanks(28), 0}},
        {"empty", "", Left, 28, blanks(28), blanks(28), {"", blanks(28), blanks(28), 0}},
        {"marker at 35 switches to mode 3",
         "Колбаса докторская высшего сорта|вареная",
         Centred,
         28,
         "Колбаса докторская высшего ",
         "сортавареная",
         {"Колбаса докторская высшего сортавареная", blanks(1) + "Колбаса докторская высшего" + blanks(1),
          blanks(8) + "сортавареная" + blanks(8), 33}},
        {"logo: W is 24",
         "Молоко пастеризованное жирное",
         Left,
         24,
         "Молоко пастеризованное" + blanks(2),
         "жирное" + blanks(18),
         {"Молоко пастеризованное   жирное", "Молоко пастеризованное" + blanks(2), "жирное" + blanks(18), 0}},
        {"break character past W is cut at W",
         "Молоко пастеризованное 3,2%",
         Left,
         24,
         "Молоко пастеризованное 3",
         ",2%" + blanks(21),
         {"Молоко пастеризованное 3 ,2%", "Молоко пастеризованное 3", ",2%" + blanks(21), 0}},
        {"CL width 60: result lines centred to 60, record lines at most 40",
         cheese + "|" + weighed,
         Centred,
         60,
         blanks(13) + cheese + blanks(13),
         blanks(16) + weighed + blanks(17),
         {cheese + " | " + weighed, blanks(23) + cheese + blanks(23), blanks(26) + weighed + blanks(27), 15}},
    };
    for (const auto& c : cases) {
        // Old text shows that both lines are overwritten, also where the second one ends up empty.
        std::string line1 = "old";
        std::string line2 = "old";
        const auto result = s::WrapGoodsName(c.text, line1, line2, c.mode, {c.width, "|"});
        EXPECT_EQ(line1, c.line1) << c.name;
        EXPECT_EQ(line2, c.line2) << c.name;
        EXPECT_EQ(result.JoinedName, c.result.JoinedName) << c.name;
        EXPECT_EQ(result.Line1, c.result.Line1) << c.name;
        EXPECT_EQ(result.Line2, c.result.Line2) << c.name;
        EXPECT_EQ(result.MarkerPos, c.result.MarkerPos) << c.name;
    }
}

// A CL width above 40 wraps the record's lines at 40 instead of letting the
// 40-character lines cut the words beyond.
TEST(GoodsNameWrap, WideClLinesWrapAtForty)
{
    // The blank at 36 is the last one within 41 characters, so six words go on the first line.
    // Trimming takes the final blank of the text, which leaves 35 characters and five blanks of
    // padding for the second.
    const std::string words = repeat("слово ", 12); // 72 characters
    std::string line1;
    std::string line2;
    s::WrapGoodsName(words, line1, line2, Left, {60, "|"});
    EXPECT_EQ(vendrok::platform::utf8Length(line1), 40u);
    EXPECT_EQ(line1, repeat("слово ", 6) + blanks(4));
    EXPECT_EQ(line2, repeat("слово ", 6).substr(0, repeat("слово ", 6).size() - 1) + blanks(5));

    // A marker at 42 would leave 41 characters for the first line.
    const std::string far = repeat("x", 41) + "|y";
    // The marker is taken out and the name wrapped as if it had none: 42 characters without a
    // blank are cut at 40, leaving "xy".
    const auto result = s::WrapGoodsName(far, line1, line2, Centred, {40, "|"});
    EXPECT_EQ(result.MarkerPos, 42);
    EXPECT_EQ(line1, repeat("x", 40));
    EXPECT_EQ(line2, "xy");
}

TEST(GoodsNameWrap, OtherMarkerCharacter)
{
    std::string line1;
    std::string line2;
    const auto result = s::WrapGoodsName("Чай¦зелёный", line1, line2, Left, {28, "¦"});
    // Three letters and then the marker, so 4; counted in bytes it would be 7, as each of these
    // letters takes two.
    EXPECT_EQ(result.MarkerPos, 4);
    EXPECT_EQ(line1, "Чай" + blanks(25));
    EXPECT_EQ(line2, "зелёный" + blanks(21));
    EXPECT_EQ(result.JoinedName, "Чай ¦ зелёный");
}

// A blank as the marker: trimming may take it away, which leaves no marker.
TEST(GoodsNameWrap, BlankMarker)
{
    std::string line1;
    std::string line2;
    const auto result = s::WrapGoodsName(" abc", line1, line2, Left, {28, " "});
    // Found at 1 in the untrimmed text, though trimming then removes it and the name goes on one
    // line.
    EXPECT_EQ(result.MarkerPos, 1);
    EXPECT_EQ(line1, "abc" + blanks(25));
    EXPECT_EQ(line2, blanks(28));
    s::WrapGoodsName("ab cd", line1, line2, Left, {28, " "});
    EXPECT_EQ(line1, "ab" + blanks(26));
    EXPECT_EQ(line2, "cd" + blanks(26));
}

TEST(GoodsNameWrap, PadNameLine)
{
    EXPECT_EQ(s::PadNameLine("  ab ", 6), "  ab  ");
    EXPECT_EQ(s::PadNameLine("abc", 6), " abc  ");
    // Text longer than the width comes back whole; PadNameLine does not cut.
    EXPECT_EQ(s::PadNameLine("abcdefg", 6), "abcdefg");
    EXPECT_EQ(s::PadNameLine("", 3), "   ");
}

TEST(GoodsNameWrap, LineWidthByModel)
{
    using s::ScaleModel;
    // The last argument is the CL width and has no effect on these LP models, which get 28, or 24
    // beside a logo. The CL models get it back unchanged, and a logo does not narrow the CL5000's
    // line.
    EXPECT_EQ(s::nameLineWidth(ScaleModel::LP16, false, 60), 28);
    EXPECT_EQ(s::nameLineWidth(ScaleModel::LP15, true, 60), 24);
    EXPECT_EQ(s::nameLineWidth(ScaleModel::CL5000, true, 60), 60);
    EXPECT_EQ(s::nameLineWidth(ScaleModel::CL3000, false, 40), 40);
}

} // namespace
