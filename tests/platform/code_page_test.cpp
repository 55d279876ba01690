/*
 * Checks the conversion between UTF-8 text and two single-byte code pages, Windows-1251 and OEM
 * 866. A round trip over all 256 byte values shows that no two bytes share a character, and
 * samples with known codes show that the characters are the right ones. Encoding never fails: what
 * has no code becomes a question mark and is counted in replaced.
 */
#include "platform/code_page.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using vendrok::platform::CodePage;
using vendrok::platform::decode;
using vendrok::platform::encode;

class CodePageRoundTrip : public testing::TestWithParam<CodePage> {};

TEST_P(CodePageRoundTrip, EveryByteDecodesAndEncodesBackToItself)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    const std::string text = decode(GetParam(), all);
    const auto back = encode(GetParam(), text);
    EXPECT_EQ(back.bytes, all);
    EXPECT_EQ(back.replaced, 0u);
}

INSTANTIATE_TEST_SUITE_P(BothPages, CodePageRoundTrip,
                         testing::Values(CodePage::Windows1251, CodePage::Oem866), [](const auto& info) {
                             // Names each case after its page; test names may hold only letters,
                             // digits and underscores.
                             return info.param == CodePage::Windows1251 ? "Windows1251" : "Oem866";
                         });

TEST(CodePage, CyrillicInBothPages)
{
    EXPECT_EQ(encode(CodePage::Windows1251, "Ёлка Яя").bytes, "\xA8\xEB\xEA\xE0 \xDF\xFF");
    EXPECT_EQ(encode(CodePage::Oem866, "Ёлка Яя").bytes, "\xF0\xAB\xAA\xA0 \x9F\xEF");
    EXPECT_EQ(decode(CodePage::Oem866, "\x8F\xE0\xA8\xA2\xA5\xE2"), "Привет");
}

TEST(CodePage, CharacterWithoutCodeBecomesQuestionMarkAndIsCounted)
{
    const auto result = encode(CodePage::Windows1251, "a€b✓c\xFF");
    // The literal is split after \x88, as the b that follows would be read as one more hex digit.
    EXPECT_EQ(result.bytes, "a\x88"
                            "b?c?");
    EXPECT_EQ(result.replaced, 2u); // the check mark and the stray byte
    const auto oem = encode(CodePage::Oem866, "€");
    EXPECT_EQ(oem.bytes, "?");
    EXPECT_EQ(oem.replaced, 1u);
}

} // namespace

namespace {

TEST(CodePage, Windows1251CodeOfEveryCharacterOfThePage)
{
    using namespace vendrok::platform;
    for (int b = 0; b < 256; ++b) {
        const std::string text = decode(CodePage::Windows1251, std::string(1, static_cast<char>(b)));
        std::size_t pos = 0;
        EXPECT_EQ(windows1251Code(nextUtf8(text, pos)), b);
    }
    EXPECT_EQ(windows1251Code(U'✓'), -1);
    // U+0400 stands just before Ё, U+0401, which the page does have.
    EXPECT_EQ(windows1251Code(0x0400), -1);
}

} // namespace
