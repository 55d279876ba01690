/*
 * Cell text is painted into small images with a fixed-width test font, so the place of each letter
 * can be worked out by hand. Highlight tests paint the same cell with and without highlighting and
 * compare the two pixel by pixel. The highlight is one object shared by the tests: the fixture
 * sets it up afresh, the words are set next, and only then is a cell painted. The vertical text
 * tests need no highlight and check the returned length and where the ink lies.
 */
#include "grid/cell_text/paint_cell_text.h"
#include "grid/cell_text/search_highlight.h"

#include "support_qt/image_probe.h"
#include "support_qt/test_font.h"

#include <QPainter>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace vendrok::grid {
namespace {

using test::blankImage;
using test::colorBounds;

// The test font at 13 pixels: every advance 8, line height 15.
constexpr int kAdvance = 8;
constexpr int kLine = 15;
const QColor kCell(200, 200, 200);
// These two must stay equal to the red and blue that SetUp gives the highlight, since the checks
// look for them in the image.
const QColor kHighlightBack = Qt::red;
const QColor kHighlightFont = Qt::blue;

// By default the text starts at x = 10 + 2 = 12 and y = 5 + 1 = 6, the numbers that the expected
// boxes build on.
struct Cell {
    QRect rect = QRect(10, 5, 100, 20);
    int dx = 2;
    int dy = 1;
    ui::TAlignment alignment = ui::taLeftJustify;
    ui::TTextLayout layout = ui::tlTop;
    bool wrap = false;
    bool ellipsis = false;
    // Given the highlight (a data cell of the searched column); titles,
    // footers and other columns are given none.
    bool dataCell = true;
};

// The highlight the cells are given.
SearchHighlight& highlight()
{
    // Lives until the program ends, so whatever a test sets stays until someone resets it.
    static SearchHighlight state;
    return state;
}

// A cell that is not a data cell gets a null highlight, even while the shared one is switched on
// and has words.
QImage paintCell(const QString& text, const Cell& cell, int width = 200, int height = 80)
{
    QImage image = blankImage(width, height);
    QPainter p(&image);
    p.setFont(test::testFont());
    p.setPen(Qt::black);
    p.setBrush(kCell);
    PaintCellText(p, cell.rect, cell.dx, cell.dy, text, cell.alignment, cell.layout, cell.wrap, cell.ellipsis,
                  0, 0, false, cell.dataCell ? &highlight() : nullptr);
    return image;
}

class PaintCellTextTest : public testing::Test {
protected:
    void SetUp() override
    {
        SearchHighlight& h = highlight();
        // Starting from a default object also drops the words of an earlier test.
        h = SearchHighlight();
        h.HighlightOn = true;
        h.HighlightFontOn = true;
        h.HighlightBackOn = true;
        h.HighlightFontColor = ui::clBlue;
        h.HighlightBackColor = ui::clRed;
    }
    void TearDown() override { highlight() = SearchHighlight(); }

    static void setWords(const QStringList& words) { highlight().setHighlightWords(words); }

    // The cell painted with no highlighting at all.
    static QImage plain(const QString& text, const Cell& cell, int width = 200, int height = 80)
    {
        // The whole state is saved and put back, so the caller's words and switches survive and
        // the next paintCell highlights again.
        SearchHighlight saved = highlight();
        highlight().HighlightOn = false;
        QImage image = paintCell(text, cell, width, height);
        highlight() = saved;
        return image;
    }

    // The highlighted cell has a red box exactly at `box`, its blue letters
    // are the very pixels the plain text has black there, and everything
    // outside the box is as without highlighting.
    static void expectBox(const QString& text, const Cell& cell, const QRect& box, int width = 200,
                          int height = 80)
    {
        const QImage before = plain(text, cell, width, height);
        const QImage after = paintCell(text, cell, width, height);
        EXPECT_EQ(colorBounds(after, kHighlightBack), box);
        int letters = 0;
        for (int y = 0; y < after.height(); ++y)
            for (int x = 0; x < after.width(); ++x) {
                const QRgb a = after.pixel(x, y);
                if (!box.contains(x, y)) {
                    // A fatal failure leaves only this helper; the caller's loop goes on with its
                    // next case.
                    ASSERT_EQ(a, before.pixel(x, y)) << "outside the box at " << x << "," << y;
                    continue;
                }
                // The letters have to be drawn without smoothing: a pixel is either pure black or
                // background. A grey edge pixel would count as background here and fail the
                // comparison with red.
                const bool ink = before.pixel(x, y) == QColor(Qt::black).rgb();
                ASSERT_EQ(a, ink ? kHighlightFont.rgb() : kHighlightBack.rgb()) << "at " << x << "," << y;
                letters += ink ? 1 : 0;
            }
        // Blank text would pass every comparison above, so at least one letter pixel is required.
        EXPECT_GT(letters, 0);
    }
};

TEST_F(PaintCellTextTest, BoxesTheFirstOccurrenceExactlyOverItsLetters)
{
    struct Case {
        const char* name;
        QString text;
        QString word;
        Cell cell;
        QRect box;
    };
    Cell left;
    Cell right = left;
    right.alignment = ui::taRightJustify;
    Cell centre = left;
    centre.alignment = ui::taCenter;
    Cell wrapLeft = left;
    wrapLeft.wrap = true;
    Cell wrapRight = right;
    wrapRight.wrap = true;
    // Less 2 pixels on each side and 1 above and below, 56 x 48 remain. The ten characters of "XYZ
    // ABCABC" need 80, so the text breaks at its blank.
    Cell wrapCentred;
    wrapCentred.rect = QRect(10, 5, 60, 50);
    wrapCentred.wrap = true;
    wrapCentred.alignment = ui::taCenter;
    wrapCentred.layout = ui::tlCenter;
    Cell wrapBottom = wrapCentred;
    wrapBottom.alignment = ui::taLeftJustify;
    wrapBottom.layout = ui::tlBottom;

    // One line: the box spans the cell's height. Laid out: the box spans the
    // word's line, wherever the layout put it.
    const int lineTop = 5 + 1;
    // "ABCABC" is 6 * 8 = 48 wide and "BC" starts one letter in. On the left that gives 12 + 8 =
    // 20; on the right 110 - 48 - 3 + 8 = 67, but 68 when wrapped, where the inset is 2. Two
    // centred lines take 30 of 48 rows, so they start at 6 + 9 = 15 and the second at 30.
    const std::vector<Case> cases = {
        {"left", "ABCABC", "BC", left, QRect(12 + kAdvance, 5, 2 * kAdvance, 20)},
        {"right, 3 pixels in", "ABCABC", "BC", right, QRect(110 - 48 - 3 + kAdvance, 5, 2 * kAdvance, 20)},
        {"centred", "ABCABC", "BC", centre, QRect(10 + 50 - 24 + kAdvance, 5, 2 * kAdvance, 20)},
        {"first occurrence only", "ABCABC", "A", left, QRect(12, 5, kAdvance, 20)},
        {"a two-letter upper case stays one letter", QString::fromUtf8("ßABC"), "ABC", left,
         QRect(12 + kAdvance, 5, 3 * kAdvance, 20)},
        {"wrapped, left", "ABCABC", "BC", wrapLeft, QRect(12 + kAdvance, lineTop, 2 * kAdvance, kLine)},
        {"wrapped, right", "ABCABC", "BC", wrapRight,
         QRect(108 - 48 + kAdvance, lineTop, 2 * kAdvance, kLine)},
        // "XYZ" and "ABCABC" on two lines, centred both ways in 56 x 48.
        {"wrapped onto a second line, centred", "XYZ ABCABC", "BC", wrapCentred,
         QRect(12 + 4 + kAdvance, 6 + 24 - 15 + kLine, 2 * kAdvance, kLine)},
        {"wrapped, at the bottom", "XYZ ABCABC", "BC", wrapBottom,
         QRect(12 + kAdvance, 6 + 48 - kLine, 2 * kAdvance, kLine)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setWords({c.word});
        expectBox(c.text, c.cell, c.box);
    }
}

TEST_F(PaintCellTextTest, HighlightsNothingWhereItMustNot)
{
    struct Case {
        const char* name;
        QStringList words;
        std::function<void(SearchHighlight&, Cell&)> set;
    };
    const auto none = [](SearchHighlight&, Cell&) {};
    const std::vector<Case> cases = {
        {"an empty word", {""}, none},
        {"a word not in the text", {"XY"}, none},
        {"highlighting off", {"BC"}, [](SearchHighlight& h, Cell&) { h.HighlightOn = false; }},
        {"another column, a title or a footer cell",
         {"BC"},
         [](SearchHighlight&, Cell& c) { c.dataCell = false; }},
        {"a title or footer cell, wrapped",
         {"BC"},
         [](SearchHighlight&, Cell& c) {
             c.dataCell = false;
             c.wrap = true;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier case may have switched highlighting off in the shared object, so each case
        // starts from a fresh one.
        SetUp();
        Cell cell;
        setWords(c.words);
        // The reference is taken before the case makes its change. The wrapped case therefore also
        // requires that wrapping leaves a text that fits on one line exactly where it was.
        const QImage before = plain("ABCABC", cell);
        c.set(highlight(), cell);
        EXPECT_EQ(paintCell("ABCABC", cell), before);
    }
}

TEST_F(PaintCellTextTest, KeepsOnlyNonEmptyWordsInUpperCase)
{
    setWords({"", "bc", QString::fromUtf8("ёж"), ""});
    EXPECT_EQ(highlight().HighlightWords(), QStringList({"BC", QString::fromUtf8("ЁЖ")}));
    setWords({""});
    // SetUp left all the switches on; it is the lack of words that makes the highlight inactive.
    EXPECT_FALSE(highlight().active());
}

// A letter whose upper case is longer stays as it is, so an index in the result is also an index
// in the original. If "ßABC" became "SSABC", "ABC" would be found at 2 instead of 1 and the box
// would sit one letter too far right.
TEST(UpperCaseKeepingLength, MapsLetterByLetter)
{
    EXPECT_EQ(upperCaseKeepingLength(QString::fromUtf8("straße ёлка")), QString::fromUtf8("STRAßE ЁЛКА"));
    EXPECT_EQ(upperCaseKeepingLength(QString::fromUtf8("ﬁx")).size(), 2);
    // Each of these letters takes two UTF-16 units and has to be mapped as a pair; unit by unit it
    // would stay unchanged.
    EXPECT_EQ(upperCaseKeepingLength(QString::fromUtf8("𐐨a")), QString::fromUtf8("𐐀A")); // outside the BMP
}

// With an ellipsis only what is shown can be boxed.
TEST_F(PaintCellTextTest, WithAnEllipsisBoxesOnlyTheVisibleLetters)
{
    struct Case {
        const char* word;
        bool wrap;
        // Empty when nothing may be boxed. That includes "DE", whose D is visible but whose E is
        // cut: a word shown in part gets no box.
        std::optional<QRect> box;
    };
    // "ABCDEFGHIJ" in 60 pixels: "ABCD..." on either path.
    const std::vector<Case> cases = {
        {"CD", false, QRect(12 + 2 * kAdvance, 5, 2 * kAdvance, 20)},
        {"EF", false, std::nullopt},
        {"DE", false, std::nullopt},
        {"CD", true, QRect(12 + 2 * kAdvance, 6, 2 * kAdvance, kLine)},
        {"EF", true, std::nullopt},
        {"DE", true, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.word) + (c.wrap ? " wrapped" : " one line"));
        Cell cell;
        // Both leave 60 pixels for the text: wrapped text loses 2 on either side, a single line
        // only on the left. "ABCD..." takes 7 * 8 = 56 of them.
        cell.rect = QRect(10, 5, c.wrap ? 64 : 62, 20);
        cell.ellipsis = true;
        cell.wrap = c.wrap;
        setWords({c.word});
        if (c.box)
            expectBox("ABCDEFGHIJ", cell, *c.box);
        else
            EXPECT_EQ(paintCell("ABCDEFGHIJ", cell), plain("ABCDEFGHIJ", cell));
    }
}

TEST_F(PaintCellTextTest, FontColourAloneKeepsTheCellBackground)
{
    highlight().HighlightBackOn = false;
    setWords({"BC"});
    const Cell cell;
    const QImage before = plain("ABCABC", cell);
    const QImage after = paintCell("ABCABC", cell);
    EXPECT_TRUE(colorBounds(after, kHighlightBack).isEmpty());
    const QRect box(12 + kAdvance, 5, 2 * kAdvance, 20);
    // Blue must stay within the word's box, and the loop below makes sure that every black pixel
    // there has turned blue.
    EXPECT_TRUE(box.contains(colorBounds(after, kHighlightFont)));
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (before.pixel(x, y) == QColor(Qt::black).rgb()) {
                EXPECT_EQ(after.pixel(x, y), kHighlightFont.rgb());
            }
}

TEST_F(PaintCellTextTest, ALongWordIsBoxedByItsFirst255Letters)
{
    const QString text(300, u'A');
    setWords({text});
    Cell cell;
    // Wide enough for all 300 letters, 300 * 8 = 2400 pixels, so the box ends at 255 * 8 = 2040
    // because of the limit and not because of clipping. The other 45 letters must look as they do
    // without highlighting.
    cell.rect = QRect(10, 5, 2500, 20);
    expectBox(text, cell, QRect(12, 5, 255 * kAdvance, 20), 2600, 30);
}

TEST(PaintVerticalText, MeasuresWithoutDrawing)
{
    QImage image = blankImage(60, 60);
    QPainter p(&image);
    p.setFont(test::testFont());
    p.setBrush(Qt::yellow);
    // The last argument asks for measuring only: the length comes back, and nothing is drawn
    // although filling is asked for too.
    EXPECT_EQ(
        PaintVerticalText(p, QRect(0, 0, 60, 60), true, 0, 0, "ABC", ui::taLeftJustify, ui::tlBottom, true),
        3 * kAdvance);
    // Painting has to be finished before the image is read.
    p.end();
    EXPECT_EQ(image, blankImage(60, 60));
}

TEST(PaintVerticalText, PlacesTheTurnedTextAcrossAndAlong)
{
    struct Case {
        const char* name;
        ui::TAlignment alignment;
        ui::TTextLayout layout;
        int left;   // the letters lie in left .. left + line height
        int bottom; // and in bottom - length .. bottom
    };
    // The cell's right edge is at 50 and its lower edge at 70. The offsets 2 and 3 enter the
    // expected place only for left and bottom; the other two rows are worked out without them.
    const QRect cell(10, 10, 40, 60);
    const int length = 3 * kAdvance;
    const std::vector<Case> cases = {
        {"left, bottom", ui::taLeftJustify, ui::tlBottom, 10 + 2, 70 - 3},
        {"right, top", ui::taRightJustify, ui::tlTop, 50 - kLine, 10 + length},
        {"centre, centre", ui::taCenter, ui::tlCenter, 10 + 20 - kLine / 2, 70 - 30 + length / 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage image = blankImage(60, 80);
        QPainter p(&image);
        p.setFont(test::testFont());
        p.setPen(Qt::black);
        p.setBrush(Qt::yellow);
        EXPECT_EQ(PaintVerticalText(p, cell, false, 2, 3, "ABC", c.alignment, c.layout, false), length);
        p.end();
        const QRect ink = test::inkBounds(image);
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_GE(ink.left(), c.left);
        // The turned text takes one line height across, so its ink must stay within 15 columns.
        EXPECT_LT(ink.right(), c.left + kLine);
        EXPECT_LE(ink.bottom(), c.bottom);
        EXPECT_GE(ink.top(), c.bottom - length);
        EXPECT_GT(ink.height(), length / 2);
    }
}

TEST(PaintVerticalText, FillsTheCellWhenAsked)
{
    QImage image = blankImage(60, 80);
    QPainter p(&image);
    p.setFont(test::testFont());
    p.setPen(Qt::black);
    p.setBrush(Qt::yellow);
    // Ten letters need 80 pixels along a cell 60 high, so the text would run out of it if it were
    // not clipped.
    PaintVerticalText(p, QRect(10, 10, 40, 60), true, 0, 0, "ABCDEFGHIJ", ui::taLeftJustify, ui::tlBottom,
                      false);
    p.end();
    EXPECT_EQ(test::inkBounds(image), QRect(10, 10, 40, 60)); // a long text clipped to the cell
    EXPECT_EQ(colorBounds(image, Qt::yellow), QRect(10, 10, 40, 60));
}

} // namespace
// A cell kept to one line shows the lines of its text side by side with a
// blank between them, exactly as the same words written with blanks.
TEST_F(PaintCellTextTest, OneLineCellShowsALineBreakAsABlank)
{
    highlight().HighlightOn = false;
    for (const Cell& cell : [] {
             Cell left;
             Cell right;
             right.alignment = ui::taRightJustify;
             Cell cut;
             cut.ellipsis = true;
             // 48 pixels hold six letters and the text has eight characters, so this cell also
             // covers the path that shortens the text.
             cut.rect = QRect(10, 5, 6 * kAdvance, 20);
             return std::vector<Cell>{left, right, cut};
         }()) {
        // The last digit tells whether the cell has an ellipsis, the rest its alignment.
        SCOPED_TRACE(cell.alignment * 10 + cell.ellipsis);
        const QImage expected = paintCell(QStringLiteral("AB CD EF"), cell);
        // CR, LF and the pair CR LF each count as one break. A pair shown as two blanks would move
        // the rest of the text by 8 pixels.
        for (const char* text : {"AB\rCD\nEF", "AB\r\nCD\rEF"})
            EXPECT_EQ(paintCell(QString::fromLatin1(text), cell), expected) << text;
    }
}

} // namespace vendrok::grid
