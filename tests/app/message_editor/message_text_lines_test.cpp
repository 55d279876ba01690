/*
 * Checks how a message text is split into displayed lines and cut down to what a scale model
 * allows. displayedLineTexts gives the wrapping at a fixed width, and the cap test feeds it the
 * text that dropLinesBeyond kept, with columns and lines taken from messageModelRules. The
 * expected lists are therefore displayed lines, not typed ones.
 */
#include "app/message_editor/message_model_rules.h"
#include "app/message_editor/message_text_lines.h"

#include <gtest/gtest.h>

namespace {

using namespace vendrok::app;
using vendrok::scale::ScaleModel;

QString lines(std::initializer_list<QString> list)
{
    return QStringList(list).join(u'\n');
}

// Lines are the memo's displayed lines: a paragraph wraps after the last
// blank that fits the width, or hard at the width.
TEST(MessageTextLines, WrapAtTheWidth)
{
    const QString word50(50, u'ж');
    EXPECT_EQ(displayedLineTexts(word50 + QStringLiteral("ab"), 50),
              (QStringList{word50, QStringLiteral("ab")}));
    // 45 letters, a blank and 8 letters make 54, four too many for 50: the break comes after the
    // blank, which stays at the end of the first line.
    EXPECT_EQ(displayedLineTexts(QString(45, u'a') + QStringLiteral(" bbbbbbbb"), 50),
              (QStringList{QString(45, u'a') + u' ', QStringLiteral("bbbbbbbb")}));
    EXPECT_EQ(displayedLineTexts(QString(54, u'a') + QStringLiteral("b"), 54),
              (QStringList{QString(54, u'a'), "b"}));
    // Empty lines count, and a break at the very end opens one more empty line, so this text shows
    // four.
    EXPECT_EQ(displayedLineTexts(QStringLiteral("a\n\nb\n"), 50), (QStringList{"a", "", "b", ""}));
    // An empty text still shows one empty line, not none.
    EXPECT_EQ(displayedLineTexts(QString(), 50), (QStringList{""}));
}

// The line cap by model: typed lines beyond it are dropped at once, wrapped
// lines counting as lines; Enter at the end of the last allowed line goes
// with its empty line.
TEST(MessageTextLines, CapByModel)
{
    struct Case {
        const char* name;
        ScaleModel model;
        QString typed;
        QStringList kept;
    };
    QStringList nine;
    QStringList twenty;
    // 1 to 9 go into both lists and 10 to 20 into twenty alone, so twenty holds 1 to 20 in order.
    for (int i = 1; i <= 20; ++i) {
        (i <= 9 ? nine : twenty) << QString::number(i);
        if (i <= 9)
            twenty << QString::number(i);
    }
    twenty.removeDuplicates();
    const QString long60(60, u'x');
    for (const Case& c : {
             Case{"LP 1.6: nine lines keep eight", ScaleModel::LP16, nine.join(u'\n'), nine.mid(0, 8)},
             Case{"CL5000: nine lines keep eight", ScaleModel::CL5000, nine.join(u'\n'), nine.mid(0, 8)},
             Case{"CL3000: twenty lines keep nineteen", ScaleModel::CL3000, twenty.join(u'\n'),
                  twenty.mid(0, 19)},
             Case{"CL5000J: Enter after line 8 goes", ScaleModel::CL5000J,
                  nine.mid(0, 8).join(u'\n') + QStringLiteral("\n"), nine.mid(0, 8)},
             Case{"LP 1.5: a 60-character line wraps at 50 and counts twice",
                  ScaleModel::LP15,
                  lines({long60, "2", "3", "4", "5", "6", "7", "8"}),
                  {QString(50, u'x'), QString(10, u'x'), "2", "3", "4", "5", "6", "7"}},
             Case{"CL5000: the same line wraps at 54",
                  ScaleModel::CL5000,
                  lines({long60, "2"}),
                  {QString(54, u'x'), QString(6, u'x'), "2"}},
             Case{"a wrapped last line is cut where it wraps",
                  ScaleModel::LP16,
                  lines({"1", "2", "3", "4", "5", "6", "7", QString(50, u'y') + QStringLiteral("zz")}),
                  {"1", "2", "3", "4", "5", "6", "7", QString(50, u'y')}},
         }) {
        SCOPED_TRACE(c.name);
        const MessageModelRules rules = messageModelRules(c.model);
        // The caret starts behind the last typed character; when lines are dropped it has to come
        // back inside the shorter text, which the last check of the loop wants.
        int caret = static_cast<int>(c.typed.size());
        const QString kept = dropLinesBeyond(c.typed, rules.columns, rules.lines, caret);
        // Split again at the same width, a line break left at the end of the kept text would show
        // as an extra empty line and fail here.
        EXPECT_EQ(displayedLineTexts(kept, rules.columns), c.kept);
        EXPECT_LE(caret, kept.size());
    }
}

TEST(MessageTextLines, ModelLimits)
{
    EXPECT_EQ(messageModelRules(ScaleModel::LP15).maxLength, 416);
    EXPECT_EQ(messageModelRules(ScaleModel::CL5000JR).columns, 50);
    EXPECT_EQ(messageModelRules(ScaleModel::CL5000).maxLength, 448);
    EXPECT_EQ(messageModelRules(ScaleModel::CL3000).lines, 19);
    EXPECT_EQ(memoLength(QStringLiteral("ab\ncd")), 6) << "a line break counts two";
}

} // namespace
