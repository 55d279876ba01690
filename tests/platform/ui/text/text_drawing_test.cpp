/*
 * Draws clipped text, rotated text and clipped pictures into small images and checks which pixels
 * changed, using the bounding box of all ink or of one colour. Expected places follow from a test
 * font with equal advances and from the cell rectangles. Each painter is ended before its image is
 * examined. The truncation test draws nothing and compares strings only.
 */
#include "platform/ui/bitmap.h"
#include "platform/ui/image_list.h"
#include "platform/ui/text/clipped_image.h"
#include "platform/ui/text/clipped_text.h"
#include "platform/ui/text/rotated_text.h"
#include "platform/ui/text/text_layout.h"
#include "platform/ui/text/truncate_with_ellipsis.h"

#include "support_qt/image_probe.h"
#include "support_qt/test_font.h"

#include <QPainter>
#include <gtest/gtest.h>

#include <vector>

namespace vendrok::ui {
namespace {

using test::blankImage;
using test::colorBounds;
using test::inkBounds;
using test::testFont;

// The test font's advance and line height in pixels; the limits below are built from them, so
// another font or size would break them.
constexpr int kAdvance = 8;
constexpr int kLine = 15;

TEST(ClippedOpaqueText, FillsItsRectangleAndClipsTheTextToIt)
{
    QImage image = blankImage(60, 40);
    QPainter p(&image);
    p.setFont(testFont());
    p.setPen(Qt::black);
    p.setBrush(Qt::yellow);
    const QRect cell(10, 10, 30, 12); // narrower and lower than the text
    drawClippedOpaqueText(p, cell, 12, 10, "ABCDEFG");
    p.end();
    // The background counts as ink too, so this shows both that the cell is filled to its edges
    // and that no letter passes them: seven letters would need 56 pixels and the cell has 30.
    EXPECT_EQ(inkBounds(image), cell);
    EXPECT_EQ(colorBounds(image, Qt::yellow), cell);
    // Black letters start at the given left edge (A has a pixel of bearing).
    EXPECT_GE(colorBounds(image, Qt::black).left(), 12);
    EXPECT_LE(colorBounds(image, Qt::black).left(), 13);
}

TEST(ClippedOpaqueText, WithoutABrushOnlyTheLettersArePainted)
{
    QImage image = blankImage(60, 40);
    QPainter p(&image);
    p.setFont(testFont());
    p.setPen(Qt::black);
    p.setBrush(Qt::NoBrush);
    drawClippedOpaqueText(p, QRect(0, 0, 60, 40), 4, 3, "AB");
    p.end();
    const QRect ink = inkBounds(image);
    EXPECT_GE(ink.left(), 4);
    // Two letters of 8 pixels from 4 on end by 20. Any background fill would stretch the ink far
    // beyond that.
    EXPECT_LE(ink.right(), 4 + 2 * kAdvance);
    EXPECT_GE(ink.top(), 3);
    EXPECT_LT(ink.bottom(), 3 + kLine);
}

TEST(RotatedText, RunsUpwardFromItsReferencePoint)
{
    QImage image = blankImage(60, 100);
    QPainter p(&image);
    p.setFont(testFont());
    p.setPen(Qt::black);
    // The point is the lower left corner of the turned text: three letters reach from 80 up to 56,
    // and the line height extends to the right, from 20 to below 35.
    drawRotatedText(p, 20, 80, "ABC");
    p.end();
    const QRect ink = inkBounds(image);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GE(ink.left(), 20);
    EXPECT_LT(ink.right(), 20 + kLine);
    EXPECT_LE(ink.bottom(), 80);
    EXPECT_GE(ink.top(), 80 - 3 * kAdvance);
    // Most of the length is used: the text is not drawn upright.
    EXPECT_GT(ink.height(), 2 * kAdvance);
}

TEST(RotatedText, ClipsToTheCell)
{
    QImage image = blankImage(60, 100);
    QPainter p(&image);
    p.setFont(testFont());
    p.setPen(Qt::black);
    // Six letters would run 48 pixels up, to 32; the cell begins at 70 and cuts them there.
    drawRotatedText(p, QRect(0, 70, 60, 30), 20, 80, "ABCDEF");
    p.end();
    EXPECT_GE(inkBounds(image).top(), 70);
}

TEST(RotatedText, LengthAddsTheLeanOfAnItalicFont)
{
    const QImage device = blankImage(1, 1);
    QFont upright = testFont();
    // An upright font has no lean, so the length is just the advances, 3 * 8 = 24.
    EXPECT_EQ(rotatedTextLength(upright, &device, "ABC"), 3 * kAdvance);
    QFont italic = upright;
    italic.setItalic(true);
    const int length = rotatedTextLength(italic, &device, "ABC");
    // The lean over an em of 13 pixels: a few pixels, never none.
    EXPECT_GE(length, 3 * kAdvance + 1);
    EXPECT_LE(length, 3 * kAdvance + 5);
}

TEST(ClippedImage, PlacesThePictureByAlignmentAndCentresItUpAndDown)
{
    struct Case {
        const char* name;
        TAlignment alignment;
        int dx;
        QRect expected;
    };
    // The height is odd on purpose: (21 - 10) / 2 is 5.5 and counts as 5, which puts every picture
    // at 10 + 5 = 15.
    const QRect cell(10, 10, 40, 21);
    // Across, left gives 10 + 2 = 12, right gives 50 - 10 = 40, and centre gives 10 + 30 / 2 + 1 =
    // 26, with dx added as a shift to the right.
    const std::vector<Case> cases = {
        {"left", taLeftJustify, 2, QRect(12, 15, 10, 10)},
        {"right", taRightJustify, 0, QRect(40, 15, 10, 10)},
        {"centre", taCenter, 1, QRect(26, 15, 10, 10)},
    };
    QImage red(10, 10, QImage::Format_ARGB32);
    red.fill(Qt::red);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage image = blankImage(60, 40);
        QPainter p(&image);
        DrawClippedImage(p, red, c.alignment, c.dx, cell);
        p.end();
        EXPECT_EQ(colorBounds(image, Qt::red), c.expected);
    }
}

TEST(ClippedImage, ClipsToTheCellAndRestoresTheClip)
{
    QImage red(10, 10, QImage::Format_ARGB32);
    red.fill(Qt::red);
    ImageList list(nullptr, 10, 10);
    list.Add(red);
    QImage image = blankImage(60, 40);
    QPainter p(&image);
    // A clip set by the caller, which has to survive the calls below.
    p.setClipRect(QRect(0, 0, 40, 40));
    // The picture is 10 x 10 and the cell 6 x 6, so red may fill the cell but not leave it.
    DrawClippedImage(p, list, 0, taLeftJustify, 0, QRect(5, 5, 6, 6));
    p.fillRect(QRect(30, 30, 20, 5), Qt::blue);                        // the old clip holds again
    DrawClippedImage(p, list, 1, taLeftJustify, 0, QRect(5, 5, 6, 6)); // no such picture
    p.end();
    EXPECT_EQ(colorBounds(image, Qt::red), QRect(5, 5, 6, 6));
    // The blue bar is 20 wide from 30 on, and the caller's clip cuts it at 40, leaving 10. Without
    // the restored clip it would be 20 wide.
    EXPECT_EQ(colorBounds(image, Qt::blue), QRect(30, 30, 10, 5));
}

TEST(ClippedImage, LeavesOutTheTransparentColourOfABitmap)
{
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::green);
    picture.setPixelColor(1, 1, Qt::red);
    Bitmap bitmap(picture);
    // No transparent colour is named here, yet the green background must count as one and the red
    // dot must stay.
    bitmap.setTransparent(true);
    QImage image = blankImage(10, 10);
    QPainter p(&image);
    // The cell is as high as the picture, so there is no centring shift and the dot at 1, 1 lands
    // at 1, 4.
    DrawClippedImage(p, bitmap, taLeftJustify, 0, QRect(0, 3, 10, 4));
    p.end();
    EXPECT_EQ(colorBounds(image, Qt::red), QRect(1, 4, 1, 1));
    EXPECT_TRUE(colorBounds(image, Qt::green).isEmpty());
}

TEST(TruncateWithEllipsis, ShortensTwoCharactersAtATimeFirstThenOneByOne)
{
    const QImage device = blankImage(1, 1);
    const TextMeasure measure(testFont(), &device);
    struct Case {
        QString text;
        int maxWidth;
        QString expected;
    };
    // Letters and dots are 8 pixels each, and a width equal to the limit still fits. ABCDEF...
    // takes 72, so it fits 79 but not 71, where ABCDE... with 64 is next. A... takes exactly 32,
    // so at 31 only the dots are left.
    const std::vector<Case> cases = {
        {"ABCDEFGHIJ", 80, "ABCDEFGHIJ"}, // fits
        {"ABCDEFGHIJ", 79, "ABCDEF..."},  // ABCDEFGH... and ABCDEFG... are too wide
        {"ABCDEFGHIJ", 71, "ABCDE..."},
        {"ABCDEFGHIJ", 32, "A..."},
        {"ABCDEFGHIJ", 31, "..."},
        {"ABCDEFGHIJ", 5, "..."}, // the dots even when they do not fit
        {"ABCDEF", 56, "ABCDEF"},
        {"ABCDEF", 47, "AB..."},
        {"A", 5, "..."},
        {"", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " in " + std::to_string(c.maxWidth));
        EXPECT_EQ(TruncateWithEllipsis(c.text, measure, c.maxWidth), c.expected);
    }
}

} // namespace
} // namespace vendrok::ui
