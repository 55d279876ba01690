#include "platform/code_page.h"
#include "platform/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace vendrok::platform;

struct Step {
    char32_t cp;
    std::size_t bytes;
};

std::vector<Step> decodeAll(std::string_view text)
{
    std::vector<Step> out;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t start = pos;
        const char32_t cp = nextUtf8(text, pos);
        out.push_back({cp, pos - start});
    }
    return out;
}

bool operator==(const Step& a, const Step& b)
{
    return a.cp == b.cp && a.bytes == b.bytes;
}

// Every malformed byte is one replacement character, whatever follows it.
TEST(Utf8, DecodesWellFormedAndReplacesMalformedBytesOneByOne)
{
    constexpr char32_t R = kReplacementChar;
    const struct {
        std::string_view text;
        std::vector<Step> steps;
    } cases[] = {
        {"a\x7F", {{'a', 1}, {0x7F, 1}}},
        {"\xC2\x80\xD0\xAF\xDF\xBF", {{0x80, 2}, {0x42F, 2}, {0x7FF, 2}}},
        {"\xE2\x82\xAC\xF0\x9F\x98\x80", {{0x20AC, 3}, {0x1F600, 4}}},
        {"\xC0\x80", {{R, 1}, {R, 1}}},                         // overlong
        {"\xC1\xBF", {{R, 1}, {R, 1}}},                         // overlong
        {"\xE0\x80\x80", {{R, 1}, {R, 1}, {R, 1}}},             // overlong
        {"\xED\xA0\x80", {{R, 1}, {R, 1}, {R, 1}}},             // surrogate
        {"\xF4\x90\x80\x80", {{R, 1}, {R, 1}, {R, 1}, {R, 1}}}, // above U+10FFFF
        {"\xF5\x80", {{R, 1}, {R, 1}}},
        {"\xD0\x41", {{R, 1}, {'A', 1}}}, // no continuation byte
        {"\x80z", {{R, 1}, {'z', 1}}},    // stray continuation byte
        {"x\xD0", {{'x', 1}, {R, 1}}},    // cut at the end
        {"\xE2\x82", {{R, 1}, {R, 1}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decodeAll(c.text), c.steps) << testing::PrintToString(std::string(c.text));
}

TEST(Utf8, LengthAndCutsCountCharacters)
{
    const std::string_view text = "Ёж\xFF"
                                  "ab"; // 2 two-byte, 1 malformed, 2 ASCII
    EXPECT_EQ(utf8Length(text), 5u);
    EXPECT_EQ(utf8Offset(text, 1), 2u);
    EXPECT_EQ(utf8Offset(text, 3), 5u);
    EXPECT_EQ(utf8Offset(text, 5), text.size());
    EXPECT_EQ(utf8Offset(text, 99), text.size());
    EXPECT_EQ(utf8Left("abc", 3), "abc");
    EXPECT_EQ(utf8Left("abc", 2), "ab");
    EXPECT_EQ(utf8Mid(text, 1, 3), "ж\xFF"
                                   "a");
}

// The bytes of a text encoded one character at a time, and how many had no code.
std::pair<std::string, std::size_t> oneByOne(std::string_view text)
{
    std::string bytes;
    std::size_t replaced = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const int code = windows1251Code(nextUtf8(text, pos));
        bytes += code >= 0 ? static_cast<char>(code) : '?';
        replaced += code >= 0 ? 0 : 1;
    }
    return {bytes, replaced};
}

// Long ASCII runs, Cyrillic, characters without a code and malformed bytes,
// from every starting byte, appended behind what the string held.
TEST(Utf8, EncodingOfMixedTextsFromEveryOffset)
{
    std::string text;
    for (int round = 0; round < 3; ++round)
        text += "abcdefghijk\xD0\x9F\xD1\x80\xD0\xB8\xE2\x98\x85"
                "0123456789ABCDEFG\xD1\x91\xFF";
    for (std::size_t from = 0; from < text.size(); ++from) {
        const std::string_view rest = std::string_view(text).substr(from);
        const auto [bytes, replaced] = oneByOne(rest);
        std::string out = "x";
        EXPECT_EQ(appendEncoded(CodePage::Windows1251, rest, out), replaced) << from;
        EXPECT_EQ(out, "x" + bytes) << from;
    }
}

} // namespace
