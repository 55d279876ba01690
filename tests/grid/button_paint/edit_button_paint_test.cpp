/*
 * Edit buttons are painted off screen in known colours, then checked by counting pixels of one
 * colour or finding the rectangle that encloses them. The fixture replaces the application's
 * palette for the length of each test, and a Button describes what to draw. paint() turns it into
 * an image whose untouched pixels keep a colour of their own. The painter keeps finished pictures
 * in a cache shared by the tests, so a test that counts its entries clears it first.
 */
#include "grid/button_paint/buttons_bitmap_cache.h"
#include "grid/button_paint/edit_button_paint.h"

#include "support_qt/image_probe.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vendrok::grid {
namespace {

using test::colorBounds;
using test::countColor;

// No two of these ten colours are equal, so a pixel's colour tells which palette role, or which
// other source, it came from. Keep them distinct when changing one, or the counts below mix two
// roles.
const QColor kFace(192, 192, 192);
const QColor kShadow(128, 128, 128);
const QColor kLight(255, 255, 255);
const QColor kDarkShadow(0, 0, 0);
const QColor kMidlight(224, 224, 224);
const QColor kButtonText(0, 0, 128);
const QColor kWindow(250, 250, 250);
const QColor kWindowText(10, 10, 10);
// Reaches the painter as an argument, not through the palette.
const QColor kParent(0, 128, 0);
// Fills the image before painting; a pixel still in this colour was not painted.
const QColor kOutside(255, 0, 255);

// Buttons in known colours, whatever the machine's style.
class EditButtonPaintTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The palette belongs to the whole application. It is saved before the first change so
        // that TearDown can put it back; otherwise later tests would paint in these colours.
        saved_ = QApplication::palette();
        QPalette p = saved_;
        p.setColor(QPalette::Button, kFace);
        p.setColor(QPalette::Dark, kShadow);
        p.setColor(QPalette::Light, kLight);
        p.setColor(QPalette::Shadow, kDarkShadow);
        p.setColor(QPalette::Midlight, kMidlight);
        p.setColor(QPalette::ButtonText, kButtonText);
        p.setColor(QPalette::Base, kWindow);
        p.setColor(QPalette::Text, kWindowText);
        QApplication::setPalette(p);
    }
    void TearDown() override { QApplication::setPalette(saved_); }

    // The defaults describe an enabled, idle, raised ellipsis button, so a test sets only what it
    // varies. The rectangle starts out empty and has to be set. downButton is 0 for nothing
    // pressed; on an up-down button 1 presses the upper half and 2 the lower.
    struct Button {
        int kind = ebkEllipsis;
        QRect rect;
        bool flat = false;
        bool active = false;
        bool enabled = true;
        int downButton = 0;
        int checkState = 0;
    };

    // The image must be large enough for the button's rectangle, because whatever falls beyond it
    // is lost without a failure.
    static QImage paint(const Button& b, QSize size = QSize(30, 30))
    {
        QImage image = test::blankImage(size.width(), size.height(), kOutside);
        QPainter p(&image);
        PaintEditButton(p, b.rect, ui::fromQColor(kParent), b.checkState, b.enabled, b.active, b.flat,
                        b.downButton, b.kind);
        return image;
    }

private:
    QPalette saved_;
};

TEST_F(EditButtonPaintTest, EveryButtonFillsItsRectangleAndNothingElse)
{
    // Set away from the corner and with unequal sides, so that painting from the origin or
    // swapping width and height shows up.
    const QRect rect(3, 4, 15, 17);
    for (int kind : {ebkDropDown, ebkEllipsis, ebkUpDown, ebkPlus, ebkMinus})
        for (bool flat : {false, true})
            for (bool active : {false, true})
                for (int down : {0, 1, 2}) {
                    SCOPED_TRACE("kind " + std::to_string(kind) + (flat ? " flat" : "") +
                                 (active ? " active" : "") + " down " + std::to_string(down));
                    Button b;
                    b.kind = kind;
                    b.rect = rect;
                    b.flat = flat;
                    b.active = active;
                    b.downButton = down;
                    const QImage image = paint(b);
                    // The bounds prove that no pixel outside the rectangle was touched, but they
                    // would miss a hole inside it. The count of unpainted pixels on the next line
                    // covers that.
                    EXPECT_EQ(test::inkBounds(image, kOutside), rect);
                    EXPECT_EQ(countColor(image, kOutside, rect), 0);
                }
}

TEST_F(EditButtonPaintTest, AnUnknownKindPaintsNothing)
{
    // Other tests may have left pictures behind; without this the count of 0 at the end would not
    // speak for this button alone.
    ClearButtonsBitmapCache();
    Button b;
    b.kind = 6;
    b.rect = QRect(3, 4, 15, 17);
    EXPECT_TRUE(test::inkBounds(paint(b), kOutside).isEmpty());
    EXPECT_EQ(ButtonsBitmapCache().count(), 0);
}

// The side of the square is the shorter side of the rectangle, and half of the spare length,
// rounded down, goes before it. For 16 x 21 the spare is 5, so the square starts 5 / 2 = 2 rows
// down, at 4 + 2 = 6.
TEST_F(EditButtonPaintTest, ACheckBoxIsASquareCentredWithTheOddPixelBelowOrRight)
{
    struct Case {
        QRect rect;
        QRect square;
    };
    const std::vector<Case> cases = {
        {QRect(3, 4, 16, 21), QRect(3, 6, 16, 16)}, // 2 rows above, 3 below
        {QRect(3, 4, 21, 16), QRect(5, 4, 16, 16)},
        {QRect(3, 4, 15, 20), QRect(3, 6, 15, 15)},
        {QRect(3, 4, 13, 13), QRect(3, 4, 13, 13)},
    };
    for (const Case& c : cases)
        for (bool flat : {false, true})
            for (int state : {cbsUnchecked, cbsChecked, cbsGrayed}) {
                SCOPED_TRACE(std::to_string(c.rect.width()) + "x" + std::to_string(c.rect.height()) +
                             (flat ? " flat" : "") + " state " + std::to_string(state));
                Button b;
                b.kind = ebkCheckBox;
                b.rect = c.rect;
                b.flat = flat;
                b.checkState = state;
                const QImage image = paint(b);
                EXPECT_EQ(test::inkBounds(image, kOutside), c.square);
                EXPECT_EQ(countColor(image, kOutside, c.square), 0);
            }
}

TEST_F(EditButtonPaintTest, CheckBoxStatesAndTheFlatFrames)
{
    // 13 x 13: a 2-pixel sunken edge around a 9 x 9 inside; the mark is 7
    // columns of 3 pixels. Flat, the box is drawn a pixel larger and cut, so
    // its mark is a size larger.
    struct Case {
        int state;
        QColor inside;
        QColor mark;
        int markPixels;
    };
    const std::vector<Case> cases = {
        {cbsUnchecked, kWindow, kWindowText, 0},
        {cbsChecked, kWindow, kWindowText, 21},
        {cbsGrayed, kFace, kShadow, 21},
    };
    for (const Case& c : cases)
        for (bool flat : {false, true}) {
            SCOPED_TRACE("state " + std::to_string(c.state) + (flat ? " flat" : ""));
            Button b;
            b.kind = ebkCheckBox;
            b.flat = flat;
            b.checkState = c.state;
            // Flat, the box takes one pixel of frame more on each side.
            const int border = flat ? 3 : 2;
            // 9 + 2 * 2 = 13 for the raised box and 9 + 2 * 3 = 15 for the flat one, so the inside
            // is 9 x 9 both ways.
            b.rect = QRect(0, 0, 9 + 2 * border, 9 + 2 * border);
            const QImage image = paint(b);
            const QRect inside(border, border, 9, 9);
            const int mark = countColor(image, c.mark, inside);
            // The exact 21 pixels hold only for the raised box, so the flat one is asked merely
            // whether it has a mark.
            if (flat) {
                EXPECT_EQ(mark > 0, c.markPixels > 0);
            } else {
                EXPECT_EQ(mark, c.markPixels);
            }
            // Mark and background together must make up all 9 * 9 = 81 pixels, which rules out a
            // third colour inside.
            EXPECT_EQ(countColor(image, c.inside, inside) + mark, 81);
            if (flat) {
                // A frame one pixel thick around a square of side w has 4 * (w - 1) pixels: 56 for
                // 15.
                const int ring = 4 * (b.rect.width() - 1);
                EXPECT_EQ(countColor(image, kParent, b.rect), ring);
                // The next frame is the rim of the 11 x 11 square left after taking 2 pixels off
                // each side, 4 * 10 = 40 pixels. The inside is subtracted because a grayed mark
                // has the shadow colour too.
                EXPECT_EQ(countColor(image, kShadow, b.rect.adjusted(2, 2, -2, -2)) -
                              countColor(image, kShadow, inside),
                          4 * (b.rect.width() - 5));
            }
        }
}

TEST_F(EditButtonPaintTest, EllipsisDotsSitWhereTheyShould)
{
    struct Case {
        const char* name;
        Button button;
        QRect dots;
    };
    const auto button = [](QRect r, bool flat, bool pressed) {
        Button b;
        b.kind = ebkEllipsis;
        b.rect = r;
        b.flat = flat;
        b.active = true;
        b.downButton = pressed ? 1 : 0;
        return b;
    };
    // Three dots and two gaps give the widths: 3 * 2 + 2 * 2 = 10, 3 * 2 + 2 * 1 = 8 and 3 * 1 + 2
    // * 1 = 5. Pressing moves the dots one pixel right and down.
    const std::vector<Case> cases = {
        // A 12-pixel face inside a 2-pixel edge: dots of 2 with gaps of 2.
        {"raised", button(QRect(0, 0, 16, 16), false, false), QRect(3, 7, 10, 2)},
        {"pressed", button(QRect(0, 0, 16, 16), false, true), QRect(4, 8, 10, 2)},
        // A flat face of 8: gaps of 1; of 5: dots of 1.
        {"flat, 10", button(QRect(0, 0, 10, 10), true, false), QRect(1, 4, 8, 2)},
        {"flat, 7", button(QRect(0, 0, 7, 7), true, false), QRect(1, 3, 5, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage image = paint(c.button);
        EXPECT_EQ(colorBounds(image, kButtonText), c.dots);
        // The bounds also span the gaps, so the count checks that there are three square dots: 3 *
        // 2 * 2 = 12 pixels, or 3 for dots of 1.
        EXPECT_EQ(countColor(image, kButtonText, image.rect()), 3 * c.dots.height() * c.dots.height());
    }
}

TEST_F(EditButtonPaintTest, DisabledMarksAreEmbossed)
{
    Button b;
    b.kind = ebkEllipsis;
    b.rect = QRect(0, 0, 16, 16);
    b.enabled = false;
    const QImage image = paint(b);
    // Counting stays within the face because the raised edge around it may use the shadow and
    // light colours as well.
    const QRect face(2, 2, 12, 12);
    EXPECT_EQ(countColor(image, kButtonText, image.rect()), 0);
    // The copy has its own origin at the face's corner, so the bounds found in it are moved back
    // to image coordinates.
    EXPECT_EQ(colorBounds(image.copy(face), kShadow).translated(face.topLeft()), QRect(3, 7, 10, 2));
    EXPECT_EQ(countColor(image, kShadow, face), 12);
    EXPECT_EQ(countColor(image, kLight, face), 9); // each light copy half hidden by its dot
}

TEST_F(EditButtonPaintTest, PlusAndMinusBarsHaveTheirLengthsAndThickness)
{
    struct Case {
        const char* name;
        int kind;
        QRect rect;
        bool flat;
        bool pressed;
        QRect bounds;
        int pixels;
    };
    // A plus counts the crossing of its bars once: 2 * 6 * 2 - 2 * 2 = 20, and 3 + 3 - 1 = 5 for
    // the smallest. A minus is a single bar, 6 * 2 = 12 or 7 * 2 = 14.
    const std::vector<Case> cases = {
        // Face 12: bars 6 long, 2 thick.
        {"plus", ebkPlus, QRect(0, 0, 16, 16), false, false, QRect(5, 5, 6, 6), 20},
        {"minus", ebkMinus, QRect(0, 0, 16, 16), false, false, QRect(5, 7, 6, 2), 12},
        {"minus, pressed", ebkMinus, QRect(0, 0, 16, 16), false, true, QRect(6, 8, 6, 2), 12},
        // Flat face 13: 7 - 1 = 6, made odd (7), then even again to match the
        // thickness of 2.
        {"plus, flat 13", ebkPlus, QRect(0, 0, 15, 15), true, false, QRect(4, 4, 6, 6), 20},
        {"minus, flat 13", ebkMinus, QRect(0, 0, 15, 15), true, false, QRect(4, 6, 7, 2), 14},
        // Flat face 7: 3 long, 1 thick.
        {"plus, flat 7", ebkPlus, QRect(0, 0, 9, 9), true, false, QRect(3, 3, 3, 3), 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Button b;
        b.kind = c.kind;
        b.rect = c.rect;
        b.flat = c.flat;
        b.active = true;
        b.downButton = c.pressed ? 1 : 0;
        const QImage image = paint(b);
        EXPECT_EQ(colorBounds(image, kButtonText), c.bounds);
        EXPECT_EQ(countColor(image, kButtonText, image.rect()), c.pixels);
    }
}

TEST_F(EditButtonPaintTest, UpDownHalvesAndTheRowBetween)
{
    Button b;
    b.kind = ebkUpDown;
    b.rect = QRect(0, 0, 15, 17);
    const QImage up = paint(b);
    // Halves of 8 rows; the middle row is the parent's colour.
    EXPECT_EQ(countColor(up, kParent, QRect(0, 8, 15, 1)), 15);
    EXPECT_EQ(countColor(up, kParent, QRect(0, 0, 15, 8)), 0);
    EXPECT_EQ(countColor(up, kParent, QRect(0, 9, 15, 8)), 0);

    const QRect top(0, 0, 15, 8);
    const QRect bottom(0, 9, 15, 8);
    b.downButton = 1;
    // Only the pressed half may differ from the idle picture, so each half is compared separately.
    const QImage topDown = paint(b);
    EXPECT_NE(topDown.copy(top), up.copy(top));
    EXPECT_EQ(topDown.copy(bottom), up.copy(bottom));
    b.downButton = 2;
    const QImage bottomDown = paint(b);
    EXPECT_EQ(bottomDown.copy(top), up.copy(top));
    EXPECT_NE(bottomDown.copy(bottom), up.copy(bottom));
    EXPECT_NE(up.copy(top), up.copy(bottom)); // the arrows point opposite ways

    // Flat and idle, each half is framed in the parent's colour.
    b.downButton = 0;
    b.flat = true;
    const QImage idle = paint(b);
    // Rows 0 and 7 frame the upper half, 9 and 16 the lower, and 8 is the row between them.
    for (int row : {0, 7, 8, 9, 16})
        EXPECT_EQ(countColor(idle, kParent, QRect(0, row, 15, 1)), 15) << "row " << row;
    EXPECT_EQ(countColor(idle, kParent, QRect(0, 0, 1, 17)), 17);
    EXPECT_EQ(countColor(idle, kParent, QRect(14, 0, 1, 17)), 17);
    EXPECT_EQ(countColor(idle, kParent, QRect(1, 1, 13, 6)), 0);
}

TEST_F(EditButtonPaintTest, EqualButtonsShareOnePictureUntilThePaletteChanges)
{
    ClearButtonsBitmapCache();
    EXPECT_EQ(ButtonsBitmapCache().count(), 0);
    Button b;
    b.kind = ebkEllipsis;
    b.flat = true;
    b.rect = QRect(0, 0, 16, 16);
    paint(b);
    // Same size and state at another place: the count stays at 1, so position is no part of what
    // tells pictures apart. Being pressed is, as the next count shows.
    b.rect = QRect(10, 10, 16, 16);
    paint(b, QSize(40, 40));
    EXPECT_EQ(ButtonsBitmapCache().count(), 1);
    b.downButton = 1;
    paint(b, QSize(40, 40));
    EXPECT_EQ(ButtonsBitmapCache().count(), 2);

    QPalette p = QApplication::palette();
    p.setColor(QPalette::ButtonText, Qt::red);
    QApplication::setPalette(p);
    const QImage repainted = paint(b, QSize(40, 40));
    // Two pictures were held before the palette changed. One now means that the old ones were
    // dropped and only the new one was stored.
    EXPECT_EQ(ButtonsBitmapCache().count(), 1);
    EXPECT_EQ(countColor(repainted, Qt::red, repainted.rect()), 12);
    EXPECT_EQ(countColor(repainted, kButtonText, repainted.rect()), 0);

    ClearButtonsBitmapCache();
    EXPECT_EQ(ButtonsBitmapCache().count(), 0);
}

// Runs without the fixture, on whatever style the application has, so it checks limits instead of
// a fixed width.
TEST(FlatButtonWidth, IsOddAndNoWiderThanAScrollBar)
{
    const int width = FlatButtonWidth();
    EXPECT_GT(width, 0);
    EXPECT_EQ(width % 2, 1);
    EXPECT_LE(width, QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent));
}

} // namespace
} // namespace vendrok::grid
