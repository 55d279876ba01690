#include "platform/text_utils.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace vendrok::platform;

TEST(TextUtils, TrimRemovesBlanksAndControlCharactersAtTheEnds)
{
    struct Case {
        std::string in, both, left, right;
    };
    const Case cases[] = {
        {"", "", "", ""},
        {" \t\r\n", "", "", ""},
        {"  a b  ", "a b", "a b  ", "  a b"},
        {"\x01Сыр\x1F", "Сыр", "Сыр\x1F", "\x01Сыр"},
        {"\xC2\xA0x\xC2\xA0", "\xC2\xA0x\xC2\xA0", "\xC2\xA0x\xC2\xA0",
         "\xC2\xA0x\xC2\xA0"}, // no-break space stays
        {"!x!", "!x!", "!x!", "!x!"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(trim(c.in), c.both) << c.in;
        EXPECT_EQ(trimView(c.in), c.both) << c.in;
        EXPECT_EQ(trimLeft(c.in), c.left) << c.in;
        EXPECT_EQ(trimRight(c.in), c.right) << c.in;
    }
}

TEST(TextUtils, CaseMappingFollowsWindows1251)
{
    const std::string lower = "abcxyz абвгдеёжзийклмнопрстуфхцчшщъыьэюя ђѓљњќћџўјґєїіѕ";
    const std::string upper = "ABCXYZ АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ ЂЃЉЊЌЋЏЎЈҐЄЇІЅ";
    EXPECT_EQ(upperCase(lower), upper);
    EXPECT_EQ(lowerCase(upper), lower);
    // Characters outside the code page, digits, signs and malformed bytes stay.
    const std::string other = "0-9 № € ß ѐѝ ÄΩ \xFF\xC3";
    EXPECT_EQ(upperCase(other), other);
    EXPECT_EQ(lowerCase("ÄΩ ЀЍ"), "ÄΩ ЀЍ");
}

TEST(TextUtils, ComparesByWindows1251Codes)
{
    // UTF-8 order would put "ё" (U+0451) after "я" (U+044F); in the code page
    // it lies below the alphabet (0xB8).
    EXPECT_LT(compareWindows1251("ё", "а"), 0);
    EXPECT_LT(compareWindows1251("Я", "а"), 0);
    EXPECT_LT(compareWindows1251("Z", "А"), 0);
    EXPECT_LT(compareWindows1251("№", "А"), 0); // 0xB9
    EXPECT_GT(compareWindows1251("я", "Ђ"), 0); // 0xFF > 0x80
    EXPECT_GT(compareWindows1251("€", "z"), 0); // 0x88
    EXPECT_GT(compareWindows1251("✓", "я"), 0); // no code: after everything
    EXPECT_LT(compareWindows1251("ab", "abc"), 0);
    EXPECT_EQ(compareWindows1251("Сыр", "Сыр"), 0);
    EXPECT_NE(compareWindows1251("Сыр", "сыр"), 0);
}

TEST(TextUtils, CaseInsensitiveComparison)
{
    EXPECT_TRUE(equalsIgnoreCase("Ёлка Tree", "ёЛКА tREE"));
    EXPECT_TRUE(equalsIgnoreCase("ЇЖАК", "їжак"));
    EXPECT_FALSE(equalsIgnoreCase("Ель", "Ёль"));
    EXPECT_FALSE(equalsIgnoreCase("abc", "ab"));
    EXPECT_LT(compareIgnoreCase("apple", "BANANA"), 0);
    EXPECT_LT(compareIgnoreCase("ёлка", "ЕЛЬ"), 0); // Ё (0xA8) before Е (0xC5)
    EXPECT_GT(compareIgnoreCase("яблоко", "Ель"), 0);
    EXPECT_EQ(compareIgnoreCase("", ""), 0);
}

// A sort takes each text's key once and compares the keys: they must order
// every pair as the comparisons do, in both cases. A key is the text's
// Windows-1251 bytes; 0xFF and characters the page lacks take four bytes.
TEST(TextUtils, OrderingKeysOrderAsTheComparisons)
{
    const auto key = [](std::string_view text, bool ignoreCase) {
        std::string out;
        appendOrderingKey(out, text, ignoreCase);
        return out;
    };
    EXPECT_EQ(key("Ёё№a", false), "\xA8\xB8\xB9\x61");
    EXPECT_EQ(key("ёa", true), "\xA8\x41");
    EXPECT_EQ(key("я", false), std::string("\xFF\0\0\0", 4));
    EXPECT_EQ(key("✓", false), std::string("\xFF\0\x27\x14", 4)); // U+2713: 0x100 + 0x2713 - 0xFF
    const auto sign = [](int r) { return (r > 0) - (r < 0); };
    const std::string texts[] = {"",     "a",    "ab",   "abc", "B",    "ё",     "Ё",    "е",     "а",
                                 "Я",    "я",    "Ђ",    "€",   "№",    "✓",     "Сыр",  "сыр",   "Сыр ",
                                 "ЇЖАК", "їжак", "ёлка", "ЕЛЬ", "\xff", "a\xff", "\xd0", "яблоко"};
    for (const auto& a : texts) {
        for (const auto& b : texts) {
            SCOPED_TRACE(a + " | " + b);
            EXPECT_EQ(sign(key(a, false).compare(key(b, false))), sign(compareWindows1251(a, b)));
            EXPECT_EQ(sign(key(a, true).compare(key(b, true))), sign(compareIgnoreCase(a, b)));
        }
    }
}

} // namespace
