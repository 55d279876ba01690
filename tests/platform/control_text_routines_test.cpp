/*
 * Checks text helpers that take UTF-8 but count in characters, with positions starting at 1. The
 * word functions come in two kinds: NthWord and its relatives treat a run of delimiters as one
 * gap, while NextWord ends a word at each delimiter and moves the caller's position on. The XOR
 * coding works on Windows-1251 bytes and writes two hex digits for each.
 */
#include "platform/control_text_routines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace vendrok::platform;

TEST(ControlTextRoutines, CharactersAndReplacing)
{
    EXPECT_TRUE(AllCharsIn("", "01"));
    EXPECT_TRUE(AllCharsIn("1001", "01"));
    EXPECT_FALSE(AllCharsIn("102", "01"));
    EXPECT_TRUE(AllCharsIn("ёЁ", "Ёё"));
    EXPECT_EQ(ReplaceSubstr("aaa", "aa", "a"), "aa"); // replaced text is not scanned again
    EXPECT_EQ(ReplaceSubstr("a.b.c", ".", ".."), "a..b..c");
    EXPECT_EQ(ReplaceSubstr("abc", "", "x"), "abc");
    EXPECT_EQ(ReplaceSubstr("Весы Весы", "Весы", "Scale"), "Scale Scale");
    EXPECT_EQ(RemoveChars("1 234 567", U' '), "1234567");
    EXPECT_EQ(RemoveChars("ёжё", U'ё'), "ж");
    EXPECT_EQ(TrimBothBlanks("  a b \t "), "a b \t"); // blanks only, a tab stays
    EXPECT_EQ(TrimLeadBlanks("  x "), "x ");
    EXPECT_EQ(TrimTrailBlanks("  x "), "  x");
    EXPECT_EQ(TrimBothBlanks("   "), "");
    EXPECT_EQ(CharString(U'ж', 3), "жжж");
    EXPECT_EQ(CharString(U'x', 0), "");
}

TEST(ControlTextRoutines, WordsCountCharactersNotBytes)
{
    const std::string s = " ,Весы,, 12 ,x";
    EXPECT_EQ(CountWords(s, " ,"), 3);
    EXPECT_EQ(WordStartPos(1, s, " ,"), 3);
    // Four letters, two commas and a blank follow position 3, so 12 starts at 10; counted in bytes
    // it would be 14.
    EXPECT_EQ(WordStartPos(2, s, " ,"), 10);
    EXPECT_EQ(WordStartPos(4, s, " ,"), 0);
    EXPECT_EQ(NthWord(1, s, " ,"), "Весы");
    EXPECT_EQ(NthWord(3, s, " ,"), "x");
    EXPECT_EQ(NthWord(4, s, " ,"), "");
    EXPECT_EQ(CountWords("", " "), 0);
}

TEST(ControlTextRoutines, NextWordGivesAnEmptyWordForEachGap)
{
    const std::string s = "a,,bc,";
    int pos = 1;
    std::vector<std::string> words;
    // The position goes 1, 3, 4, 7: each call steps over one delimiter, and at the end it stays
    // put.
    while (pos <= 6)
        words.push_back(NextWord(s, pos, ","));
    EXPECT_EQ(words, (std::vector<std::string>{"a", "", "bc"}));
    EXPECT_EQ(pos, 7);
    EXPECT_EQ(NextWord(s, pos, ","), "");
    EXPECT_EQ(pos, 7);
}

TEST(ControlTextRoutines, XorHexCodingWorksOnWindows1251Bytes)
{
    EXPECT_EQ(XorHexEncode("", "AZ"), "415a");
    EXPECT_EQ(XorHexEncode("", "Я"), "df");
    EXPECT_EQ(XorHexEncode("k", "ab"), "0a09"); // 'a'^'k', 'b'^'k'
    EXPECT_EQ(XorHexDecode("k", "0a09"), "ab");
    EXPECT_EQ(XorHexDecode("", "zz41"), " A"); // a pair that is no number is a blank
    EXPECT_EQ(XorHexDecode("", "41F"), "A");   // the odd digit is ignored
    const std::string secret = "Пароль 1!";
    EXPECT_EQ(XorHexDecode("ключ", XorHexEncode("ключ", secret)), secret);
    // Nine characters give nine bytes and 18 digits, though the Cyrillic letters take two bytes
    // each in UTF-8.
    EXPECT_EQ(XorHexEncode("ключ", secret).size(), 2 * 9u);
}

} // namespace
