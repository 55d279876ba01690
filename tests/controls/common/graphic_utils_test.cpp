/*
 * Tests the drawing helpers by painting into small images in memory and reading single pixels
 * back, so no window is needed. Painting happens inside inner blocks, which end the painter before
 * the image is read. Expected values are worked out from the image sizes, or from font metrics
 * measured at run time. The remaining cases cover text shortening, glyph cells and the small
 * numeric helpers.
 */
#include "controls/common/graphic_utils.h"
#include "controls/common/max_min.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

using namespace vendrok::controls;
namespace ui = vendrok::ui;

// The distinct colours down the first column of an image, with their run
// lengths.
std::vector<std::pair<QRgb, int>> runsDown(const QImage& image)
{
    // A new entry starts whenever the colour changes, so a colour that returns further down is
    // listed again, not merged with its earlier run.
    std::vector<std::pair<QRgb, int>> runs;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb c = image.pixel(0, y);
        if (runs.empty() || runs.back().first != c)
            runs.push_back({c, 0});
        ++runs.back().second;
    }
    return runs;
}

TEST(GraphicUtils, GradientBandsAndTheRemainderStrip)
{
    // 100 rows in 32 bands give 3 rows each, 96 in all. The 4 left over are filled with the last
    // colour, which makes the final run 7 rows long.
    QImage image(4, 100, QImage::Format_RGB32);
    {
        QPainter p(&image);
        FillGradientRect(p, image.rect(), ui::clBlack, ui::clWhite, gdTopToBottom, 32);
    }
    auto runs = runsDown(image);
    ASSERT_EQ(runs.size(), 32u) << "the last band and the 4-pixel strip share the last colour";
    EXPECT_EQ(runs.front().second, 3);
    EXPECT_EQ(runs.back().first, qRgb(255, 255, 255));
    EXPECT_EQ(runs.back().second, 3 + 4);

    // Ten rows cannot hold 32 bands, so the count drops to one band per row and still starts at
    // the first colour.
    QImage small(4, 10, QImage::Format_RGB32);
    {
        QPainter p(&small);
        FillGradientRect(p, small.rect(), ui::clBlack, ui::clWhite, gdTopToBottom, 32);
    }
    runs = runsDown(small);
    EXPECT_EQ(runs.size(), 10u);
    EXPECT_EQ(runs.front().first, qRgb(0, 0, 0));

    {
        QPainter p(&small);
        // Reversed direction with two colours: the start colour is now at the bottom and the end
        // colour at the top.
        FillGradientRect(p, small.rect(), ui::clBlack, ui::clWhite, gdBottomToTop, 2);
    }
    EXPECT_EQ(small.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(small.pixel(0, 9), qRgb(0, 0, 0));
}

TEST(GraphicUtils, ShortenTextToWidth)
{
    const QFontMetrics metrics(QApplication::font());
    EXPECT_EQ(ShortenTextToWidth(QStringLiteral("fits"), metrics, 1000), "fits");
    // The dots are returned even when they do not fit themselves, so the result can be wider than
    // asked.
    EXPECT_EQ(ShortenTextToWidth(QStringLiteral("anything"), metrics, 0), "...");
    // The limit is measured from a sample string because glyph widths differ between fonts. The
    // checks therefore pin the rule, not the exact cut: a prefix of the text plus dots, no wider
    // than the limit.
    const QString cut = ShortenTextToWidth(QStringLiteral("a rather long text"), metrics,
                                           metrics.horizontalAdvance(QStringLiteral("a rather...")));
    EXPECT_TRUE(cut.endsWith(QStringLiteral("...")));
    EXPECT_TRUE(QStringLiteral("a rather long text").startsWith(cut.chopped(3)));
    EXPECT_LE(metrics.horizontalAdvance(cut), metrics.horizontalAdvance(QStringLiteral("a rather...")));
}

TEST(GraphicUtils, CopyBitmapCellTakesItsCellAndToleratesBadArguments)
{
    // Three 10x10 cells with red values 0, 100 and 200, so a pixel's colour tells which cell it
    // came from.
    QImage image(30, 10, QImage::Format_RGB32);
    for (int cell = 0; cell < 3; ++cell)
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x)
                image.setPixel(cell * 10 + x, y, qRgb(cell * 100, 0, 0));
    ui::Bitmap source(image);
    ui::Bitmap dest;
    CopyBitmapCell(source, dest, 3, 1, 2);
    EXPECT_EQ(dest.width(), 10);
    EXPECT_EQ(dest.image().pixel(5, 5), qRgb(200, 0, 0));
    // An index of -1 is treated as the first cell. With one column that cell is the whole 30-pixel
    // image, and (5, 5) is black.
    CopyBitmapCell(source, dest, 0, 1, -1);
    EXPECT_EQ(dest.width(), 30) << "0 columns count as one";
    EXPECT_EQ(dest.image().pixel(5, 5), qRgb(0, 0, 0));
}

TEST(GraphicUtils, TransparentDrawingLeavesTheKeyColourOut)
{
    // The magenta bottom-left pixel serves as the key when clDefault is passed. Blue at (1, 1) is
    // the one pixel that should be drawn.
    QImage glyph(4, 4, QImage::Format_RGB32);
    glyph.fill(qRgb(255, 0, 255));
    glyph.setPixel(1, 1, qRgb(0, 0, 255));
    QImage canvas(8, 8, QImage::Format_RGB32);
    canvas.fill(qRgb(10, 20, 30));
    {
        QPainter p(&canvas);
        DrawBitmapTransparent(p, 2, 2, ui::Bitmap(glyph), ui::clDefault);
        // The empty source rectangle stands for the whole glyph and the zero target size for its
        // natural size, so it covers (4, 4) to (7, 7) and leaves the first drawing alone.
        StretchBitmapTransparent(p, ui::Bitmap(glyph), ui::clNone, QRect(), QRect(4, 4, 0, 0));
    }
    EXPECT_EQ(canvas.pixel(2, 2), qRgb(10, 20, 30));
    EXPECT_EQ(canvas.pixel(3, 3), qRgb(0, 0, 255));
    EXPECT_EQ(canvas.pixel(7, 7), qRgb(255, 0, 255)) << "clNone draws every pixel";
}

TEST(GraphicUtils, DisabledImagesEmbossTheirOpaquePixels)
{
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // The single opaque pixel. Drawn at offset (1, 1), its shadow falls on (2, 2) and its
    // highlight on (3, 3), while the transparent pixels leave the white canvas as it was.
    image.setPixel(1, 1, qRgba(10, 200, 30, 255));
    QImage canvas(6, 6, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        QPainter p(&canvas);
        DrawImageDisabled(image, p, 1, 1, true, ui::clBlack, ui::clRed);
    }
    EXPECT_EQ(canvas.pixel(2, 2), qRgb(0, 0, 0)) << "the shadow in place";
    EXPECT_EQ(canvas.pixel(3, 3), qRgb(255, 0, 0)) << "the highlight one pixel down and right";
    EXPECT_EQ(canvas.pixel(1, 1), qRgb(255, 255, 255));

    // Converting to RGB32 loses the alpha, so here the outline has to be recognised by the colour
    // passed in. That pixel turns into shadow and the others into the face colour.
    const ui::Bitmap disabled =
        MakeDisabledGlyph(ui::Bitmap(image.convertToFormat(QImage::Format_RGB32)), ui::rgbColor(10, 200, 30));
    EXPECT_EQ(disabled.image().pixel(1, 1), ui::toQColor(ui::clBtnShadow).rgb());
    EXPECT_EQ(disabled.image().pixel(0, 0), ui::toQColor(ui::clBtnFace).rgb());
}

TEST(GraphicUtils, SmallHelpers)
{
    EXPECT_EQ(MaxOf(-3, 2), 2);
    EXPECT_EQ(MinOf(-3, 2), -3);
    // The width is the true pixel count. QRect::right() is 11 here, so right minus left would give
    // 6, one too few.
    EXPECT_EQ(RectWidth(QRect(5, 5, 7, 3)), 7);
    // Red goes into the lowest byte, then green and blue, and the high byte 02 marks the colour as
    // palette-relative.
    EXPECT_EQ(PaletteRelativeColor(ui::rgbColor(1, 2, 3)), 0x02030201);
}

} // namespace
