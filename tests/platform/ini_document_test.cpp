/*
 * Exercises an INI document held in memory: parsing bytes, looking up values, editing and turning
 * the result back into bytes. Apart from the first test, which reads a fixture from disk, the
 * tests start from a literal or an empty document. Edits are mostly checked by comparing the whole
 * serialized output, so line order, spelling and line ends are pinned along with the values. Texts
 * go in as ordinary strings, while the serialized bytes are Windows-1251.
 */
#include "platform/ini_document.h"

#include "support/paths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace {

using vendrok::platform::IniDocument;

std::string readFixture(const char* name)
{
    // Binary mode keeps a platform from translating line ends, so the mix of CR LF and LF-only
    // lines reaches the parser as stored.
    std::ifstream in(vendrok::test::dataPath(std::string("ini/") + name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct ReadCase {
    const char* section;
    const char* key;
    // std::nullopt means the key is not found, which differs from a key that is present with an
    // empty value.
    std::optional<std::string> expected;
};

TEST(IniDocument, HandWrittenFileReadsLikeThePrivateProfileFunctions)
{
    const IniDocument doc = IniDocument::parse(readFixture("hand-written.ini"));
    const ReadCase cases[] = {
        {"TF_Param", "FormVersion", "0"},              // blanks around name and value
        {"tf_param", "cas_ip_or_com", "192.168.0.10"}, // case, LF-only line, quotes dropped
        {"TF_Param", "CAS_Port_Value", "8080"},        // single quotes dropped
        {"TF_Param", "Quoted", "\"\""},                // one pair dropped of two
        {"TF_Param", "Half", "\"abc"},                 // an unmatched quote stays
        {"TF_Param", "DUP", "first"},                  // the first of duplicate keys
        {"TF_Param", "Empty", ""},
        {"TF_Param", "NoEquals line", std::nullopt}, // a line without "=" is no key
        {"TF_Param", "ключкириллица", "Значение"},   // Cyrillic folds too
        {"TF_Param", "Late", std::nullopt},          // the duplicate section is not read
        {"ВЕСЫ", "ёЛКА", "1"},
        {"Missing", "FormVersion", std::nullopt},
    };
    for (const ReadCase& c : cases)
        EXPECT_EQ(doc.value(c.section, c.key), c.expected) << c.section << "/" << c.key;
    // Where value() gives std::nullopt, readString() gives the caller's fallback.
    EXPECT_EQ(doc.readString("Missing", "Key", "fallback"), "fallback");
    // Each name comes back once and in the spelling of the file, although the lookups above used
    // other cases and the file repeats a section.
    EXPECT_EQ(doc.sectionNames(), (std::vector<std::string>{"TF_Param", "Весы"}));
}

TEST(IniDocument, UntouchedDocumentWritesBackItsOwnBytes)
{
    // The comment, the padded key, the line without "=" and the quoted empty value would all be
    // lost or altered if the output were rebuilt from parsed names and values.
    const std::string bytes = "; note\r\n[A]\r\n  x = 1 \r\n\r\nodd line\r\n[B]\r\ny=\"\"\r\n";
    IniDocument doc = IniDocument::parse(bytes);
    EXPECT_FALSE(doc.modified());
    EXPECT_EQ(doc.serialize().bytes, bytes);
    // LF-only ends and a missing last end come back as CR LF.
    EXPECT_EQ(IniDocument::parse("[A]\nx=1").serialize().bytes, "[A]\r\nx=1\r\n");
}

TEST(IniDocument, WritesKeepOrderAndAppendWhereThePrivateProfileFunctionsDo)
{
    IniDocument doc = IniDocument::parse("[A]\r\nFirst=1\r\nSecond=2\r\n\r\n[B]\r\nOther=x\r\n");
    doc.writeString("a", "SECOND", "two"); // replaced in place, spelling kept
    doc.writeString("A", "Third", "3");    // after the last key, before the blank line
    doc.writeString("C", "New", "n");      // a new section at the end
    // Section B is no longer the last one here, since C was added just before, so the new key has
    // to go in after Other=x and ahead of [C].
    doc.writeInteger("B", "Count", -7);
    EXPECT_TRUE(doc.modified());
    EXPECT_EQ(doc.serialize().bytes,
              "[A]\r\nFirst=1\r\nSecond=two\r\nThird=3\r\n\r\n[B]\r\nOther=x\r\nCount=-7\r\n"
              "[C]\r\nNew=n\r\n");
    EXPECT_EQ(doc.keyNames("A"), (std::vector<std::string>{"First", "Second", "Third"}));
}

TEST(IniDocument, FileIsWindows1251AndNamesFoldCyrillicCase)
{
    // Both writes must meet in one entry: the first sets the spelling of section and key, the
    // second, in the opposite case, changes only the value.
    IniDocument doc;
    doc.writeString("Весы", "Ёмкость", "Значение");
    doc.writeString("ВЕСЫ", "ёМКОСТЬ", "Другое");
    EXPECT_EQ(doc.serialize().bytes,
              "[\xC2\xE5\xF1\xFB]\r\n\xA8\xEC\xEA\xEE\xF1\xF2\xFC=\xC4\xF0\xF3\xE3\xEE\xE5\r\n");
    // A character without a Windows-1251 code is written as '?' and counted.
    doc.writeString("Весы", "Знак", "€✓");
    // Only the check mark counts, because the euro sign has a code in Windows-1251.
    EXPECT_EQ(doc.serialize().replaced, 1u);
}

TEST(IniDocument, LineBreaksAndNulInTextsBecomeBlanksAndInjectNothing)
{
    IniDocument doc;
    // The explicit length of 23 is needed because a string built from the bare literal would end
    // at the NUL and drop the final z. Each CR, LF or NUL turns into one blank, so the CR LF after
    // "a" gives two.
    doc.writeString("S", "Key", std::string("a\r\nInjected=1\n[Other]\0z", 23));
    // Section and key names get the same treatment as values; a raw line break in either would
    // split its line.
    doc.writeString("S\nT", "K\r2", "v");
    const std::string bytes = doc.serialize().bytes;
    EXPECT_EQ(bytes, std::string("[S]\r\nKey=a  Injected=1 [Other] z\r\n[S T]\r\nK 2=v\r\n"));
    // Parsing the output again shows that the would-be key and section stayed part of the value.
    const IniDocument back = IniDocument::parse(bytes);
    EXPECT_FALSE(back.hasKey("S", "Injected"));
    EXPECT_FALSE(back.hasSection("Other"));
}

TEST(IniDocument, EraseSectionRemovesEveryCopyAndAWriteBringsItBackAtTheEnd)
{
    // The two copies differ in case and stand on either side of [Main], so erasing must fold case
    // and go on past the first match.
    IniDocument doc = IniDocument::parse("[L]\r\nItem0=a\r\n[Main]\r\nX=1\r\n[l]\r\nItem1=b\r\n");
    doc.eraseSection("L");
    EXPECT_FALSE(doc.hasSection("L"));
    doc.writeString("L", "Count", "1");
    EXPECT_EQ(doc.serialize().bytes, "[Main]\r\nX=1\r\n[L]\r\nCount=1\r\n");
    doc.deleteKey("Main", "x");
    EXPECT_FALSE(doc.hasKey("Main", "X"));
}

TEST(IniDocument, IntegersReadAsDecimalOrHexadecimal)
{
    // Hexadecimal covers all 32 bits, so 0XFFFFFFFF reads as -1, whereas decimal 2147483648 is one
    // above the signed maximum and gives the default. Trailing characters (12x) and a prefix
    // without digits (0x) also give the default, not a partial number.
    const IniDocument doc =
        IniDocument::parse("[N]\r\na=12\r\nb= -5 \r\nc=0x1F\r\nd=0XFFFFFFFF\r\ne=abc\r\nf=\r\n"
                           "g=2147483648\r\nh=-2147483648\r\ni=12x\r\nj=0x\r\n");
    const std::pair<const char*, int> cases[] = {{"a", 12}, {"b", -5}, {"c", 31},      {"d", -1},
                                                 {"e", 99}, {"f", 99}, {"g", 99},      {"h", INT32_MIN},
                                                 {"i", 99}, {"j", 99}, {"missing", 99}};
    // The default 99 is not the value of any readable key, so getting it proves that the text was
    // rejected or the key was missing.
    for (const auto& [key, expected] : cases)
        EXPECT_EQ(doc.readInteger("N", key, 99), expected) << key;
}

} // namespace
