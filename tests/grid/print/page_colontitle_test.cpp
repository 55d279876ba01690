#include "grid/print/page_colontitle.h"
#include "grid/print/page_colontitle_draw.h"
#include "grid/print/print_cell_text.h"
#include "grid/print/print_macros.h"
#include "platform/ui/print/page_recording.h"

#include <QFontMetrics>
#include <QImage>
#include <gtest/gtest.h>

namespace vendrok::grid {
namespace {

// Headers measured on a recorded page, that is at the printer's 600 dpi.
class Colontitle : public testing::Test {
protected:
    void SetUp() override
    {
        canvas = &pages.startPage();
        header.Font = QFont(QStringLiteral("DejaVu Sans"), 8);
        canvas->setFont(header.Font);
        line = QFontMetrics(header.Font, canvas->device()).height();
        leading = std::max(0, QFontMetrics(header.Font, canvas->device()).leading());
    }
    void TearDown() override { pages.finish(); }
    int measure(bool isHeader = true)
    {
        return DrawPageColontitle(*canvas, QRect(100, 100, 4000, 0), header, isHeader, true, macros, {});
    }

    ui::PageRecording pages;
    QPainter* canvas = nullptr;
    TPageColontitle header;
    PageMacros macros;
    int line = 0;
    int leading = 0;
};

TEST_F(Colontitle, RoomTakenByTextsAndRules)
{
    const int u20 = 600 / 20, u30 = 600 / 30;
    EXPECT_EQ(measure(), 0);
    header.LineType = TPageColontitleLineType::pcltSingleLine;
    EXPECT_EQ(measure(), u20); // a rule alone
    header.RightText = QStringList{QStringLiteral("Страница &[Page]")};
    EXPECT_EQ(measure(), line + leading + u20 + u20);
    header.LineType = TPageColontitleLineType::pcltDoubleLine;
    EXPECT_EQ(measure(false), line + leading + u20 + u20 + u30);
    // Two lines on the left: the tallest of the three texts counts.
    header.LineType = TPageColontitleLineType::pcltNon;
    header.LeftText = QStringList{QStringLiteral("первая"), QStringLiteral("вторая")};
    EXPECT_EQ(measure(), 2 * line + leading + u20);
}

TEST(PrintCellText, MeasuresLinesLeadingAndMarginsAndDrawsNothingThen)
{
    QImage image(400, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    const QFontMetrics fm(painter.font(), painter.device());
    PrintTextParams p;
    p.CalcRect = true;
    p.DY = 3;
    // Line heights are whole pixels, rounded up.
    EXPECT_NEAR(PrintCellText(painter, QRect(0, 0, 400, 0), QStringLiteral("одна"), p),
                fm.height() + std::max(0, fm.leading()) + 6, 1);
    EXPECT_NEAR(PrintCellText(painter, QRect(0, 0, 400, 0), QStringLiteral("одна\nдве"), p) -
                    PrintCellText(painter, QRect(0, 0, 400, 0), QStringLiteral("одна"), p),
                fm.lineSpacing(), 1);
    // Word wrap in a narrow rectangle makes more lines.
    p.MultiLine = true;
    EXPECT_GT(PrintCellText(painter, QRect(0, 0, 60, 0), QStringLiteral("слово слово слово"), p),
              2 * fm.height());
    EXPECT_EQ(image.pixel(10, 10), qRgb(255, 255, 255));
    // An ampersand prints as itself.
    EXPECT_EQ(PrintTextWidth(painter, QStringLiteral("&&[Page]")),
              fm.horizontalAdvance(QStringLiteral("&&[Page]")));
}

TEST(PrintCellText, NegativeMarginsCentreOverTheWiderGroupAndClipToTheRectangle)
{
    QImage image(400, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 12));
    PrintTextParams p;
    p.Alignment = ui::taCenter;
    // The right half of a group 400 wide, shown in a band from x = 200.
    p.LeftMarg = -200;
    PrintCellText(painter, QRect(200, 0, 200, 60), QStringLiteral("ГРУППА"), p);
    painter.end();
    int minX = 400;
    for (int x = 0; x < 400; ++x)
        for (int y = 0; y < 60; ++y)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                minX = std::min(minX, x);
    // The text is centred on 200: only its right half shows, from 200 on.
    EXPECT_EQ(minX, 200);
}

} // namespace
} // namespace vendrok::grid
