/*
 * Records pages through a painter that measures like a 600 dpi printer, then replays them onto
 * images or into a PDF. Starting a page closes the one before it and finish() closes the last, and
 * a page can be played only once it is closed. One test covers the print device on a machine
 * without printers.
 */
#include "platform/ui/print/page_recording.h"
#include "platform/ui/print/print_device.h"

#include "platform/ui/print/pdf_text.h"
#include "support/temp_dir.h"

#include <QFontMetrics>
#include <QImage>
#include <gtest/gtest.h>

namespace vendrok::ui {
namespace {

TEST(PageRecording, PagesMeasureAsThePrinterSoFontsFollowItsResolution)
{
    PageRecording pages;
    QPainter& p = pages.startPage();
    EXPECT_EQ(p.device()->logicalDpiX(), 600);
    EXPECT_EQ(p.device()->width(), 4676);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(10);
    p.setFont(font);
    // 10 points at 600 dpi are about 83 pixels; at screen resolution about 13.
    EXPECT_GT(QFontMetrics(p.font(), p.device()).height(), 70);
    pages.finish();
}

TEST(PageRecording, OpenPageIsNotPlayedAndPagesCountAsTheyStart)
{
    PageRecording pages;
    EXPECT_EQ(pages.pageCount(), 0);
    // Covers the page from its origin, so the small image turns black throughout once this page is
    // played.
    pages.startPage().fillRect(QRect(0, 0, 4676, 6744), Qt::black);
    EXPECT_EQ(pages.pageCount(), 1);
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The painter ends with this block, before the pixel is read.
        QPainter painter(&image);
        pages.play(painter, 1); // still open: nothing drawn
    }
    EXPECT_EQ(image.pixel(50, 50), qRgb(255, 255, 255));
    // Closes page 1, which makes it playable below.
    pages.startPage();
    EXPECT_EQ(pages.pageCount(), 2);
    {
        QPainter painter(&image);
        pages.play(painter, 1);
        pages.play(painter, 7); // outside: nothing
    }
    EXPECT_EQ(image.pixel(50, 50), qRgb(0, 0, 0));
    pages.finish();
}

TEST(PageRecording, PdfHoldsTheChosenRangeOfPagesAsText)
{
    test::TempDir dir;
    PageRecording pages;
    for (int n = 1; n <= 5; ++n) {
        QPainter& p = pages.startPage();
        p.setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
        p.drawText(QPoint(300, 300), QStringLiteral("Лист %1").arg(n));
    }
    pages.finish();
    const QString path = QString::fromStdString((dir / "out.pdf").string());
    // The range counts from 1 and includes both ends, so 2 to 3 gives two sheets.
    ASSERT_TRUE(writePdf(pages, path, 2, 3, QStringLiteral("проба")));
    const QStringList text = test::pdfPages(path);
    ASSERT_EQ(text.size(), 2);
    EXPECT_TRUE(text[0].contains(QStringLiteral("Лист 2")));
    EXPECT_TRUE(text[1].contains(QStringLiteral("Лист 3")));
    // Five pages were recorded, so a range from 6 to 9 holds none of them and the call reports
    // failure.
    EXPECT_FALSE(writePdf(pages, QString::fromStdString((dir / "none.pdf").string()), 6, 9, {}));
}

TEST(PrintDevice, WithoutPrintersMeasuresTheFixedSheetAndDoesNotPrint)
{
    // An empty list means no printers. The setting is static and would carry over into later
    // tests, so the last line takes it back with nullopt.
    PrintDevice::setInstalledPrintersForTest(QStringList{});
    PrintDevice device;
    EXPECT_FALSE(device.hasPrinter());
    EXPECT_EQ(device.metrics(), PageMetrics::noPrinter());
    EXPECT_EQ(device.metrics().fullPageWidth(), 4936);
    EXPECT_EQ(device.metrics().fullPageHeight(), 7044);
    PageRecording pages;
    pages.startPage();
    pages.finish();
    EXPECT_FALSE(device.print(pages, 1, 1));
    PrintDevice::setInstalledPrintersForTest(std::nullopt);
}

TEST(PageRecording, ReplaysOnePagePixelToOnePainterUnitWhateverTheDeviceResolution)
{
    PageRecording pages;
    pages.startPage().fillRect(QRect(0, 0, 1000, 1000), Qt::black);
    pages.finish();
    for (const int dpi : {72, 96, 300, 600}) {
        QImage image(200, 200, QImage::Format_RGB32);
        // Qt keeps the resolution in dots per metre, and an inch is 0.0254 m: 96 dpi gives 3780.
        image.setDotsPerMeterX(qRound(dpi / 0.0254));
        image.setDotsPerMeterY(qRound(dpi / 0.0254));
        image.fill(Qt::white);
        QPainter painter(&image);
        // The 1000 page units become 100 pixels, 0 to 99. The checks at 99 and 101 lie on either
        // side of that edge; if the resolution also scaled the page, one of them would fail.
        painter.scale(0.1, 0.1);
        pages.play(painter, 1);
        painter.end();
        EXPECT_EQ(image.pixel(99, 99), qRgb(0, 0, 0)) << dpi;
        EXPECT_EQ(image.pixel(101, 101), qRgb(255, 255, 255)) << dpi;
    }
}

} // namespace
} // namespace vendrok::ui
