/*
 * Checks how macros in a page's header and footer texts are filled in. MakeMacroValues comes first
 * with the page count and a date and time, and ApplyPageMacros then needs only the text and the
 * page number. The plain replacement and the search for the page-count macro are tested directly,
 * without PageMacros.
 */
#include "grid/print/page_colontitle.h"
#include "grid/print/print_macros.h"
#include "platform/date_time.h"

#include <gtest/gtest.h>

namespace vendrok::grid {
namespace {

struct MacroCase {
    const char* text;
    const char* expected;
};

class PageMacroReplacement : public testing::TestWithParam<MacroCase> {};

TEST_P(PageMacroReplacement, ReplacesEveryMacroOnPageThreeOfSeven)
{
    PageMacros macros;
    // 5 March 2026, 14:07:09
    macros.MakeMacroValues(7, platform::encodeDateTime({2026, 3, 5, 14, 7, 9, 0}));
    EXPECT_EQ(macros.ApplyPageMacros(QString::fromUtf8(GetParam().text), 3).toStdString(),
              GetParam().expected);
}

// A second ampersand in front shields a macro: in the third case the first one stays as typed and
// the later one still becomes 3. Letter case is ignored here, and a form with a space or without
// its closing bracket is left alone.
INSTANTIATE_TEST_SUITE_P(
    Texts, PageMacroReplacement,
    testing::Values(MacroCase{"Страница &[Page] из &[Pages]", "Страница 3 из 7"},
                    MacroCase{"&[Page]&[Page]", "33"}, MacroCase{"&&[Page] и &[Page]", "&&[Page] и 3"},
                    MacroCase{"&&&[Page]", "&&&[Page]"}, MacroCase{"&[page] / &[PAGES]", "3 / 7"},
                    MacroCase{"&[Pages]&[Page]", "73"},
                    MacroCase{"&[ShortDate]|&[Date]", "05.03.2026|05.03.2026"},
                    MacroCase{"&[Time]", "14:07:09"}, MacroCase{"&[LongDate]", "5 марта 2026 г."},
                    MacroCase{"& [Page] &[Page", "& [Page] &[Page"}, MacroCase{"", ""}));

TEST(ReplaceMacroText, WithoutReplaceAllOnlyTheFirstIsReplacedAndCaseCountsWhenAsked)
{
    EXPECT_EQ(ReplaceMacroText("a&[X] b&[X]", "&[X]", "1", '&', 0), "a1 b&[X]");
    EXPECT_EQ(ReplaceMacroText("a&[x] b&[X]", "&[X]", "1", '&', rfReplaceAll), "a&[x] b1");
    EXPECT_EQ(ReplaceMacroText("a&[x] b&[X]", "&[X]", "1", '&', rfReplaceAll | rfIgnoreCase), "a1 b1");
}

TEST(UsesPagesMacro, OnlyTheExactLettersTriggerTheCount)
{
    TPageColontitle header, footer;
    EXPECT_FALSE(UsesPagesMacro(header, footer));
    // Unlike ApplyPageMacros, this check minds letter case.
    footer.CenterText = QStringList{"из &[pages]"};
    EXPECT_FALSE(UsesPagesMacro(header, footer));
    footer.CenterText = QStringList{"первая", "из &[Pages]"};
    EXPECT_TRUE(UsesPagesMacro(header, footer));
    // Emptied so that the header alone must give the answer.
    footer.CenterText.clear();
    header.LeftText = QStringList{"&[Pages]"};
    EXPECT_TRUE(UsesPagesMacro(header, footer));
}

} // namespace
} // namespace vendrok::grid
