/*
 * Runs a table of texts, caret positions and line widths through splitAtMarker and compares the
 * four results it returns. An accepted split puts the marker between the text before and after the
 * caret, with one blank on each side. A refused one adds no marker.
 */
#include "app/goods_editor/marker_split.h"

#include <gtest/gtest.h>

namespace {

using vendrok::app::splitAtMarker;

// The line marker typed at the caret: the first line may be as long as the
// scale's line, never longer.
TEST(MarkerSplit, FirstLineUpToTheLineWidth)
{
    struct Case {
        const char* name;
        QString text;
        // Counted in characters from the start of the text before the split, an older marker
        // included.
        int caret;
        int width;
        bool refused;
        QString result;
        // After an accepted split this is the first line's length without trailing blanks, plus
        // three for " | ": 6 + 3 = 9 for "Молоко".
        int resultCaret;
        // Only a flag: the 29-character second line passes width 28 yet stays whole in the result
        // text.
        bool secondCut;
    };
    // Each pair sits at a width and one past it, and Cyrillic letters count as one each.
    const QString a24(24, u'а');
    const QString a25(25, u'а');
    const QString a28(28, u'б');
    const QString a29(29, u'б');
    const QString a40(40, u'в');
    const QString a41(41, u'в');
    for (const Case& c : {
             Case{"typed at the end", QStringLiteral("Молоко"), 6, 28, false, QStringLiteral("Молоко | "), 9,
                  false},
             Case{"in the middle, blanks around", QStringLiteral("Молоко  3.2%"), 7, 28, false,
                  QStringLiteral("Молоко | 3.2%"), 9, false},
             Case{"an older marker goes", QStringLiteral("Мол | око 3.2%"), 10, 28, false,
                  QStringLiteral("Мол око | 3.2%"), 10, false},
             Case{"24 beside a logo", a24 + QStringLiteral("x"), 24, 24, false, a24 + QStringLiteral(" | x"),
                  27, false},
             Case{"25 beside a logo", a25, 25, 24, true, a25, 25, false},
             Case{"28 on an LP scale", a28, 28, 28, false, a28 + QStringLiteral(" | "), 31, false},
             Case{"29 on an LP scale", a29, 29, 28, true, a29, 29, false},
             Case{"40 on a CL scale", a40, 40, 40, false, a40 + QStringLiteral(" | "), 43, false},
             Case{"41 on a CL scale", a41, 41, 40, true, a41, 41, false},
             Case{"refused: the old marker goes, caret back by two", a29 + QStringLiteral(" | x"), 29, 28,
                  true, a29 + QStringLiteral(" x"), 27, false},
             Case{"second line longer than the width", QStringLiteral("Сыр ") + a29, 3, 28, false,
                  QStringLiteral("Сыр | ") + a29, 6, true},
         }) {
        // All rows share the checks below, so a failure needs the row's name to be traced.
        SCOPED_TRACE(c.name);
        const auto split = splitAtMarker(c.text, c.caret, QStringLiteral("|"), c.width);
        EXPECT_EQ(split.refused, c.refused);
        EXPECT_EQ(split.text, c.result);
        EXPECT_EQ(split.caret, c.resultCaret);
        EXPECT_EQ(split.secondLineCut, c.secondCut);
    }
}

} // namespace
