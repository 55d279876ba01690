/*
 * Checks a font object that tells its owner of changes, and the text measuring done with it.
 * Heights are given as negative pixel counts and sizes as points, and the pixels per inch convert
 * between the two. The last test takes a font to a PDF printer and compares its line height with
 * that on a screen image.
 */
#include "platform/ui/text/font.h"
#include "platform/ui/text/text_layout.h"
#include "platform/ui/text/text_metrics.h"

#include "support/temp_dir.h"
#include "support_qt/image_probe.h"
#include "support_qt/test_font.h"

#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <gtest/gtest.h>

namespace vendrok::ui {
namespace {

TEST(Font, TellsItsOwnerOfEveryRealChange)
{
    Font font(test::testFont());
    int notices = 0;
    font.setOnChange([&notices] { ++notices; });
    font.setColor(clRed);
    font.setColor(clRed);
    EXPECT_EQ(notices, 1);
    font.setHeight(-16);
    EXPECT_EQ(notices, 2);
    font.setSize(font.Size()); // the same height
    EXPECT_EQ(notices, 2);
    font.setStyle(Font::fsBold | Font::fsItalic);
    EXPECT_EQ(notices, 3);
    EXPECT_TRUE(font.qfont().bold());
    EXPECT_TRUE(font.qfont().italic());

    Font copy(font); // the look, not the notice
    copy.setColor(clBlue);
    EXPECT_EQ(notices, 3);
    // Assigning a font to itself changes nothing, so the owner hears nothing.
    font.Assign(font);
    EXPECT_EQ(notices, 3);
    // The copy differs in its colour alone, which is enough for a notice.
    font.Assign(copy);
    EXPECT_EQ(notices, 4);
    EXPECT_EQ(font.color(), clBlue);
}

TEST(Font, HeightAndSizeFollowThePixelsPerInch)
{
    Font font(test::testFont());
    font.setPixelsPerInch(96);
    font.setSize(10);
    // 10 points are 10 * 96 / 72 = 13.3 pixels, rounded to 13. On the way back 13 * 72 / 96 = 9.75
    // rounds to 10, so the size survives the trip.
    EXPECT_EQ(font.Height(), -13);
    EXPECT_EQ(font.Size(), 10);
    EXPECT_DOUBLE_EQ(font.qfont().pointSizeF(), 9.75); // 13 pixels at 96 per inch
    font.setHeight(-16);
    EXPECT_EQ(font.Size(), 12);
}

TEST(TextMetrics, GivesHeightLeadingAndAverageWidth)
{
    // Only measured against, never drawn on, so one pixel is enough.
    const QImage device = test::blankImage(1, 1);
    const TextMetrics tm = textMetrics(test::testFont(), &device);
    EXPECT_EQ(tm.height, 15);
    EXPECT_EQ(tm.ascent, 12);
    EXPECT_EQ(tm.descent, 3);
    EXPECT_EQ(tm.internalLeading, 2); // 15 less the em of 13
    EXPECT_EQ(tm.averageCharWidth, 8);
    EXPECT_EQ(tm.overhang, 0);
}

// On a PDF at printer resolution the font keeps its physical size, and the
// routine measures in the printer's own units.
TEST(Font, KeepsItsSizeOnAPrinter)
{
    test::TempDir dir;
    const QString path = QString::fromStdString((dir.path() / "page.pdf").string());
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    Font font(test::testFont());
    font.setPixelsPerInch(96);
    font.setHeight(-13);

    QPainter p(&printer);
    font.applyTo(p);
    const TextMeasure measure(p);
    const QImage screen = test::blankImage(1, 1);
    const int screenLine = TextMeasure(font.qfont(), &screen).lineHeight();
    // The screen's line height scaled to the printer's resolution, less a tenth as tolerance
    // because the two need not scale exactly.
    EXPECT_GT(measure.lineHeight(), screenLine * printer.logicalDpiY() / 96 * 9 / 10);
    TextFormat f;
    f.wordBreak = true;
    const QString text = QStringLiteral("AB CD EF");
    // Room for AB CD but not for EF, so the text must take two lines. The extra pixel keeps
    // rounding from breaking the first line early.
    const int width = TextMeasure::pixels(measure.width("AB CD")) + 1;
    EXPECT_EQ(drawText(p, QRect(100, 100, width, 10000), text, f), 2 * measure.lineHeight());
    EXPECT_EQ(measureText(measure, width, text, f).height, 2 * measure.lineHeight());
    // Finishes the PDF; the size of its file is read only after that.
    p.end();
    EXPECT_GT(QFileInfo(path).size(), 0);
}

} // namespace
} // namespace vendrok::ui
